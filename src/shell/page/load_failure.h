#pragma once
// Which main-frame load failures the application answers with a page of its
// own, and the words that page uses for each, in terms a student
// understands.

#include <string>

#include "shell/platform/web_view.h"

namespace lexora::shell {

// True for the failures of reaching the site (no route, DNS, refused or
// reset connection, TLS, timeout); false for loads the user or the page
// cancelled, schemes the engine cannot show and refused downloads.
bool isNetworkFailure(platform::LoadErrorKind kind);

struct FailureWords {
    std::string heading;
    std::string explanation;
};

// Whether the address that failed is on the LMS site (the words say "the
// LMS site") or elsewhere (a link the user followed; they say "the site").
enum class Destination { LmsSite, OtherSite };

// The heading and the plain sentence for a network failure.
FailureWords failureWords(platform::LoadErrorKind kind, Destination destination);

}  // namespace lexora::shell
