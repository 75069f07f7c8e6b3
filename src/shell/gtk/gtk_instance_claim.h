#pragma once
// One instance per website data store, on Linux. The first process on a
// store holds an advisory lock (flock) on the store's data directory itself:
// no file of the application's own is written, the lock is not inherited by
// the engine's processes, and the kernel drops it when the process ends,
// however it ends. A later launch on the same store finds the lock held and
// asks the holder, over the session bus, for its present action (the
// GApplication action interface at the application id's object path),
// waiting a bounded time for the answer: a stopped or stuck instance never
// answers, and the later launch must not wait for the bus's own 25 s.

#include <chrono>
#include <string>

#include <glib.h>

#include "shell/platform/application.h"

namespace lexora::gtk {

// The lock on one store's directory, held while the object lives.
class InstanceLock {
public:
    enum class Outcome {
        Taken,           // this process holds the store now
        HeldElsewhere,   // another process holds it
        Unavailable,     // the directory cannot be made or locked here
    };
    // Makes the directory when it is missing (as the engine would, with the
    // same private mode) and tries the lock without waiting.
    static Outcome take(const std::string& directory, InstanceLock& lock);

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Asks the instance that owns the application id on the session bus to run
// its present action with the launch's timestamp (and the launcher's
// startup id, when there is one), and waits at most `within`. A name that
// has no owner yet (the holder is still starting) is asked again until the
// time is up. Unreachable when there is no session bus, or when the name
// never had an owner within the time (the holder runs without a bus).
platform::InstanceClaim askRunningInstance(guint32 timestamp, const char* startupId,
                                           std::chrono::milliseconds within);

}  // namespace lexora::gtk
