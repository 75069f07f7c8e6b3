#pragma once
// A rate limit for a log line that a page can cause at its own pace: within
// each interval the first lines are written one by one, the rest only
// counted, and the count written as one summary once the interval is over.
// Pure bookkeeping; the caller supplies the time.

#include <chrono>
#include <cstddef>
#include <optional>

namespace lexora::bridge {

class LogRateLimit {
public:
    using Clock = std::chrono::steady_clock;

    LogRateLimit(std::size_t linesPerInterval, Clock::duration interval)
        : linesPerInterval_(linesPerInterval), interval_(interval) {}

    struct Take {
        // The summary of an interval that ended before these events: how many
        // were not written one by one (absent when none).
        std::optional<std::size_t> summaryOfEarlier;
        // How many of these events get a line of their own.
        std::size_t lines = 0;
    };

    // `count` events at `now`. An interval starts with the first event after
    // the previous one has ended.
    Take record(Clock::time_point now, std::size_t count);

    // The summary of the current interval once it has ended at `now` (absent
    // before that, or when every event got its line).
    std::optional<std::size_t> summaryDue(Clock::time_point now);

    // When the current interval's summary is due; absent when there is none.
    std::optional<Clock::time_point> summaryTime() const;

private:
    const std::size_t linesPerInterval_;
    const Clock::duration interval_;
    std::optional<Clock::time_point> start_;
    std::size_t written_ = 0;
    std::size_t counted_ = 0;
};

}  // namespace lexora::bridge
