#include "bridge/url_pattern.h"

#include <cctype>

#include "base/ascii.h"

namespace lexora::bridge {
namespace {

// Bytes from 0x80 up count as name characters, so a UTF-8 sequence in a group name is not split.
// The cast is needed because isalnum is undefined for negative char values.
bool isNameChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_' || c == '$' || u >= 0x80;
}

// Lower folds only the pattern's literals; the matcher compares the URL's text as it comes.
enum class Case { Keep, Lower };

Result<UrlPattern::Component> compileComponent(const std::optional<std::string>& text, char separator,
                                               Case letterCase, const char* which) {
    UrlPattern::Component component;
    component.separator = separator;
    if (!text) {
        component.parts.push_back({UrlPattern::Part::Kind::FullWildcard, {}});
        return component;
    }
    auto literal = [&](char c) {
        if (letterCase == Case::Lower)
            c = toAsciiLower(c);
        if (component.parts.empty() || component.parts.back().kind != UrlPattern::Part::Kind::Literal)
            component.parts.push_back({UrlPattern::Part::Kind::Literal, {}});
        component.parts.back().text += c;
    };
    auto unsupported = [&](std::string what) {
        return makeError(std::string("URL pattern ") + which + " component: " + what + " is not supported");
    };
    const std::string& s = *text;
    bool afterGroup = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '\\') {
            if (i + 1 == s.size())
                return makeError(std::string("URL pattern ") + which + " component ends with a backslash");
            literal(s[++i]);
            afterGroup = false;
        } else if (c == '*') {
            if (afterGroup)
                return unsupported("a group modifier");
            component.parts.push_back({UrlPattern::Part::Kind::FullWildcard, {}});
            afterGroup = true;
        } else if (c == ':') {
            std::size_t end = i + 1;
            while (end < s.size() && isNameChar(s[end]))
                ++end;
            if (end == i + 1)
                return makeError(std::string("URL pattern ") + which + " component: a group needs a name");
            component.parts.push_back({UrlPattern::Part::Kind::SegmentWildcard, s.substr(i + 1, end - i - 1)});
            i = end - 1;
            afterGroup = true;
        } else if (c == '(' || c == ')') {
            return unsupported("a regular-expression group");
        } else if (c == '{' || c == '}') {
            return unsupported("a \"{}\" group");
        } else if (c == '?' || c == '+') {
            return unsupported("the modifier '" + std::string(1, c) + "'");
        } else {
            literal(c);
            afterGroup = false;
        }
    }
    return component;
}

// Matches parts[index...] against input[position...]. Wildcards backtrack;
// each (part, position) pair that failed is remembered, so that a pattern
// with k wildcards costs O(parts * n^2) on an input of n characters instead
// of O(n^k).
struct Matcher {
    const std::vector<UrlPattern::Part>& parts;
    std::string_view input;
    char separator;
    // Must stay declared after parts and input, whose sizes it reads while being initialised. Both
    // dimensions have one extra entry, for the state behind the last part and behind the last
    // character.
    std::vector<bool> failed = std::vector<bool>((parts.size() + 1) * (input.size() + 1));

    // Only failures are stored, since the first success ends the whole search. Every nested call
    // moves on by one part, so the recursion depth is bounded by the number of parts, not by the
    // input's length.
    bool from(std::size_t index, std::size_t position) {
        // A row holds input.size() + 1 positions, so keys do not collide: with 3 characters, part
        // 2 at position 1 has key 2 * 4 + 1 = 9.
        const std::size_t key = index * (input.size() + 1) + position;
        if (failed[key])
            return false;
        const bool matched = attempt(index, position);
        if (!matched)
            failed[key] = true;
        return matched;
    }

    bool attempt(std::size_t index, std::size_t position) {
        // Input left over after the last part is a failure, which makes a match cover the whole
        // component.
        if (index == parts.size())
            return position == input.size();
        const UrlPattern::Part& part = parts[index];
        const std::string_view rest = input.substr(position);
        switch (part.kind) {
        case UrlPattern::Part::Kind::Literal:
            // The comparison has to come first: it proves that the literal fits, so the new
            // position stays within the input.
            return rest.substr(0, part.text.size()) == part.text && from(index + 1, position + part.text.size());
        case UrlPattern::Part::Kind::FullWildcard:
            for (std::size_t take = 0; take <= rest.size(); ++take) {
                if (from(index + 1, position + take))
                    return true;
            }
            return false;
        case UrlPattern::Part::Kind::SegmentWildcard:
            // Starts at 1 because a group cannot be empty. At a separator every longer run would
            // contain it as well, so the search stops: in the pathname, `:id` tries "1" and "12"
            // on "12/x" and then fails.
            for (std::size_t take = 1; take <= rest.size(); ++take) {
                if (separator != '\0' && rest[take - 1] == separator)
                    return false;
                if (from(index + 1, position + take))
                    return true;
            }
            return false;
        }
        return false;
    }
};

bool isSpecialScheme(const std::string& scheme) {
    return scheme == "http" || scheme == "https" || scheme == "ws" || scheme == "wss" || scheme == "ftp" ||
           scheme == "file";
}

}  // namespace

bool UrlPattern::Component::matches(std::string_view input) const {
    return Matcher{parts, input, separator}.from(0, 0);
}

Result<UrlPattern> UrlPattern::compile(const UrlPatternInit& init) {
    UrlPattern pattern;
    struct Slot {
        const std::optional<std::string>& text;
        Component& component;
        char separator;
        Case letterCase;
        const char* name;
    };
    const Slot slots[] = {
        {init.protocol, pattern.protocol_, '\0', Case::Lower, "protocol"},
        {init.hostname, pattern.hostname_, '.', Case::Lower, "hostname"},
        {init.port, pattern.port_, '\0', Case::Keep, "port"},
        {init.pathname, pattern.pathname_, '/', Case::Keep, "pathname"},
        {init.search, pattern.search_, '\0', Case::Keep, "search"},
        {init.hash, pattern.hash_, '\0', Case::Keep, "hash"},
    };
    for (const Slot& slot : slots) {
        slot.component = LEXORA_TRY(compileComponent(slot.text, slot.separator, slot.letterCase, slot.name));
    }
    return pattern;
}

bool UrlPattern::matches(const Url& url) const {
    // The URL's components as the URL standard serialises them: no ":" after
    // the protocol, an empty port when it is the scheme's default, "/" for an
    // empty path of a special scheme, no "?" or "#".
    std::string port;
    // An explicit default port counts as none, so an https URL with port 443 is matched as an
    // empty port, and one with 8443 as "8443".
    if (url.port() && url.port() != defaultPort(url.scheme()))
        port = std::to_string(*url.port());
    std::string_view path = url.path();
    if (path.empty() && isSpecialScheme(url.scheme()))
        path = "/";
    return protocol_.matches(url.scheme()) && hostname_.matches(url.host()) && port_.matches(port) &&
           pathname_.matches(path) && search_.matches(url.query()) && hash_.matches(url.fragment());
}

}  // namespace lexora::bridge
