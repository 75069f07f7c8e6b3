#pragma once
// The engine's load errors in the core's words: the kind of a failed load
// and the text of a certificate the engine refused.

#include <string>

#include <webkit2/webkit2.h>

#include "shell/platform/web_view.h"

namespace lexora::gtk {

// The engine's error (a GLib I/O, resolver or TLS error, or one of its own)
// as the core's kinds; Other for none.
platform::LoadErrorKind loadErrorKind(const GError* error);

// What the engine found wrong with a certificate, in its own words.
std::string tlsErrorText(GTlsCertificateFlags errors);

}  // namespace lexora::gtk
