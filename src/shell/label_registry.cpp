/*
 * Checks window labels and keeps the tables from labels to windows and web views. The label check
 * first makes sure of valid UTF-8, then decodes one code point at a time and tests it against the
 * allowed set; the add methods do not run it themselves. Each registry method takes the one mutex
 * for its whole body, so a method must not call another one of the registry while holding it.
 * Lookups return copies, except webView(), which hands out a raw pointer to an object the registry
 * does not own.
 */
#include "shell/label_registry.h"

#include <clocale>
#include <cwctype>
#include <locale.h>

#include "base/url.h"

namespace lexora::shell {
namespace {

// Decodes one UTF-8 sequence starting at text[i] (the text is valid UTF-8).
char32_t decodeAt(std::string_view text, std::size_t& i) {
    // The step through unsigned char matters where char is signed: 0xC3 would otherwise widen to
    // 0xFFFFFFC3 and fail the range tests below.
    const auto byte = [&](std::size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(text[k])); };
    const char32_t first = byte(i);
    if (first < 0x80) {
        i += 1;
        return first;
    }
    if (first < 0xE0) {
        // The lead byte gives the high bits and each following byte six more: C3 A9 is (0x03 << 6)
        // | 0x29, which is U+00E9.
        const char32_t c = ((first & 0x1F) << 6) | (byte(i + 1) & 0x3F);
        i += 2;
        return c;
    }
    if (first < 0xF0) {
        // The same with three bytes: E2 82 AC gives 0x2000 | 0x80 | 0x2C, which is U+20AC.
        const char32_t c = ((first & 0x0F) << 12) | ((byte(i + 1) & 0x3F) << 6) | (byte(i + 2) & 0x3F);
        i += 3;
        return c;
    }
    const char32_t c = ((first & 0x07) << 18) | ((byte(i + 1) & 0x3F) << 12) | ((byte(i + 2) & 0x3F) << 6) |
                       (byte(i + 3) & 0x3F);
    i += 4;
    return c;
}

// A UTF-8 character-class locale, independent of the process's own locale;
// null when the system has none (then only ASCII letters and digits pass).
locale_t unicodeLocale() {
    // Built once, on first use, and kept for the life of the process; initialisation of a local
    // static is thread-safe. The names are tried in order because systems differ in which they
    // offer.
    static const locale_t locale = [] {
        for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8", "UTF-8"}) {
            if (locale_t found = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(0)))
                return found;
        }
        return static_cast<locale_t>(0);
    }();
    return locale;
}

bool isUnicodeAlphanumeric(char32_t c) {
    // ASCII is decided without the locale, so these labels get the same answer on every system.
    if (c < 0x80)
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const locale_t locale = unicodeLocale();
    // The second test refuses code points that wchar_t cannot hold, before the cast could change
    // them.
    if (locale == static_cast<locale_t>(0) || c > static_cast<char32_t>(WCHAR_MAX))
        return false;
    return iswalnum_l(static_cast<wint_t>(c), locale) != 0;
}

}  // namespace

Result<void> checkWindowLabel(std::string_view label) {
    static constexpr const char* message =
        "Window labels must only include alphanumeric characters, `-`, `/`, `:` and `_`.";
    // Must come before the loop: decodeAt reads the following bytes without a bounds check and
    // relies on complete sequences.
    if (!isValidUtf8(label))
        return makeError(message);
    // There is no increment here because decodeAt moves i past the whole sequence.
    for (std::size_t i = 0; i < label.size();) {
        const char32_t c = decodeAt(label, i);
        if (c == '-' || c == '/' || c == ':' || c == '_' || isUnicodeAlphanumeric(c))
            continue;
        return makeError(message);
    }
    return success();
}

Result<void> LabelRegistry::addWindow(const std::string& label, WindowId id) {
    std::lock_guard lock(mutex_);
    // emplace tests and inserts in one step under the lock, so of two threads adding the same
    // label only one succeeds; the first entry stays untouched.
    if (!windows_.emplace(label, id).second)
        return makeError("a window with label `" + label + "` already exists");
    return success();
}

Result<void> LabelRegistry::addWebView(const std::string& label, const std::string& windowLabel, WebViewHost& host) {
    std::lock_guard lock(mutex_);
    // The window label is stored as given, without a lookup in windows_. The host is kept by
    // address and must outlive its entry.
    if (!webViews_.emplace(label, WebViewEntry{windowLabel, &host}).second)
        return makeError("a webview with label `" + label + "` already exists");
    return success();
}

void LabelRegistry::removeWindow(const std::string& label) {
    std::lock_guard lock(mutex_);
    windows_.erase(label);
    // Done under the same lock as the erase above, so no thread sees the window gone while its web
    // views are still listed. This is the only way web view entries leave the registry.
    std::erase_if(webViews_, [&](const auto& entry) { return entry.second.windowLabel == label; });
}

bool LabelRegistry::hasWindow(const std::string& label) const {
    std::lock_guard lock(mutex_);
    return windows_.contains(label);
}

bool LabelRegistry::hasWebView(const std::string& label) const {
    std::lock_guard lock(mutex_);
    return webViews_.contains(label);
}

std::optional<WindowId> LabelRegistry::window(const std::string& label) const {
    std::lock_guard lock(mutex_);
    const auto found = windows_.find(label);
    if (found == windows_.end())
        return std::nullopt;
    return found->second;
}

std::optional<std::string> LabelRegistry::windowOfWebView(const std::string& webViewLabel) const {
    std::lock_guard lock(mutex_);
    const auto found = webViews_.find(webViewLabel);
    if (found == webViews_.end())
        return std::nullopt;
    return found->second.windowLabel;
}

WebViewHost* LabelRegistry::webView(const std::string& label) const {
    std::lock_guard lock(mutex_);
    const auto found = webViews_.find(label);
    // The lock covers the lookup, not the object: it is released on return, so the pointer's
    // validity rests on the main-thread rule.
    return found == webViews_.end() ? nullptr : found->second.host;
}

// A snapshot in the map's order, sorted by label rather than by creation; it may be out of date
// once the lock is released.
std::vector<std::string> LabelRegistry::windowLabels() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> labels;
    for (const auto& [label, id] : windows_)
        labels.push_back(label);
    return labels;
}

std::vector<std::string> LabelRegistry::webViewLabels() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> labels;
    for (const auto& [label, entry] : webViews_)
        labels.push_back(label);
    return labels;
}

std::vector<std::string> LabelRegistry::webViewsOfWindow(const std::string& windowLabel) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> labels;
    // Entries are keyed by web view label, so finding those of one window takes a full scan. An
    // unknown window gives an empty list.
    for (const auto& [label, entry] : webViews_) {
        if (entry.windowLabel == windowLabel)
            labels.push_back(label);
    }
    return labels;
}

}  // namespace lexora::shell
