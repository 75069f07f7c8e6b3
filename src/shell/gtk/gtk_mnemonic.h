#pragma once
// A menu title in GTK's mnemonic syntax.

#include <cstddef>
#include <string>
#include <string_view>

namespace lexora::gtk {

// The core marks a mnemonic with "&" ("&&" is an ampersand); GTK with "_"
// ("__" is an underscore).
inline std::string gtkMnemonic(std::string_view text) {
    std::string converted;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '_') {
            converted += "__";
        } else if (text[i] != '&') {
            converted += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '&') {
            converted += '&';
            ++i;
        } else {
            converted += '_';
        }
    }
    return converted;
}

}  // namespace lexora::gtk
