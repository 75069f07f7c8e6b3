#pragma once
// The environment record: the process's command-line arguments as UTF-8
// strings. None is interpreted; a restart of the process would reuse them.

#include <string>
#include <vector>

#include "base/result.h"

namespace lexora {

struct EnvironmentRecord {
    std::vector<std::string> arguments;

    // Fails, naming the argument, when one is not valid UTF-8.
    static Result<EnvironmentRecord> fromArguments(int argc, char** argv);
};

// The scope record: no scope is configured, so it holds nothing.
struct ScopeRecord {};

}  // namespace lexora
