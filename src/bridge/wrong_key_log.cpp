/*
 * Counts refused requests on the caller's thread and writes their log lines on a thread of its
 * own. The two sides share only the pending count and the stop flag, both guarded by the mutex.
 * The log's thread takes the whole count at once, lets the rate limit split it into lines and a
 * summary, and writes with the mutex released.
 */
#include "bridge/wrong_key_log.h"

#include <cerrno>
#include <utility>
#include <unistd.h>

namespace lexora::bridge {
namespace {

void writeToStandardError(std::string_view line) {
    while (!line.empty()) {
        const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return;  // standard error is gone: the line is dropped
        }
        line.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace

std::string wrongInvokeKeySummary(std::size_t count) {
    return "IPC requests refused: " + std::to_string(count) +
           " more carried a wrong invoke key within 1 s and stay unanswered (not logged one by one)\n";
}

// The thread starts last, as thread_ is the last member declared, so run() finds the other members
// ready.
WrongKeyLog::WrongKeyLog(Write write, std::size_t linesPerInterval, std::chrono::steady_clock::duration interval)
    : write_(std::move(write)), limit_(linesPerInterval, interval), thread_([this] { run(); }) {}

WrongKeyLog::~WrongKeyLog() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void WrongKeyLog::record() {
    bool first = false;
    {
        std::lock_guard lock(mutex_);
        // Only the step from 0 to 1 needs a wake-up; after it the thread's wait condition already
        // holds.
        first = pending_++ == 0;
    }
    if (first)
        wake_.notify_one();
}

void WrongKeyLog::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // Just this thread uses limit_ once it runs, so the calls made without the lock are fine.
        const auto summaryTime = limit_.summaryTime();
        auto ready = [this] { return pending_ > 0 || stopping_; };
        if (summaryTime)
            wake_.wait_until(lock, *summaryTime, ready);
        else
            wake_.wait(lock, ready);
        if (stopping_)
            return;
        const std::size_t count = std::exchange(pending_, 0);
        // Written without the lock: record() never waits for the output.
        lock.unlock();
        const auto now = std::chrono::steady_clock::now();
        // A zero count means that the wait ended at the summary time without new requests.
        if (count == 0) {
            if (const auto summary = limit_.summaryDue(now))
                write_(wrongInvokeKeySummary(*summary));
        } else {
            const LogRateLimit::Take take = limit_.record(now, count);
            if (take.summaryOfEarlier)
                write_(wrongInvokeKeySummary(*take.summaryOfEarlier));
            for (std::size_t i = 0; i < take.lines; ++i)
                write_(kWrongInvokeKeyLine);
        }
        lock.lock();
    }
}

WrongKeyLog& WrongKeyLog::standardError() {
    static WrongKeyLog* const log = new WrongKeyLog(writeToStandardError);
    return *log;
}

}  // namespace lexora::bridge
