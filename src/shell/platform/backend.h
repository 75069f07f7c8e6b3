#pragma once
// The backend the executable was built with. Each backend library defines
// this once; the executable links exactly one backend.

#include <memory>

#include "shell/platform/application.h"

namespace lexora::platform {

// Creates the process's native application object on the main thread.
Result<std::unique_ptr<Application>> createApplication(int argc, char** argv);

}  // namespace lexora::platform
