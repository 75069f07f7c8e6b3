// A launch that finds another instance on the website data store ends
// before its loop runs, with no window and no engine: quietly with status 0
// when the other answered, with a line on standard error, an alert and
// status 101 when it did not or cannot be reached.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

#include "base/product_identity.h"
#include "main/second_launch.h"
#include "main/startup.h"
#include "shell/headless/headless_application.h"

namespace lexora {
namespace {

using platform::InstanceClaim;

struct Launch {
    int status = -1;
    std::string standardError;
    headless::HeadlessApplication* platform = nullptr;
    std::unique_ptr<ApplicationObject> application;
};

// Builds the application on the headless backend with the given claim and
// runs it; a launch that runs its loop quits at once.
Launch launchWith(InstanceClaim claim) {
    Launch launch;
    auto dependencies = productionDependencies([&](int, char**) -> Result<std::unique_ptr<platform::Application>> {
        auto application = std::make_unique<headless::HeadlessApplication>();
        application->instanceClaim = claim;
        launch.platform = application.get();
        return std::unique_ptr<platform::Application>(std::move(application));
    });
    char program[] = "ovrel-lexora-desktop";
    char* argv[] = {program, nullptr};
    auto built = buildApplication(1, argv, dependencies);
    launch.application = std::move(std::get<std::unique_ptr<ApplicationObject>>(built));
    headless::HeadlessApplication* user = launch.platform;
    user->inject([user] { user->pressCommandQ(); });
    testing::internal::CaptureStderr();
    launch.status = runApplication(*launch.application);
    launch.standardError = testing::internal::GetCapturedStderr();
    return launch;
}

TEST(SecondLaunch, EachClaimEndsOrRunsAsItSays) {
    const std::string name = product::name;
    struct Case {
        InstanceClaim claim;
        int status;
        std::optional<std::string> message;  // on standard error and in the alert
        int windows;
    };
    const Case cases[] = {
        {InstanceClaim::Claimed, 0, std::nullopt, 1},
        {InstanceClaim::OtherAnswered, 0, std::nullopt, 0},
        {InstanceClaim::OtherNotAnswering, 101, name + " is already running, but it is not responding.", 0},
        {InstanceClaim::OtherUnreachable, 101, name + " is already running.", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.claim));
        Launch launch = launchWith(c.claim);
        EXPECT_EQ(launch.status, c.status);
        // The claim is made once, with the bound on the wait.
        EXPECT_EQ(launch.platform->instanceClaims, std::vector<std::chrono::milliseconds>{RunningInstanceAnswerBound});
        EXPECT_EQ(launch.platform->windowsCreated, c.windows);
        if (!c.message) {
            EXPECT_EQ(launch.standardError, "");
            EXPECT_TRUE(launch.platform->alerts.empty());
            continue;
        }
        EXPECT_EQ(launch.standardError, *c.message + "\n");
        ASSERT_EQ(launch.platform->alerts.size(), 1u);
        EXPECT_EQ(launch.platform->alerts[0].message, *c.message);
        EXPECT_NE(launch.platform->alerts[0].detail.find("start " + name + " again"), std::string::npos)
            << launch.platform->alerts[0].detail;
    }
}

TEST(SecondLaunch, TheBoundIsAFewSeconds) {
    EXPECT_GE(RunningInstanceAnswerBound, std::chrono::seconds(1));
    EXPECT_LE(RunningInstanceAnswerBound, std::chrono::seconds(5));
}

}  // namespace
}  // namespace lexora
