// Programming errors end the process: a platform call off the main thread,
// and a broken promise between the core and a backend.

#include <thread>

#include <gtest/gtest.h>

#include "base/main_thread.h"
#include "base/programming_error.h"
#include "shell/headless/headless_application.h"

namespace lexora {
namespace {

TEST(MainThread, TheTestBodyRunsOnTheMainThreadAndOtherThreadsDoNot) {
    EXPECT_TRUE(isProcessMainThread());
    bool other = true;
    std::thread([&other] { other = isProcessMainThread(); }).join();
    EXPECT_FALSE(other);
}

TEST(MainThread, APlatformCallOffTheMainThreadEndsTheProcessNamingTheCall) {
    headless::HeadlessApplication app;
    // On the main thread the call goes through.
    EXPECT_TRUE(app.monitors().size() >= 1u);
    EXPECT_DEATH(std::thread([&app] { (void)app.monitors(); }).join(),
                 "programming error in monitors: called off the main thread");
    // wakeUp alone may come from any thread.
    std::thread([&app] { app.wakeUp(); }).join();
}

TEST(MainThread, ABrokenPromiseEndsTheProcessInEveryBuildType) {
    EXPECT_DEATH(LEXORA_ASSERT(1 + 1 == 3, "arithmetic broke"), "programming error in .*: arithmetic broke");
}

}  // namespace
}  // namespace lexora
