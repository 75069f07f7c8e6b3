#pragma once
// One instance per website data store. Before the loop runs, the process
// claims the store (platform::Application::claimInstance). When another
// instance holds it, that one is asked to bring its windows forward; this
// process then ends either way and never starts the engine:
// - the other answered: status 0 and no output, as a second launch always
//   ended;
// - it did not answer within RunningInstanceAnswerBound, or cannot be
//   reached: one line on standard error, the same text in an alert, and the
//   start-up failure status once the user has dismissed the alert.

#include <chrono>
#include <optional>

#include "shell/platform/application.h"

namespace lexora {

// How long a second launch waits for the running instance's answer.
inline constexpr std::chrono::milliseconds RunningInstanceAnswerBound{3000};

// What the user is told when this launch cannot run; nothing when it may run
// or has handed over to the running instance.
std::optional<platform::AlertText> secondLaunchAlert(platform::InstanceClaim claim);

// Claims the store; returns the exit status when this process must end
// without running its loop, nothing when it runs.
std::optional<int> settleSecondLaunch(platform::Application& application);

}  // namespace lexora
