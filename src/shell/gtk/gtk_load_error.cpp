#include "shell/gtk/gtk_load_error.h"

#include <utility>

namespace lexora::gtk {

platform::LoadErrorKind loadErrorKind(const GError* error) {
    using K = platform::LoadErrorKind;
    if (error == nullptr)
        return K::Other;
    if (error->domain == WEBKIT_NETWORK_ERROR) {
        switch (error->code) {
        case WEBKIT_NETWORK_ERROR_CANCELLED:
            return K::Cancelled;
        case WEBKIT_NETWORK_ERROR_UNKNOWN_PROTOCOL:
            return K::UnsupportedScheme;
        case WEBKIT_NETWORK_ERROR_TRANSPORT:
        case WEBKIT_NETWORK_ERROR_FAILED:
            return K::OtherNetwork;
        default:
            return K::Other;
        }
    }
    if (error->domain == WEBKIT_POLICY_ERROR) {
        if (error->code == WEBKIT_POLICY_ERROR_CANNOT_SHOW_URI)
            return K::UnsupportedScheme;
        return K::PolicyRefused;
    }
    if (error->domain == WEBKIT_DOWNLOAD_ERROR)
        return K::PolicyRefused;
    if (error->domain == G_RESOLVER_ERROR)
        return K::HostNotFound;
    // A peer that hangs up before or during the handshake (the TLS layer
    // calls it "not TLS") broke the connection; every other TLS error is
    // about the connection's security.
    if (error->domain == G_TLS_ERROR)
        return error->code == G_TLS_ERROR_EOF || error->code == G_TLS_ERROR_NOT_TLS ? K::ConnectionReset : K::Tls;
    if (error->domain == G_IO_ERROR) {
        switch (error->code) {
        case G_IO_ERROR_CANCELLED:
            return K::Cancelled;
        case G_IO_ERROR_CONNECTION_REFUSED:
            return K::ConnectionRefused;
        case G_IO_ERROR_HOST_NOT_FOUND:
            return K::HostNotFound;
        case G_IO_ERROR_HOST_UNREACHABLE:
        case G_IO_ERROR_NETWORK_UNREACHABLE:
            return K::NoRoute;
        case G_IO_ERROR_TIMED_OUT:
            return K::TimedOut;
        case G_IO_ERROR_CONNECTION_CLOSED:  // also G_IO_ERROR_BROKEN_PIPE
        case G_IO_ERROR_NOT_CONNECTED:
            return K::ConnectionReset;
        default:
            return K::OtherNetwork;
        }
    }
    return K::Other;
}

// What the engine found wrong with a certificate, in its own words.
std::string tlsErrorText(GTlsCertificateFlags errors) {
    static const std::pair<GTlsCertificateFlags, const char*> texts[] = {
        {G_TLS_CERTIFICATE_UNKNOWN_CA, "the certificate is not signed by a trusted authority"},
        {G_TLS_CERTIFICATE_BAD_IDENTITY, "the certificate does not match the site's name"},
        {G_TLS_CERTIFICATE_NOT_ACTIVATED, "the certificate is not valid yet"},
        {G_TLS_CERTIFICATE_EXPIRED, "the certificate has expired"},
        {G_TLS_CERTIFICATE_REVOKED, "the certificate has been revoked"},
        {G_TLS_CERTIFICATE_INSECURE, "the certificate's algorithm is insecure"},
        {G_TLS_CERTIFICATE_GENERIC_ERROR, "the certificate could not be checked"},
    };
    std::string text;
    for (const auto& [flag, words] : texts) {
        if (errors & flag)
            text += (text.empty() ? "" : "; ") + std::string(words);
    }
    return "TLS failure: " + (text.empty() ? std::string("the connection could not be secured") : text);
}

}  // namespace lexora::gtk
