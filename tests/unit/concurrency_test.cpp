// The structures other threads touch, exercised from many threads at once:
// the event loop's post queue (through its proxies), the reply sink and the
// channel data queue. Each case checks what must hold under any interleaving;
// the ThreadSanitizer build (scripts/sanitize) runs them to find data races.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "shell/event_loop.h"
#include "shell/headless/headless_application.h"
#include "shell_test_support.h"

namespace lexora {
namespace {

constexpr int Threads = 8;

// "thread:sequence" as a menu item id, so that the loop carries it untouched.
std::string itemId(int thread, int sequence) { return std::to_string(thread) + ":" + std::to_string(sequence); }

std::pair<int, int> parseItemId(const std::string& id) {
    const auto colon = id.find(':');
    return {std::stoi(id.substr(0, colon)), std::stoi(id.substr(colon + 1))};
}

// Ends the process when a case has not finished long after it should have: a
// thread left waiting forever is a failure, not a stuck test run.
class HangGuard {
public:
    explicit HangGuard(const char* what) : what_(what), thread_([this] {
        std::unique_lock lock(mutex_);
        if (!done_.wait_for(lock, std::chrono::minutes(3), [this] { return finished_; })) {
            std::fprintf(stderr, "%s: still waiting after 3 minutes\n", what_);
            std::abort();
        }
    }) {}
    ~HangGuard() {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_all();
        thread_.join();
    }

private:
    const char* what_;
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread thread_;
};

TEST(PostQueueShutdown, WaitingForTheMainThreadWhileTheLoopEndsNeverHangsAndRunsNothingAfterwards) {
    // A thread waiting in callOnMainThread whose work the ending loop drops
    // must get "the event loop is gone". Whether a given call is dropped
    // depends on the interleaving, so the ending is raced several times.
    const HangGuard guard("a thread waiting for the main thread while the loop ended");
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        headless::HeadlessApplication app;
        auto state = testing::makeAppState(testing::testSettings());
        auto created = shell::EventLoop::create(app, *state);
        ASSERT_TRUE(created.ok());
        auto loop = std::move(created).value();
        const auto proxy = loop->proxy();
        std::atomic<bool> loopEnded = false;
        std::atomic<int> ranAfterEnd = 0;
        std::atomic<int> answered = 0;
        std::atomic<int> wrongAnswers = 0;

        std::vector<std::thread> posters;
        for (int t = 0; t < Threads; ++t) {
            posters.emplace_back([&, t] {
                // Each thread posts until the loop refuses, then stops.
                for (int n = 0;; ++n) {
                    if (!proxy.runOnMainThread([&] {
                            if (loopEnded)
                                ++ranAfterEnd;
                        }))
                        break;
                    auto answer = proxy.callOnMainThread<int>([t] { return t; });
                    if (answer.ok()) {
                        ++answered;
                        if (answer.value() != t)
                            ++wrongAnswers;
                    } else {
                        EXPECT_EQ(answer.error().message, "the event loop is gone");
                    }
                    if (!proxy.post(shell::MenuEvent{itemId(t, n)}))
                        break;
                }
            });
        }

        int messages = 0;
        const int code = loop->run([&](const shell::RunEvent& event) {
            if (std::holds_alternative<shell::run_event::UserEvent>(event) && ++messages == 500) {
                EXPECT_TRUE(proxy.requestExit(4));
            }
        });
        loopEnded = true;
        for (auto& poster : posters)
            poster.join();
        loop.reset();

        EXPECT_EQ(code, 4);
        EXPECT_EQ(ranAfterEnd.load(), 0);
        EXPECT_EQ(wrongAnswers.load(), 0);
        EXPECT_GT(answered.load(), 0);
        EXPECT_FALSE(proxy.post(shell::MenuEvent{"late"}));
        EXPECT_FALSE(proxy.callOnMainThread<int>([] { return 1; }).ok());
    }
}

}  // namespace
}  // namespace lexora
