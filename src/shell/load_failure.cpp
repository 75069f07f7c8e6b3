#include "shell/load_failure.h"

#include <map>

namespace lexora::shell {

using K = platform::LoadErrorKind;

bool isNetworkFailure(K kind) {
    // There is no default label, so compilers can warn when a new kind is not sorted here; the
    // return after the switch covers values outside the enum.
    switch (kind) {
    case K::HostNotFound:
    case K::ConnectionRefused:
    case K::ConnectionReset:
    case K::NoRoute:
    case K::TimedOut:
    case K::Tls:
    case K::OtherNetwork:
        return true;
    case K::Cancelled:
    case K::UnsupportedScheme:
    case K::PolicyRefused:
    case K::Other:
        return false;
    }
    return false;
}

FailureWords failureWords(K kind) {
    static const std::map<K, FailureWords> words{
        {K::HostNotFound,
         {"Can't find the LMS site",
          "Your computer could not look up the LMS site's address. This usually means it is not connected to the "
          "internet right now."}},
        {K::NoRoute,
         {"No internet connection",
          "Your computer has no way to the LMS site at the moment. Check that Wi-Fi or the network cable is "
          "connected."}},
        {K::ConnectionRefused,
         {"The LMS site is not answering",
          "The LMS site's server turned the connection down. It may be restarting or down for maintenance."}},
        {K::ConnectionReset,
         {"The connection was interrupted", "The connection to the LMS site broke off while the page was loading."}},
        {K::TimedOut,
         {"The LMS site is taking too long",
          "The LMS site did not answer in time. The network may be slow, or the site busy."}},
        {K::Tls,
         {"The connection is not secure",
          "The LMS site's identity could not be confirmed, so the connection was stopped to protect your account "
          "and your work. A public Wi-Fi that wants you to sign in first can cause this; if it keeps happening, "
          "tell your school's IT help desk."}},
        {K::OtherNetwork,
         {"Can't reach the LMS site", "Something went wrong on the way to the LMS site."}},
    };
    const auto found = words.find(kind);
    return found != words.end() ? found->second : words.at(K::OtherNetwork);
}

}  // namespace lexora::shell
