#include "shell/cocoa/cocoa_load_failure.h"

#include <map>

#include "shell/cocoa/cocoa_strings.h"

namespace lexora::cocoa {

namespace {

using Kind = platform::LoadErrorKind;

// The engine's own error domain for loads it refuses (WebKitErrorDomain):
// 100 cannot show the content type, 101 cannot show the URL, 102 the load
// was interrupted by a policy decision.
NSString* const EngineErrorDomain = @"WebKitErrorDomain";

Kind urlErrorKind(NSInteger code) {
    static const std::map<NSInteger, Kind> kinds{
        {NSURLErrorCancelled, Kind::Cancelled},
        {NSURLErrorUnsupportedURL, Kind::UnsupportedScheme},
        {NSURLErrorCannotFindHost, Kind::HostNotFound},
        {NSURLErrorDNSLookupFailed, Kind::HostNotFound},
        {NSURLErrorCannotConnectToHost, Kind::ConnectionRefused},
        {NSURLErrorNetworkConnectionLost, Kind::ConnectionReset},
        {NSURLErrorNotConnectedToInternet, Kind::NoRoute},
        {NSURLErrorTimedOut, Kind::TimedOut},
        {NSURLErrorSecureConnectionFailed, Kind::Tls},
        {NSURLErrorServerCertificateHasBadDate, Kind::Tls},
        {NSURLErrorServerCertificateUntrusted, Kind::Tls},
        {NSURLErrorServerCertificateHasUnknownRoot, Kind::Tls},
        {NSURLErrorServerCertificateNotYetValid, Kind::Tls},
        {NSURLErrorClientCertificateRejected, Kind::Tls},
    };
    auto found = kinds.find(code);
    return found == kinds.end() ? Kind::OtherNetwork : found->second;
}

Kind kindOf(NSError* error) {
    if ([error.domain isEqualToString:NSURLErrorDomain])
        return urlErrorKind(error.code);
    if ([error.domain isEqualToString:EngineErrorDomain]) {
        if (error.code == 101)
            return Kind::UnsupportedScheme;
        if (error.code == 100 || error.code == 102)
            return Kind::PolicyRefused;
    }
    return Kind::Other;
}

}  // namespace

platform::LoadFailure loadFailureOf(NSError* error, NSURL* fallbackUrl, bool beforeCommit) {
    platform::LoadFailure failure;
    NSURL* failing = error.userInfo[NSURLErrorFailingURLErrorKey];
    NSString* failingText = error.userInfo[NSURLErrorFailingURLStringErrorKey];
    failure.url = failing ? absoluteString(failing) : failingText ? toStdString(failingText) : absoluteString(fallbackUrl);
    failure.kind = kindOf(error);
    failure.engineText = toStdString(error.localizedDescription);
    failure.beforeCommit = beforeCommit;
    return failure;
}

}  // namespace lexora::cocoa
