/*
 * Prints the function and the broken rule to stderr, then aborts the process.
 */
#include "base/programming_error.h"

#include <cstdio>
#include <cstdlib>

namespace lexora {

void programmingError(const char* what, const char* function) {
    std::fprintf(stderr, "programming error in %s: %s\n", function, what);
    std::abort();
}

}  // namespace lexora
