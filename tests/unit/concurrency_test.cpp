// The structures other threads touch, exercised from many threads at once:
// the event loop's post queue (through its proxies), the reply sink and the
// channel data queue. Each case checks what must hold under any interleaving;
// the ThreadSanitizer build (scripts/sanitize) runs them to find data races.

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bridge/channel_data_queue.h"
#include "bridge/reply_sink.h"
#include "shell/event_loop.h"
#include "shell/headless/headless_application.h"
#include "shell_test_support.h"

namespace lexora {
namespace {

// The reply sink case splits these into one answering thread and seven watchers, the queue case
// into four producers and four consumers.
constexpr int Threads = 8;

// "thread:sequence" as a menu item id, so that the loop carries it untouched.
std::string itemId(int thread, int sequence) { return std::to_string(thread) + ":" + std::to_string(sequence); }

// Splits at the first colon, so "3:42" gives 3 and 42. Text that is not a number makes std::stoi
// throw, so only ids built by itemId belong here.
std::pair<int, int> parseItemId(const std::string& id) {
    const auto colon = id.find(':');
    return {std::stoi(id.substr(0, colon)), std::stoi(id.substr(colon + 1))};
}

class PostQueueTest : public ::testing::Test {
protected:
    PostQueueTest() {
        auto created = shell::EventLoop::create(app, *state);
        EXPECT_TRUE(created.ok());
        loop = std::move(created).value();
    }

    headless::HeadlessApplication app;
    std::unique_ptr<AppState> state = testing::makeAppState(testing::testSettings());
    // Declared last and so destroyed first, while the application and the state it was created
    // with still exist.
    std::unique_ptr<shell::EventLoop> loop;
};

// Eight threads each send 1500 numbered messages and 1500 tasks to a loop that runs on the test's
// own thread, so 12000 of each must come through.
TEST_F(PostQueueTest, EveryPostArrivesOnceInEachThreadsOrderAndTasksRunOnTheMainThread) {
    constexpr int Posts = 1500;
    const auto proxy = loop->proxy();
    const auto mainThread = std::this_thread::get_id();
    // Touched only on the main thread; a task that ran elsewhere is a race
    // ThreadSanitizer reports, besides the thread check.
    int tasksRun = 0;
    int tasksOffMain = 0;
    // One list per posting thread, because order is checked within a thread and not between
    // threads. Only the loop's callback appends, so no lock is needed.
    std::vector<std::vector<int>> received(Threads);
    std::atomic<int> answersWrong = 0;
    std::atomic<int> postsRefused = 0;

    int messages = 0;
    // The loop ends once every message has arrived and every task has run
    // (both counted on the main thread).
    auto exitWhenDone = [&] {
        if (messages == Threads * Posts && tasksRun == Threads * Posts) {
            EXPECT_TRUE(proxy.requestExit(0));
        }
    };

    std::vector<std::thread> posters;
    std::barrier start(Threads);
    for (int t = 0; t < Threads; ++t) {
        posters.emplace_back([&, t] {
            // No thread posts before all eight are here, which makes their posts overlap.
            start.arrive_and_wait();
            for (int n = 0; n < Posts; ++n) {
                if (!proxy.post(shell::MenuEvent{itemId(t, n)}))
                    ++postsRefused;
                if (!proxy.runOnMainThread([&] {
                        ++tasksRun;
                        if (std::this_thread::get_id() != mainThread)
                            ++tasksOffMain;
                        exitWhenDone();
                    }))
                    ++postsRefused;
                // The last blocking call comes at n = 1400 and the thread still posts after it, so
                // no call is waiting when the counts fill up and the loop ends. With Posts at 1401
                // that call would race with the exit.
                if (n % 100 == 0) {
                    auto answer = proxy.callOnMainThread<int>([n] { return n * 2; });
                    if (!answer.ok() || answer.value() != n * 2)
                        ++answersWrong;
                }
            }
        });
    }

    const int code = loop->run([&](const shell::RunEvent& event) {
        if (const auto* user = std::get_if<shell::run_event::UserEvent>(&event)) {
            const auto [thread, sequence] = parseItemId(std::get<shell::MenuEvent>(user->message).itemId);
            received[static_cast<std::size_t>(thread)].push_back(sequence);
            ++messages;
            exitWhenDone();
        }
    });
    // The lambdas hold references to this function's locals, so the threads must end before it
    // returns.
    for (auto& poster : posters)
        poster.join();

    EXPECT_EQ(code, 0);
    EXPECT_EQ(postsRefused.load(), 0);
    EXPECT_EQ(answersWrong.load(), 0);
    EXPECT_EQ(tasksOffMain, 0);
    EXPECT_EQ(tasksRun, Threads * Posts);
    // Comparing with the full list 0 to 1499 catches a lost, a repeated and a reordered message
    // alike.
    std::vector<int> inOrder(Posts);
    for (int n = 0; n < Posts; ++n)
        inOrder[static_cast<std::size_t>(n)] = n;
    for (int t = 0; t < Threads; ++t)
        EXPECT_EQ(received[static_cast<std::size_t>(t)], inOrder) << "thread " << t;
}

// Ends the process when a case has not finished long after it should have: a
// thread left waiting forever is a failure, not a stuck test run.
class HangGuard {
public:
    explicit HangGuard(const char* what) : what_(what), thread_([this] {
        std::unique_lock lock(mutex_);
        // The predicate covers spurious wake-ups, and also a guard destroyed before this thread
        // begins to wait: the flag is already true then and the wait returns at once.
        if (!done_.wait_for(lock, std::chrono::minutes(3), [this] { return finished_; })) {
            std::fprintf(stderr, "%s: still waiting after 3 minutes\n", what_);
            std::abort();
        }
    }) {}
    // Sets the flag under the lock, so the change cannot slip between the watcher's check and its
    // sleep. The join is required, since destroying a joinable std::thread terminates the process.
    ~HangGuard() {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_all();
        thread_.join();
    }

private:
    // Only the pointer is kept, so the text must outlive the guard; a string literal does.
    const char* what_;
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    // Declared last because members are initialised in declaration order, and the thread uses the
    // mutex, the condition and the flag as soon as it starts.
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
        // Counts tasks that find loopEnded already set, which means they ran after run() had
        // returned.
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
                    // Each thread asks for its own number, so an answer handed to the wrong waiter
                    // shows up as a wrong value.
                    auto answer = proxy.callOnMainThread<int>([t] { return t; });
                    if (answer.ok()) {
                        ++answered;
                        if (answer.value() != t)
                            ++wrongAnswers;
                    } else {
                        // The thread does not stop on this error. It goes on to its next post, and
                        // a refusal there ends it.
                        EXPECT_EQ(answer.error().message, "the event loop is gone");
                    }
                    if (!proxy.post(shell::MenuEvent{itemId(t, n)}))
                        break;
                }
            });
        }

        int messages = 0;
        const int code = loop->run([&](const shell::RunEvent& event) {
            // Testing for exactly 500 requests the exit once, even if more messages arrive before
            // the loop stops. Code 4 cannot be mistaken for an ordinary exit with 0.
            if (std::holds_alternative<shell::run_event::UserEvent>(event) && ++messages == 500) {
                EXPECT_TRUE(proxy.requestExit(4));
            }
        });
        loopEnded = true;
        // A refused post is the posters' only way out, so these joins return only if the ended
        // loop, which still exists here, refuses their work.
        for (auto& poster : posters)
            poster.join();
        // Destroyed before the counters are checked, so a leftover task run during destruction
        // would be counted too.
        loop.reset();

        EXPECT_EQ(code, 4);
        EXPECT_EQ(ranAfterEnd.load(), 0);
        EXPECT_EQ(wrongAnswers.load(), 0);
        // A thread posts a message only after its blocking call has returned, so the 500 messages
        // that led to the exit had as many finished calls before them.
        EXPECT_GT(answered.load(), 0);
        // The proxy outlives its loop here, and must refuse work instead of reaching for it.
        EXPECT_FALSE(proxy.post(shell::MenuEvent{"late"}));
        EXPECT_FALSE(proxy.callOnMainThread<int>([] { return 1; }).ok());
    }
}

TEST(ReplySinkConcurrency, AReplyFromAnotherThreadIsDeliveredOnceAndSeenByEveryThread) {
    constexpr int Sinks = 2000;
    std::atomic<int> delivered = 0;
    std::vector<std::shared_ptr<bridge::ReplySink>> sinks;
    for (int i = 0; i < Sinks; ++i)
        sinks.push_back(bridge::ReplySink::create(static_cast<std::uint32_t>(i), 0, [&](bridge::BridgeReply reply) {
            EXPECT_TRUE(std::holds_alternative<bridge::BridgeReply::Json>(reply.outcome));
            ++delivered;
        }));

    // One thread answers every sink (a command answering in the background);
    // the others watch them and drop their references as they go.
    std::barrier start(Threads);
    std::vector<std::thread> threads;
    // Each thread gets its own copy of the vector, and so its own reference to every sink. The
    // copies are made before the thread starts, so clearing the original below does not disturb
    // them.
    threads.emplace_back([&, mine = sinks] {
        start.arrive_and_wait();
        for (const auto& sink : mine)
            sink->reply(bridge::BridgeReply::json("null"));
    });
    std::atomic<int> seenUsed = 0;
    for (int t = 1; t < Threads; ++t) {
        threads.emplace_back([&, mine = sinks] () mutable {
            start.arrive_and_wait();
            for (auto& sink : mine) {
                // Spins until the reply made on the other thread becomes visible here, then drops
                // this thread's reference while others may still be using the same sink.
                while (!sink->used())
                    std::this_thread::yield();
                ++seenUsed;
                sink.reset();
            }
        });
    }
    // With the test's own references gone, the last one to a sink can be dropped on any of the
    // threads.
    sinks.clear();
    for (auto& thread : threads)
        thread.join();

    EXPECT_EQ(delivered.load(), Sinks);
    EXPECT_EQ(seenUsed.load(), Sinks * (Threads - 1));
}

TEST(ReplySinkConcurrency, ASinkDroppedUnusedOnAnyThreadSendsNothing) {
    std::atomic<int> delivered = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 500; ++i) {
                auto sink = bridge::ReplySink::create(1, 2, [&](bridge::BridgeReply) { ++delivered; });
                // The second reference keeps the sink alive past the reset, which must not mark it
                // as used. It goes at the end of the pass, still without a reply.
                auto copy = sink;
                sink.reset();
                EXPECT_FALSE(copy->used());
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(delivered.load(), 0);
}

TEST(ReplySinkConcurrencyDeathTest, TwoThreadsReplyingToOneRequestEndTheProcess) {
    // This style runs the test binary afresh for the child process instead of only forking, which
    // suits a statement that starts threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            auto sink = bridge::ReplySink::create(1, 2, [](bridge::BridgeReply) {});
            std::barrier start(2);
            auto answer = [&] {
                // Both threads leave the barrier together, so either may be the second to reply.
                // The expected message is the same for both.
                start.arrive_and_wait();
                sink->reply(bridge::BridgeReply::errorMessage("first or second"));
            };
            std::thread first(answer);
            std::thread second(answer);
            first.join();
            second.join();
        },
        "a command request was answered twice");
}

TEST(ChannelDataQueueConcurrency, EachStoredBodyIsTakenExactlyOnce) {
    constexpr std::uint32_t Ids = 4000;
    bridge::ChannelDataQueue queue;
    std::atomic<bool> producing = true;
    std::vector<std::map<std::uint32_t, bridge::ChannelBody>> taken(Threads / 2);

    std::vector<std::thread> producers;
    for (int t = 0; t < Threads / 2; ++t) {
        producers.emplace_back([&, t] {
            // Each producer steps by four from its own number, so thread 1 stores 1, 5, 9 and so
            // on. No id is stored twice.
            for (std::uint32_t id = static_cast<std::uint32_t>(t); id < Ids; id += Threads / 2) {
                // Even ids carry JSON text and odd ids one byte, 257 giving 1, so the final
                // comparison notices a body that came out under another id or as the wrong kind.
                if (id % 2 == 0)
                    queue.insert(id, bridge::ChannelJson{std::to_string(id)});
                else
                    queue.insert(id, lexora::Bytes{static_cast<std::uint8_t>(id & 0xFF)});
            }
        });
    }
    std::vector<std::thread> consumers;
    for (int t = 0; t < Threads / 2; ++t) {
        consumers.emplace_back([&, t] {
            auto& mine = taken[static_cast<std::size_t>(t)];
            // Every consumer tries every id until the producers are done and
            // the queue is empty.
            for (;;) {
                // Read before the sweep, so a consumer leaves only after a full pass that began
                // when all inserts were done.
                const bool last = !producing;
                for (std::uint32_t id = 0; id < Ids; ++id) {
                    if (auto body = queue.take(id)) {
                        EXPECT_TRUE(mine.emplace(id, std::move(*body)).second);
                    }
                }
                if (last && queue.size() == 0)
                    break;
            }
        });
    }
    for (auto& producer : producers)
        producer.join();
    // Cleared only after the producers are joined, so false means that nothing more will be
    // inserted.
    producing = false;
    for (auto& consumer : consumers)
        consumer.join();

    std::map<std::uint32_t, bridge::ChannelBody> all;
    for (auto& mine : taken) {
        // A failed emplace means two consumers took the same id. The size check afterwards shows
        // that none was lost.
        for (auto& [id, body] : mine)
            EXPECT_TRUE(all.emplace(id, std::move(body)).second) << "id " << id << " taken twice";
    }
    ASSERT_EQ(all.size(), Ids);
    for (const auto& [id, body] : all) {
        if (id % 2 == 0)
            EXPECT_EQ(body, bridge::ChannelBody(bridge::ChannelJson{std::to_string(id)}));
        else
            EXPECT_EQ(body, bridge::ChannelBody(lexora::Bytes{static_cast<std::uint8_t>(id & 0xFF)}));
    }
    EXPECT_EQ(queue.size(), 0u);
}

TEST(ChannelDataQueueConcurrency, RacingOnOneIdNeverYieldsMoreThanWasStored) {
    bridge::ChannelDataQueue queue;
    std::atomic<int> inserted = 0;
    std::atomic<int> takenCount = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i) {
                // Even threads insert on even steps and odd threads on odd ones, so each thread
                // alternates and makes 1000 inserts, 8000 in all.
                if ((i + t) % 2 == 0) {
                    queue.insert(7, bridge::ChannelJson{std::to_string(t)});
                    // Counted after the insert, so another thread may count its take first. The
                    // totals are compared only once all threads are joined.
                    ++inserted;
                } else if (auto body = queue.take(7)) {
                    ++takenCount;
                    const auto* json = std::get_if<bridge::ChannelJson>(&*body);
                    ASSERT_NE(json, nullptr);
                    // The text must still read as one writer's number, whichever insert won.
                    const int writer = std::stoi(json->text);
                    EXPECT_TRUE(writer >= 0 && writer < Threads);
                }
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    const int left = static_cast<int>(queue.size());
    EXPECT_LE(left, 1);
    // An insert over a stored body replaces it, so fewer come out than went in.
    EXPECT_LE(takenCount.load() + left, inserted.load());
    // If a thread's take right after its own insert finds nothing, another thread took the body,
    // so the count cannot stay at zero.
    EXPECT_GT(takenCount.load(), 0);
}

}  // namespace
}  // namespace lexora
