#include "bridge/script_template.h"

namespace lexora::bridge {

std::string jsonText(const nlohmann::json& value) {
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
    for (const Placeholder& placeholder : placeholders) {
        const std::string marker = placeholder.marker();
        std::string out;
        out.reserve(text.size() + placeholder.text.size());
        std::size_t from = 0;
        for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, from)) {
            out.append(text, from, at - from);
            out += placeholder.text;
            from = at + marker.size();
        }
        out.append(text, from, std::string::npos);
        text = std::move(out);
    }
    return text;
}

}  // namespace lexora::bridge
