#pragma once
// Builds the settings record on a dedicated thread with an 8 MiB stack and
// waits for it.

#include <pthread.h>

#include <cstddef>
#include <functional>
#include <string>
#include <variant>

#include "base/result.h"
#include "settings/settings_bundle.h"

namespace lexora {

inline constexpr const char* SettingsThreadName = "generated veska context creation";
inline constexpr std::size_t SettingsThreadStackSize = 8 * 1024 * 1024;

using SettingsBuilder = std::function<Result<settings::SettingsBundle>(settings::AssetTable)>;
// pthread_create's shape, so that a test can make thread creation fail.
using ThreadCreator = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

// The thread could not be created.
struct ThreadStartFailure {
    std::string message;  // "unable to create thread with 8MiB stack: " + the OS error
};
// The builder failed on the settings thread (which has reported it already).
struct SettingsBuildFailure {};

using SettingsThreadOutcome = std::variant<settings::SettingsBundle, ThreadStartFailure, SettingsBuildFailure>;

// Starts the thread, hands it the asset table, joins it and returns what it
// built. A builder failure is reported on standard error by the settings
// thread itself before it ends.
SettingsThreadOutcome buildSettingsOnThread(settings::AssetTable assets, const SettingsBuilder& builder,
                                            ThreadCreator createThread = pthread_create);

}  // namespace lexora
