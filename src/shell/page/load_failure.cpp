#include "shell/page/load_failure.h"

#include <map>
#include <utility>

namespace lexora::shell {

using K = platform::LoadErrorKind;

bool isNetworkFailure(K kind) {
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

namespace {

// The words with {the site} and {The site} naming the LMS site, or any site.
std::string named(std::string_view text, Destination destination) {
    const bool lms = destination == Destination::LmsSite;
    std::string out(text);
    for (const auto& [slot, name] : {std::pair{std::string_view("{the site}"), lms ? "the LMS site" : "the site"},
                                     std::pair{std::string_view("{The site}"), lms ? "The LMS site" : "The site"}}) {
        for (std::size_t at = out.find(slot); at != std::string::npos; at = out.find(slot, at))
            out.replace(at, slot.size(), name);
    }
    return out;
}

struct Texts {
    std::string_view heading;
    std::string_view explanation;
};

}  // namespace

FailureWords failureWords(K kind, Destination destination) {
    static const std::map<K, Texts> words{
        {K::HostNotFound,
         {"Can't find {the site}",
          "Your computer could not look up {the site}'s address. This usually means it is not connected to the "
          "internet right now."}},
        {K::NoRoute,
         {"No internet connection",
          "Your computer has no way to {the site} at the moment. Check that Wi-Fi or the network cable is "
          "connected."}},
        {K::ConnectionRefused,
         {"{The site} is not answering",
          "{The site}'s server turned the connection down. It may be restarting or down for maintenance."}},
        {K::ConnectionReset,
         {"The connection was interrupted", "The connection to {the site} broke off while the page was loading."}},
        {K::TimedOut,
         {"{The site} is taking too long",
          "{The site} did not answer in time. The network may be slow, or the site busy."}},
        {K::Tls,
         {"The connection is not secure",
          "{The site}'s identity could not be confirmed, so the connection was stopped to protect your account "
          "and your work. A public Wi-Fi that wants you to sign in first can cause this; if it keeps happening, "
          "tell your school's IT help desk."}},
        {K::OtherNetwork,
         {"Can't reach {the site}", "Something went wrong on the way to {the site}."}},
    };
    const auto found = words.find(kind);
    const Texts& texts = found != words.end() ? found->second : words.at(K::OtherNetwork);
    return FailureWords{named(texts.heading, destination), named(texts.explanation, destination)};
}

}  // namespace lexora::shell
