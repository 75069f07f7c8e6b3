// The calling thread's name as the operating system keeps it: a name longer
// than the system allows is cut, not refused (which would leave the thread
// unnamed).
#include "base/thread_name.h"

#include <pthread.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

std::string nameSeenBySystem(const std::string& given) {
    std::string seen;
    std::thread worker([&] {
        lexora::nameCurrentThread(given);
        char buffer[128] = {};
        pthread_getname_np(pthread_self(), buffer, sizeof buffer);
        seen = buffer;
    });
    worker.join();
    return seen;
}

TEST(ThreadName, NamesTheCallingThreadCutToWhatTheSystemKeeps) {
#if defined(__APPLE__)
    const std::size_t kept = 63;
#else
    const std::size_t kept = 15;
#endif
    const std::string settingsThread = "generated veska context creation";
    EXPECT_EQ(nameSeenBySystem(settingsThread), settingsThread.substr(0, kept));
    EXPECT_EQ(nameSeenBySystem("short"), "short");
}

}  // namespace
