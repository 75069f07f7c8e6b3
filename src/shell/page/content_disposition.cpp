#include "shell/page/content_disposition.h"

#include <cctype>

#include "base/ascii.h"

namespace lexora::shell {
namespace {

bool isTokenChar(char c) {
    if (std::isalnum(static_cast<unsigned char>(c)) != 0)
        return true;
    switch (c) {
    case '!': case '#': case '$': case '%': case '&': case '\'': case '*': case '+':
    case '-': case '.': case '^': case '_': case '`': case '|': case '~':
        return true;
    default:
        return false;
    }
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// One field value: its type, up to the first ";".
bool fieldIsAttachment(std::string_view field) {
    const std::string_view type = trimmed(field.substr(0, field.find(';')));
    if (type.empty() || equalsIgnoringAsciiCase(type, "inline"))
        return false;
    for (const char c : type) {
        if (!isTokenChar(c))
            return false;
    }
    return true;
}

}  // namespace

bool isAttachmentDisposition(std::string_view value) {
    // Split at commas outside quoted strings (a quoted file name may hold one).
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (quoted && c == '\\') {
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            if (fieldIsAttachment(value.substr(start, i - start)))
                return true;
            start = i + 1;
        }
    }
    return fieldIsAttachment(value.substr(start));
}

}  // namespace lexora::shell
