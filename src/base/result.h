#pragma once
// Success-or-error values returned by every fallible call.
//
// A Result<T> holds either a T or an Error. Callers pass errors up with
// LEXORA_TRY; start-up turns the final error into the fatal report, page-facing
// code turns it into a reply. Nothing converts an error into success silently.
// Taking the value of a failed result (or the error of a successful one) is a
// programming error, checked in every build type.

#include <string>
#include <utility>
#include <variant>

#include "base/programming_error.h"

namespace lexora {

struct Error {
    std::string message;
};

inline Error makeError(std::string message) { return Error{std::move(message)}; }

template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & {
        LEXORA_ASSERT(ok(), "the value of a failed result");
        return std::get<0>(state_);
    }
    const T& value() const& {
        LEXORA_ASSERT(ok(), "the value of a failed result");
        return std::get<0>(state_);
    }
    T&& value() && {
        LEXORA_ASSERT(ok(), "the value of a failed result");
        return std::get<0>(std::move(state_));
    }
    const Error& error() const {
        LEXORA_ASSERT(!ok(), "the error of a successful result");
        return std::get<1>(state_);
    }
    Error&& takeError() {
        LEXORA_ASSERT(!ok(), "the error of a successful result");
        return std::get<1>(std::move(state_));
    }

private:
    std::variant<T, Error> state_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : error_(std::move(error)), failed_(true) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const Error& error() const {
        LEXORA_ASSERT(failed_, "the error of a successful result");
        return error_;
    }
    Error&& takeError() {
        LEXORA_ASSERT(failed_, "the error of a successful result");
        return std::move(error_);
    }

private:
    Error error_;
    bool failed_ = false;
};

inline Result<void> success() { return {}; }

}  // namespace lexora

namespace lexora::detail {
template <typename T>
T releaseValue(Result<T>&& result) {
    return std::move(result).value();
}
inline void releaseValue(Result<void>&&) {}
}  // namespace lexora::detail

// Evaluates a Result expression: returns its error from the enclosing
// function when it failed, and yields its value otherwise, so that
// `auto x = LEXORA_TRY(f());` takes the value and `LEXORA_TRY(g());` passes a
// failure up. (A statement expression, which both compilers of the project
// support; __extension__ keeps -Wpedantic quiet about it.) Each use names its
// result after a counter of its own, so that one nested in another's
// expression, `LEXORA_TRY(f(LEXORA_TRY(g())))`, shadows nothing.
#define LEXORA_TRY(expr) LEXORA_TRY_AS_(expr, LEXORA_TRY_NAME_(lexora_try_result_, __COUNTER__))
#define LEXORA_TRY_NAME_(prefix, counter) LEXORA_TRY_JOIN_(prefix, counter)
#define LEXORA_TRY_JOIN_(prefix, counter) prefix##counter
#define LEXORA_TRY_AS_(expr, name)                          \
    __extension__({                                         \
        auto name = (expr);                                 \
        if (!name.ok())                                     \
            return name.takeError();                        \
        ::lexora::detail::releaseValue(std::move(name));    \
    })
