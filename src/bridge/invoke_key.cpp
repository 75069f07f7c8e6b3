#include "bridge/invoke_key.h"

// getentropy: declared here on macOS and on Linux (glibc 2.25 and later);
// macOS needs sys/types.h first for size_t.
#include <sys/types.h>
#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "bridge/z85.h"

namespace lexora::bridge {

Result<void> systemEntropy(void* buffer, std::size_t length) {
    if (getentropy(buffer, length) != 0) {
        const int error = errno;
        return makeError("failed to read from the entropy source: " + std::string(std::strerror(error)) +
                         " (os error " + std::to_string(error) + ")");
    }
    return success();
}

Result<std::string> makeInvokeKey(const EntropySource& entropy) {
    std::array<std::uint8_t, InvokeKeyBytes> bytes{};
    LEXORA_TRY(entropy(bytes.data(), bytes.size()));
    return z85Encode(bytes);
}

bool invokeKeysEqual(std::string_view given, std::string_view expected) {
    if (given.size() != expected.size())
        return false;
    // No early exit: the time taken does not tell how much of a guess was right.
    volatile unsigned char difference = 0;
    for (std::size_t i = 0; i < expected.size(); ++i)
        difference = static_cast<unsigned char>(difference | (given[i] ^ expected[i]));
    return difference == 0;
}

}  // namespace lexora::bridge
