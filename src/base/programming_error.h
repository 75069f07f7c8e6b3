#pragma once
// Programming errors, kept apart from runtime failures (which travel as
// Result): a broken promise between the core and a backend ends the process
// with a message, in every build type.

namespace lexora {

[[noreturn]] void programmingError(const char* what, const char* function);

}  // namespace lexora

#define LEXORA_ASSERT(condition, what)                         \
    do {                                                       \
        if (!(condition))                                      \
            ::lexora::programmingError((what), __func__);      \
    } while (false)
