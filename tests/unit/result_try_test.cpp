// LEXORA_TRY passes the first failure up and yields the value otherwise,
// also nested in another's expression. Shadowing is an error in this file,
// so a nested use that reused the outer use's name would not build.
#pragma GCC diagnostic error "-Wshadow"

#include "base/result.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace lexora {
namespace {

Result<int> number(int value, std::vector<std::string>& calls, bool fail = false) {
    calls.push_back("number " + std::to_string(value));
    if (fail)
        return makeError("no number " + std::to_string(value));
    return value;
}

Result<int> twice(int value, std::vector<std::string>& calls, bool fail = false) {
    calls.push_back("twice " + std::to_string(value));
    if (fail)
        return makeError("no double of " + std::to_string(value));
    return 2 * value;
}

// twice(number(value)) + 1, each step through LEXORA_TRY, the first nested
// in the second's argument.
Result<int> nested(int value, bool numberFails, bool twiceFails, std::vector<std::string>& calls) {
    const int doubled = LEXORA_TRY(twice(LEXORA_TRY(number(value, calls, numberFails)), calls, twiceFails));
    return doubled + 1;
}

Result<void> check(bool fail) {
    if (fail)
        return makeError("check failed");
    return success();
}

Result<std::string> checkedTwice(bool firstFails, bool secondFails, std::vector<std::string>& calls) {
    calls.push_back("first");
    LEXORA_TRY(check(firstFails));
    calls.push_back("second");
    LEXORA_TRY(check(secondFails));
    return std::string("both passed");
}

TEST(ResultTry, NestedUsesPassTheFirstFailureUpAndStop) {
    struct Case {
        bool numberFails;
        bool twiceFails;
        const char* outcome;  // the value, or the error's message
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {false, false, "7", {"number 3", "twice 3"}},
        {true, false, "no number 3", {"number 3"}},
        {false, true, "no double of 3", {"number 3", "twice 3"}},
        {true, true, "no number 3", {"number 3"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> calls;
        const Result<int> result = nested(3, c.numberFails, c.twiceFails, calls);
        EXPECT_EQ(result.ok() ? std::to_string(result.value()) : result.error().message, c.outcome);
        EXPECT_EQ(calls, c.calls);
    }
}

TEST(ResultTry, AVoidResultPassesItsFailureUpBeforeTheNextStep) {
    struct Case {
        bool firstFails;
        bool secondFails;
        const char* outcome;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {false, false, "both passed", {"first", "second"}},
        {true, false, "check failed", {"first"}},
        {false, true, "check failed", {"first", "second"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> calls;
        const Result<std::string> result = checkedTwice(c.firstFails, c.secondFails, calls);
        EXPECT_EQ(result.ok() ? result.value() : result.error().message, c.outcome);
        EXPECT_EQ(calls, c.calls);
    }
}

// Taking what a result does not hold ends the process in every build type
// (this test runs in whatever type the build is configured for).
TEST(ResultDeathTest, TakingWhatAResultDoesNotHoldEndsTheProcess) {
    const Result<int> failed = makeError("no number");
    const Result<int> number = 4;
    const Result<void> failedCheck = makeError("check failed");
    const Result<void> passed = success();
    EXPECT_DEATH((void)failed.value(), "programming error in value: the value of a failed result");
    EXPECT_DEATH((void)Result<int>(makeError("moved")).value(), "the value of a failed result");
    EXPECT_DEATH((void)number.error(), "programming error in error: the error of a successful result");
    EXPECT_DEATH((void)Result<int>(5).takeError(), "the error of a successful result");
    EXPECT_DEATH((void)passed.error(), "the error of a successful result");
    EXPECT_DEATH((void)Result<void>().takeError(), "the error of a successful result");
    EXPECT_EQ(number.value(), 4);
    EXPECT_EQ(failedCheck.error().message, "check failed");
}

}  // namespace
}  // namespace lexora
