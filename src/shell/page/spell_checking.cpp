#include "shell/page/spell_checking.h"

#include <algorithm>

namespace lexora::shell {
namespace {

// The language and territory of a locale name: the codeset (".UTF-8") and
// modifier ("@euro") go, a hyphen becomes an underscore.
std::string languageOf(const std::string& name) {
    std::string language = name.substr(0, name.find_first_of(".@"));
    std::replace(language.begin(), language.end(), '-', '_');
    return language;
}

}  // namespace

std::vector<std::string> spellCheckingLanguages(const std::vector<std::string>& preferredLanguages) {
    std::vector<std::string> languages;
    for (const std::string& name : preferredLanguages) {
        std::string language = languageOf(name);
        if (language.empty() || language == "C" || language == "POSIX")
            continue;
        if (std::find(languages.begin(), languages.end(), language) == languages.end())
            languages.push_back(std::move(language));
    }
    if (languages.empty())
        languages.emplace_back("en_US");
    return languages;
}

}  // namespace lexora::shell
