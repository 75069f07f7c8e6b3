#include "main/second_launch.h"

#include <string>

#include "base/product_identity.h"
#include "main/fatal_report.h"

namespace lexora {

using platform::InstanceClaim;

std::optional<platform::AlertText> secondLaunchAlert(InstanceClaim claim) {
    const std::string name = product::name;
    switch (claim) {
    case InstanceClaim::Claimed:
    case InstanceClaim::OtherAnswered:
        return std::nullopt;
    case InstanceClaim::OtherNotAnswering:
        return platform::AlertText{name + " is already running, but it is not responding.",
                                   "Wait until its window responds again, or end it, then start " + name + " again."};
    case InstanceClaim::OtherUnreachable:
        return platform::AlertText{name + " is already running.",
                                   "Only one " + name + " can use its website data at a time. Switch to the window "
                                   "that is open, or quit it, then start " + name + " again."};
    }
    return std::nullopt;
}

std::optional<int> settleSecondLaunch(platform::Application& application) {
    const InstanceClaim claim = application.claimInstance(RunningInstanceAnswerBound);
    if (claim == InstanceClaim::Claimed)
        return std::nullopt;
    const auto alert = secondLaunchAlert(claim);
    if (!alert)
        return 0;
    // The line first: a launch from a terminal or a script learns it at once,
    // whether or not anyone dismisses the alert.
    reportStartupFailure(alert->message);
    application.runAlert(*alert);
    return StartupFailureStatus;
}

}  // namespace lexora
