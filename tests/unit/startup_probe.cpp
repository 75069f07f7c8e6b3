// Runs the real start-up sequence in its own process, on the headless
// backend, with one dependency made to fail, so that tests can check the
// exit status and what reached standard error.
//
//   startup_probe MODE [ARGUMENT...]
//
// MODE is one of: normal, entropy, thread, settings, application, window,
// webview. The remaining arguments are the process arguments start-up
// stores. Apart from the failing step everything is real; the headless
// user presses Command+Q once launching has finished.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "main/startup.h"
#include "settings/settings_builder.h"
#include "shell/headless/headless_application.h"

using namespace lexora;

namespace {

int failingThreadCreator(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*) { return EAGAIN; }

std::optional<std::string> failWindow;
std::optional<std::string> failWebView;

// A headless application whose user quits as soon as launching has finished.
Result<std::unique_ptr<platform::Application>> quittingApplication(int, char**) {
    auto application = std::make_unique<headless::HeadlessApplication>();
    application->failNextWindow = failWindow;
    application->failNextWebView = failWebView;
    headless::HeadlessApplication* user = application.get();
    application->inject([user] { user->pressCommandQ(); });
    return std::unique_ptr<platform::Application>(std::move(application));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup_probe MODE [ARGUMENT...]\n");
        return 2;
    }
    const std::string mode = argv[1];
    StartupDependencies dependencies = productionDependencies(quittingApplication);
    if (mode == "entropy") {
        dependencies.entropy = [](void*, std::size_t) -> Result<void> {
            return makeError("failed to read from the entropy source: Function not implemented (os error 38)");
        };
    } else if (mode == "thread") {
        dependencies.createThread = failingThreadCreator;
    } else if (mode == "settings") {
        dependencies.buildSettings = [](settings::AssetTable assets) {
            return settings::buildSettings(std::move(assets), settings::CompiledInTexts{"not a url", "2.0.1"});
        };
    } else if (mode == "application") {
        dependencies.createApplication = [](int, char**) -> Result<std::unique_ptr<platform::Application>> {
            return makeError("cannot open display");
        };
    } else if (mode == "window") {
        failWindow = "failed to create window";
    } else if (mode == "webview") {
        failWebView = "the engine refused";
    } else if (mode != "normal") {
        std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
        return 2;
    }
    // The stored arguments are the program name and what follows the mode.
    std::vector<char*> arguments{argv[0]};
    arguments.insert(arguments.end(), argv + 2, argv + argc);
    return runApplication(static_cast<int>(arguments.size()), arguments.data(), dependencies);
}
