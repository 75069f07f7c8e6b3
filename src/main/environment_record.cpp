#include "main/environment_record.h"

#include <cstdio>

#include "base/url.h"

namespace lexora {
namespace {

// The argument written so that a reader can see its bytes: printable ASCII as
// is, everything else as \xNN.
std::string escaped(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char buffer[5];
            std::snprintf(buffer, sizeof buffer, "\\x%02x", c);
            out += buffer;
        }
    }
    return out;
}

}  // namespace

Result<EnvironmentRecord> EnvironmentRecord::fromArguments(int argc, char** argv) {
    EnvironmentRecord record;
    for (int i = 0; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (!isValidUtf8(argument))
            return makeError("command-line argument " + std::to_string(i) + " is not valid UTF-8: \"" +
                             escaped(argument) + "\"");
        record.arguments.emplace_back(argument);
    }
    return record;
}

}  // namespace lexora
