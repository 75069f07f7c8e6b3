/*
 * Turns templates into script text by swapping markers for placeholder texts, and writes JSON
 * values as text. A JSON placeholder is serialised once, when it is made, so rendering treats both
 * kinds as ready text and differs only in the marker it looks for.
 */
#include "bridge/script_template.h"

#include <algorithm>

namespace lexora::bridge {

std::string jsonText(const nlohmann::json& value) {
    // Most replies are short plain messages: quote them directly; everything
    // else goes through the JSON writer (same text, only slower).
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        // Printable ASCII without a quote or backslash needs no escape in JSON. An empty string
        // passes too and gives two quotes.
        const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\';
        });
        if (plain) {
            std::string quoted;
            quoted.reserve(text.size() + 2);
            quoted += '"';
            quoted += text;
            quoted += '"';
            return quoted;
        }
    }
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

Placeholder Placeholder::json(std::string name, const nlohmann::json& value) {
    return {Kind::Json, std::move(name), jsonText(value)};
}

Placeholder Placeholder::raw(std::string name, std::string text) {
    return {Kind::Raw, std::move(name), std::move(text)};
}

std::string Placeholder::marker() const {
    return (kind == Kind::Json ? "__TEMPLATE_" : "__RAW_") + name + "__";
}

std::string renderTemplate(std::string_view templateText, const std::vector<Placeholder>& placeholders) {
    std::string text(templateText);
    // Each pass scans the result of the one before, so a marker inside an inserted text is
    // replaced if its placeholder comes later in the list.
    for (const Placeholder& placeholder : placeholders) {
        const std::string marker = placeholder.marker();
        std::string out;
        out.reserve(text.size() + placeholder.text.size());
        std::size_t from = 0;
        for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, from)) {
            out.append(text, from, at - from);
            out += placeholder.text;
            // The search goes on behind the marker in the old text, so a text holding its own
            // marker cannot loop.
            from = at + marker.size();
        }
        out.append(text, from, std::string::npos);
        text = std::move(out);
    }
    return text;
}

}  // namespace lexora::bridge
