#pragma once
// Helpers shared by the fuzz targets: the raw input as text, and the
// "name=value" line format of the targets whose input has several fields
// (readable seeds and regression files, and lines the fuzzer can splice).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#if !LEXORA_FUZZ_REPLAY
#include <sanitizer/common_interface_defs.h>
#endif
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lexora::fuzz {

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Splits the input into lines and each line at its first "="; a line
// without "=" is a field with an empty name. A value holds no line break:
// one field, one line.
inline std::vector<std::pair<std::string, std::string>> fields(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> result;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            result.emplace_back(std::string(), std::string(line));
        else
            result.emplace_back(std::string(line.substr(0, equals)), std::string(line.substr(equals + 1)));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return result;
}

// A broken invariant: report it and abort, which libFuzzer records as a crash.
// The report also goes through the sanitizers' report stream, which stays
// open when scripts/fuzz closes the target's standard error (-close_fd_mask).
// The plain replay build has no sanitizer runtime: there standard error and
// the abort say it.
[[noreturn]] inline void fail(const char* what, std::string_view detail = {}) {
    std::string report = "fuzz invariant broken: ";
    report += what;
    report += ": ";
    report.append(detail.substr(0, 2000));
    std::fprintf(stderr, "%s\n", report.c_str());
#if !LEXORA_FUZZ_REPLAY
    __sanitizer_report_error_summary(report.c_str());
#endif
    std::abort();
}

inline void check(bool condition, const char* what, std::string_view detail = {}) {
    if (!condition)
        fail(what, detail);
}

}  // namespace lexora::fuzz
