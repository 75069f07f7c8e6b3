#pragma once
// Whether the calling thread is the process's main thread, asked of the
// operating system (the thread the process started on). The one notion of
// "the main thread": the event loop, windows, web views and menus live there.

namespace lexora {

bool isProcessMainThread();

// Ends the process with a message naming the call when the calling thread is
// not the main thread: a programming error, not a runtime failure.
void assertMainThread(const char* call);

}  // namespace lexora

// At the entry of every call that must run on the main thread.
#define LEXORA_ASSERT_MAIN_THREAD() ::lexora::assertMainThread(__func__)

namespace lexora {

}  // namespace lexora
