#pragma once
// The languages text fields are spell-checked in: the user's, from the locale.

#include <string>
#include <vector>

namespace lexora::shell {

// The user's preferred languages as locale names ("de_DE.UTF-8@euro",
// "en-GB", "fr") become "de_DE", "en_GB", "fr", in order and without
// repeats; "C" and "POSIX" (no language chosen) are left out. With none
// left, "en_US".
std::vector<std::string> spellCheckingLanguages(const std::vector<std::string>& preferredLanguages);

}  // namespace lexora::shell
