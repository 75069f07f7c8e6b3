#pragma once
// Rendering of the bridge's script templates.
//
// A template holds placeholders of two kinds: `__TEMPLATE_<name>__` is
// replaced by the JSON text of a value, `__RAW_<name>__` by script text as it
// is. Placeholders are replaced one after another in the order given, each by
// plain substitution of every occurrence.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace lexora::bridge {

struct Placeholder {
    enum class Kind { Json, Raw };
    Kind kind;
    std::string name;
    // For Kind::Json the JSON text of the value; for Kind::Raw the script text.
    std::string text;

    static Placeholder json(std::string name, const nlohmann::json& value);
    static Placeholder raw(std::string name, std::string text);

    // "__TEMPLATE_<name>__" or "__RAW_<name>__".
    std::string marker() const;
};

std::string renderTemplate(std::string_view templateText, const std::vector<Placeholder>& placeholders);

// The JSON text of a value as it is written into a script (UTF-8 kept,
// invalid UTF-8 replaced).
std::string jsonText(const nlohmann::json& value);

}  // namespace lexora::bridge
