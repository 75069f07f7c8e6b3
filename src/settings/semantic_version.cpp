/*
 * Turns version text into three numbers and two identifier lists, and writes them back as text.
 * Parsing works from the right end: build metadata is cut off first, then the pre-release, and
 * what is left must be exactly three dotted numbers. The helpers hand back either a value or an
 * error that names the part at fault.
 */
#include "settings/semantic_version.h"

#include <algorithm>
#include <charconv>

namespace lexora::settings {
namespace {

// The empty check is needed because all_of is true for an empty range.
bool isDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isIdentifier(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
    });
}

// A lone "0" is accepted, while "01" is refused for its leading zero.
Result<std::uint64_t> parseNumber(std::string_view text, std::string_view what) {
    if (!isDigits(text) || (text.size() > 1 && text[0] == '0'))
        return makeError("invalid " + std::string(what) + " version number '" + std::string(text) + "'");
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The text holds digits only by now, so what remains to catch is a value too large for 64
    // bits.
    if (ec != std::errc() || end != text.data() + text.size())
        return makeError(std::string(what) + " version number out of range");
    return value;
}

// The numeric rule refuses an all-digit identifier such as "01" but lets "0a" pass. Build metadata
// is parsed without the rule, so "01" is valid there.
Result<std::vector<std::string>> parseIdentifiers(std::string_view text, bool numericRule, std::string_view what) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = text.find('.', start);
        // Without a further dot the count is npos and the part runs to the end. Empty text, "a..b"
        // and a trailing dot each give an empty part, which isIdentifier refuses.
        const std::string_view part = text.substr(start, dot == std::string_view::npos ? dot : dot - start);
        if (!isIdentifier(part))
            return makeError("invalid " + std::string(what) + " identifier '" + std::string(part) + "'");
        if (numericRule && isDigits(part) && part.size() > 1 && part[0] == '0')
            return makeError("leading zero in " + std::string(what) + " identifier '" + std::string(part) + "'");
        parts.emplace_back(part);
        if (dot == std::string_view::npos)
            return parts;
        start = dot + 1;
    }
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const auto& part : parts) {
        if (!text.empty())
            text += '.';
        text += part;
    }
    return text;
}

}  // namespace

Result<SemanticVersion> SemanticVersion::parse(std::string_view text) {
    SemanticVersion version;
    std::string_view core = text;
    // The plus must be handled before the dash, since build metadata may itself contain dashes: in
    // "1.0.0+a-b" the dash does not start a pre-release.
    const std::size_t plus = core.find('+');
    if (plus != std::string_view::npos) {
        auto build = parseIdentifiers(core.substr(plus + 1), false, "build metadata");
        LEXORA_TRY(build);
        version.buildMetadata = std::move(build).value();
        core = core.substr(0, plus);
    }
    // Only the first dash separates, so "1.0.0-a-b" has the single pre-release identifier "a-b".
    const std::size_t dash = core.find('-');
    if (dash != std::string_view::npos) {
        auto pre = parseIdentifiers(core.substr(dash + 1), true, "pre-release");
        LEXORA_TRY(pre);
        version.preRelease = std::move(pre).value();
        core = core.substr(0, dash);
    }
    std::uint64_t* fields[] = {&version.major, &version.minor, &version.patch};
    const char* names[] = {"major", "minor", "patch"};
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const std::size_t dot = core.find('.', start);
        if ((i < 2) == (dot == std::string_view::npos))
            return makeError("version '" + std::string(text) + "' is not of the form major.minor.patch");
        auto number = parseNumber(core.substr(start, i < 2 ? dot - start : std::string_view::npos), names[i]);
        LEXORA_TRY(number);
        *fields[i] = number.value();
        start = dot + 1;
    }
    return version;
}

std::string SemanticVersion::toString() const {
    std::string text = std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
    if (!preRelease.empty())
        text += "-" + joined(preRelease);
    if (!buildMetadata.empty())
        text += "+" + joined(buildMetadata);
    return text;
}

}  // namespace lexora::settings
