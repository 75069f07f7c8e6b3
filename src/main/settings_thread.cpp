/*
 * Runs the settings builder on a POSIX thread and turns the result into one of three outcomes. A
 * job record on the caller's stack carries the builder and the asset table in and the result out,
 * which works because the caller joins the thread before it returns.
 */
#include "main/settings_thread.h"

#include <cstdio>
#include <cstring>
#include <optional>

#include "base/thread_name.h"

namespace lexora {
namespace {

struct ThreadJob {
    const SettingsBuilder* builder;
    settings::AssetTable assets;
    // Empty until the builder has returned.
    std::optional<Result<settings::SettingsBundle>> result;
};

void* settingsThreadMain(void* argument) {
    auto* job = static_cast<ThreadJob*>(argument);
    // The system may keep the name cut short; the full name is used in reports.
    nameCurrentThread(SettingsThreadName);

    job->result.emplace((*job->builder)(std::move(job->assets)));
    if (!job->result->ok())
        std::fprintf(stderr, "thread '%s' failed while building the settings: %s\n", SettingsThreadName,
                     job->result->error().message.c_str());
    return nullptr;
}

std::string osError(int code) {
    return std::string(std::strerror(code)) + " (os error " + std::to_string(code) + ")";
}

}  // namespace

SettingsThreadOutcome buildSettingsOnThread(settings::AssetTable assets, const SettingsBuilder& builder,
                                            ThreadCreator createThread) {
    const std::string failurePrefix = "unable to create thread with 8MiB stack: ";
    ThreadJob job{&builder, std::move(assets), std::nullopt};

    pthread_attr_t attributes;
    if (int error = pthread_attr_init(&attributes); error != 0)
        return ThreadStartFailure{failurePrefix + osError(error)};
    int error = pthread_attr_setstacksize(&attributes, SettingsThreadStackSize);
    pthread_t thread{};
    // The pthread calls return their error code instead of setting errno. A failed stack size
    // skips the creation and is reported as the same kind of failure.
    if (error == 0)
        error = createThread(&thread, &attributes, settingsThreadMain, &job);
    // The attributes matter only during creation, so they are released here, before the error
    // check, on both paths.
    pthread_attr_destroy(&attributes);
    if (error != 0)
        return ThreadStartFailure{failurePrefix + osError(error)};

    // Nothing of the record is touched until the join has returned.
    pthread_join(thread, nullptr);
    if (!job.result || !job.result->ok())
        return SettingsBuildFailure{};
    return std::move(*job.result).value();
}

}  // namespace lexora
