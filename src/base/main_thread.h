#pragma once
// Whether the calling thread is the process's main thread, asked of the
// operating system (the thread the process started on).

namespace lexora {

bool isProcessMainThread();

}  // namespace lexora
