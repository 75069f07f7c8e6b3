/*
 * Splits each batch of events into lines to write now and a rest that is only counted; that count
 * is handed out once, by record() or by summaryDue(), whichever first sees the interval over.
 */
#include "bridge/log_rate_limit.h"

#include <algorithm>

namespace lexora::bridge {

LogRateLimit::Take LogRateLimit::record(Clock::time_point now, std::size_t count) {
    Take take;
    if (!start_ || now >= *start_ + interval_) {
        if (counted_ > 0)
            take.summaryOfEarlier = counted_;
        start_ = now;
        written_ = 0;
        counted_ = 0;
    }
    // written_ never exceeds the limit, so the subtraction cannot wrap: limit 5, 3 written, a
    // batch of 4 gives 2 lines and counts 2.
    take.lines = std::min(count, linesPerInterval_ - written_);
    written_ += take.lines;
    counted_ += count - take.lines;
    return take;
}

std::optional<std::size_t> LogRateLimit::summaryDue(Clock::time_point now) {
    if (!start_ || counted_ == 0 || now < *start_ + interval_)
        return std::nullopt;
    const std::size_t count = counted_;
    counted_ = 0;
    start_.reset();
    written_ = 0;
    return count;
}

std::optional<LogRateLimit::Clock::time_point> LogRateLimit::summaryTime() const {
    if (!start_ || counted_ == 0)
        return std::nullopt;
    return *start_ + interval_;
}

}  // namespace lexora::bridge
