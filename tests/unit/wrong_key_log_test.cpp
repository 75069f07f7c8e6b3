// The wrong-key log: its rate limit, its thread, and that recording never
// waits for the output.

#include "bridge/wrong_key_log.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <regex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace lexora::bridge {
namespace {

using namespace std::chrono_literals;
using Clock = LogRateLimit::Clock;

TEST(LogRateLimit, LinesUpToTheRateThenOneSummaryPerInterval) {
    LogRateLimit limit(20, 1s);
    const Clock::time_point t0{};
    // 5, then 30 more within the first second: 20 lines, 15 counted.
    auto take = limit.record(t0, 5);
    EXPECT_EQ(take.lines, 5u);
    EXPECT_FALSE(take.summaryOfEarlier);
    take = limit.record(t0 + 300ms, 30);
    EXPECT_EQ(take.lines, 15u);
    EXPECT_EQ(limit.summaryTime(), t0 + 1s);
    take = limit.record(t0 + 999ms, 1);
    EXPECT_EQ(take.lines, 0u);
    EXPECT_FALSE(limit.summaryDue(t0 + 999ms));
    EXPECT_EQ(limit.summaryDue(t0 + 1s), 16u);
    EXPECT_FALSE(limit.summaryDue(t0 + 2s));  // once
    EXPECT_FALSE(limit.summaryTime());
    // A new interval starts with the next request.
    take = limit.record(t0 + 5s, 25);
    EXPECT_EQ(take.lines, 20u);
    EXPECT_FALSE(take.summaryOfEarlier);
    // A request after the interval ended, before its summary was taken: the
    // summary comes with it.
    take = limit.record(t0 + 6s + 1ms, 1);
    EXPECT_EQ(take.summaryOfEarlier, 5u);
    EXPECT_EQ(take.lines, 1u);
    // Within the rate nothing is summarised.
    EXPECT_FALSE(limit.summaryTime());
    EXPECT_FALSE(limit.summaryDue(t0 + 10s));
}

// Collects what the log's thread writes; can hold the thread in a write, as
// a standard error read slowly would.
class Output {
public:
    void write(std::string_view line) {
        std::unique_lock lock(mutex_);
        heldOnce_.wait(lock, [this] { return !holding_; });
        lines_.emplace_back(line);
        changed_.notify_all();
    }
    void hold() {
        std::lock_guard lock(mutex_);
        holding_ = true;
    }
    void release() {
        {
            std::lock_guard lock(mutex_);
            holding_ = false;
        }
        heldOnce_.notify_all();
    }
    // Waits (up to a generous bound) until the lines account for `requests`.
    std::vector<std::string> waitFor(std::size_t requests) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, 10s, [&] { return accounted(lines_) >= requests; });
        return lines_;
    }
    static std::size_t accounted(const std::vector<std::string>& lines) {
        std::size_t total = 0;
        static const std::regex summary("IPC requests refused: ([0-9]+) more carried a wrong invoke key within 1 s "
                                        "and stay unanswered \\(not logged one by one\\)\n");
        for (const std::string& line : lines) {
            std::smatch match;
            if (line == kWrongInvokeKeyLine)
                ++total;
            else if (std::regex_match(line, match, summary))
                total += std::stoul(match[1]);
            else
                ADD_FAILURE() << "unexpected line: " << line;
        }
        return total;
    }

private:
    std::mutex mutex_;
    std::condition_variable heldOnce_;
    std::condition_variable changed_;
    bool holding_ = false;
    std::vector<std::string> lines_;
};

TEST(WrongKeyLog, AFloodGetsTheRateOfLinesAndOneSummaryWithTheCount) {
    Output output;
    WrongKeyLog log([&](std::string_view line) { output.write(line); }, 20, 200ms);
    for (int i = 0; i < 1000; ++i)
        log.record();
    const auto lines = output.waitFor(1000);
    EXPECT_EQ(Output::accounted(lines), 1000u);
    // At most 20 lines of their own per interval, and one summary each.
    const auto single = std::count(lines.begin(), lines.end(), std::string(kWrongInvokeKeyLine));
    EXPECT_GE(single, 20);
    EXPECT_LE(static_cast<std::size_t>(lines.size() - single), 1000u / 20);
    EXPECT_LT(lines.size(), 100u);
}

TEST(WrongKeyLog, RecordingNeverWaitsForAStalledOutput) {
    Output output;
    output.hold();
    WrongKeyLog log([&](std::string_view line) { output.write(line); });
    // The log's thread is stuck in its first write for as long as this takes.
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < 1'000'000; ++i)
        log.record();
    // Generous: proves "not blocked on the output", not a speed.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    output.release();
    EXPECT_EQ(Output::accounted(output.waitFor(1'000'000)), 1'000'000u);
}

TEST(WrongKeyLog, TheProcessLogWritesToStandardError) {
    // Written by the log's own thread, so it shows up a little later.
    std::string captured;
    for (int attempt = 0; attempt < 50 && captured.find(kWrongInvokeKeyLine) == std::string::npos; ++attempt) {
        testing::internal::CaptureStderr();
        WrongKeyLog::standardError().record();
        std::this_thread::sleep_for(100ms);
        captured += testing::internal::GetCapturedStderr();
    }
    EXPECT_NE(captured.find(kWrongInvokeKeyLine), std::string::npos) << captured;
}

}  // namespace
}  // namespace lexora::bridge
