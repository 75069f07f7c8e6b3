#pragma once
// The standard-error line for each command request with a wrong invoke key,
// which a page can send at any pace.
//
// The page's thread (the main thread) only counts: record() takes a lock held
// for an increment and never waits for the output. A thread of the log's own
// writes the lines: one per request up to kLinesPerSecond in each second, then
// one summary line with the count of the rest once the second is over. The
// queue is that count, so it holds any number of requests in constant memory;
// a standard error that is read slowly (or not at all) stalls only the log's
// thread. Neither line names either key.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "bridge/log_rate_limit.h"

namespace lexora::bridge {

// The line of one request.
inline constexpr std::string_view kWrongInvokeKeyLine =
    "IPC request refused: it carried a wrong invoke key and stays unanswered\n";

// The summary of `count` requests within one interval that got no line of
// their own: "IPC requests refused: 980 more carried a wrong invoke key within
// 1 s and stay unanswered (not logged one by one)".
std::string wrongInvokeKeySummary(std::size_t count);

class WrongKeyLog {
public:
    // Writes one line; runs on the log's thread and may block.
    using Write = std::function<void(std::string_view line)>;

    static constexpr std::size_t kLinesPerSecond = 20;

    explicit WrongKeyLog(Write write, std::size_t linesPerInterval = kLinesPerSecond,
                         std::chrono::steady_clock::duration interval = std::chrono::seconds(1));
    // Stops the thread after the write in progress; lines not yet written are dropped.
    ~WrongKeyLog();
    WrongKeyLog(const WrongKeyLog&) = delete;
    WrongKeyLog& operator=(const WrongKeyLog&) = delete;

    // One request with a wrong key. Never blocks on the output.
    void record();

    // The process's log, writing to standard error (file descriptor 2, not
    // through stdio, whose lock a stalled write would hold). Made at first
    // use and never destroyed, so that ending the process never waits for it.
    static WrongKeyLog& standardError();

private:
    void run();

    Write write_;
    LogRateLimit limit_;
    // Between the main thread, which counts, and the log's own thread.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::size_t pending_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace lexora::bridge
