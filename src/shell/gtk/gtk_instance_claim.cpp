#include "shell/gtk/gtk_instance_claim.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include <gio/gio.h>
#include <glib/gstdio.h>

#include "base/product_identity.h"
#include "shell/gtk/gobject_ref.h"

namespace lexora::gtk {

namespace {

// The application action interface GApplication exports, and the action a
// second launch asks for.
constexpr const char* ActionsInterface = "org.gtk.Actions";
constexpr const char* PresentAction = "present";
// A name without an owner is asked again this often until the time is up.
constexpr guint RetryMicroseconds = 50'000;

// GApplication's object path for an application id: "/" + the id with its
// dots as slashes and its dashes as underscores.
std::string applicationObjectPath() {
    std::string path = std::string("/") + product::identifier;
    for (char& c : path) {
        if (c == '.')
            c = '/';
        else if (c == '-')
            c = '_';
    }
    return path;
}

GVariant* presentParameters(guint32 timestamp, const char* startupId) {
    GVariantBuilder arguments;
    g_variant_builder_init(&arguments, G_VARIANT_TYPE("av"));
    g_variant_builder_add(&arguments, "v", g_variant_new_uint32(timestamp));
    // The startup id, as GApplication passes it, ends the launcher's startup
    // notification in the running instance.
    GVariantBuilder platformData;
    g_variant_builder_init(&platformData, G_VARIANT_TYPE_VARDICT);
    if (startupId)
        g_variant_builder_add(&platformData, "{sv}", "desktop-startup-id", g_variant_new_string(startupId));
    return g_variant_new("(sava{sv})", PresentAction, &arguments, &platformData);
}

bool nameHasNoOwner(const GError* error) {
    return g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER) ||
           g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN);
}

}  // namespace

InstanceLock::Outcome InstanceLock::take(const std::string& directory, InstanceLock& lock) {
    if (g_mkdir_with_parents(directory.c_str(), 0700) != 0)
        return Outcome::Unavailable;
    // Close-on-exec: a child process (the engine's, a desktop handler) must
    // never carry the lock past this process's end.
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return Outcome::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        return error == EWOULDBLOCK ? Outcome::HeldElsewhere : Outcome::Unavailable;
    }
    lock.fd_ = fd;
    return Outcome::Taken;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

platform::InstanceClaim askRunningInstance(guint32 timestamp, const char* startupId,
                                           std::chrono::milliseconds within) {
    const gint64 deadline = g_get_monotonic_time() + gint64(within.count()) * 1000;
    GErrorHolder busError;
    auto bus = GRef<GDBusConnection>::adopt(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, busError.out()));
    if (!bus)
        return platform::InstanceClaim::OtherUnreachable;
    const std::string path = applicationObjectPath();
    for (;;) {
        // Only a name that never had an owner is asked again: the holder
        // runs without this bus.
        const gint64 left = deadline - g_get_monotonic_time();
        if (left <= 0)
            return platform::InstanceClaim::OtherUnreachable;
        GErrorHolder error;
        GVariant* reply = g_dbus_connection_call_sync(
            bus.get(), product::identifier, path.c_str(), ActionsInterface, "Activate",
            presentParameters(timestamp, startupId), nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START,
            int(std::max<gint64>(1, left / 1000)), nullptr, error.out());
        if (reply) {
            g_variant_unref(reply);
            return platform::InstanceClaim::OtherAnswered;
        }
        if (!nameHasNoOwner(error.get()))
            return platform::InstanceClaim::OtherNotAnswering;
        g_usleep(RetryMicroseconds);
    }
}

}  // namespace lexora::gtk
