// Process entry: runs the start-up sequence with the backend this executable
// was built with, and returns its exit status.

#include "main/startup.h"
#include "shell/platform/backend.h"

int main(int argc, char** argv) {
    return lexora::runApplication(argc, argv, lexora::productionDependencies(lexora::platform::createApplication));
}
