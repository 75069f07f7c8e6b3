// The lock on the website data store's directory: one holder at a time, not
// inherited by child processes, dropped with its holder; and a second launch
// with no session bus cannot reach the holder.

#include <gtest/gtest.h>

#include <glib/gstdio.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <optional>
#include <string>

#include "shell/gtk/gobject_ref.h"
#include "shell/gtk/gtk_instance_claim.h"

extern char** environ;

namespace lexora::gtk {
namespace {

class InstanceLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        GErrorHolder error;
        GOwned<gchar> temp(g_dir_make_tmp("lexora-lock-XXXXXX", error.out()));
        ASSERT_NE(temp.get(), nullptr) << error.message();
        root_ = temp.get();
        store_ = root_ + "/data/com.example.store";
    }
    void TearDown() override {
        g_rmdir(store_.c_str());
        g_rmdir((root_ + "/data").c_str());
        g_rmdir(root_.c_str());
    }
    std::string root_;
    std::string store_;
};

TEST_F(InstanceLockTest, OneHolderAtATimeAndTheDirectoryIsMade) {
    std::optional<InstanceLock> first(std::in_place);
    EXPECT_EQ(InstanceLock::take(store_, *first), InstanceLock::Outcome::Taken);
    EXPECT_TRUE(first->held());
    struct stat made {};
    ASSERT_EQ(stat(store_.c_str(), &made), 0);
    EXPECT_TRUE(S_ISDIR(made.st_mode));
    EXPECT_EQ(made.st_mode & 0777, 0700u);
    // The directory holds nothing of the lock's own.
    GDir* listing = g_dir_open(store_.c_str(), 0, nullptr);
    ASSERT_NE(listing, nullptr);
    EXPECT_EQ(g_dir_read_name(listing), nullptr);
    g_dir_close(listing);

    InstanceLock second;
    EXPECT_EQ(InstanceLock::take(store_, second), InstanceLock::Outcome::HeldElsewhere);
    EXPECT_FALSE(second.held());
    first.reset();
    InstanceLock third;
    EXPECT_EQ(InstanceLock::take(store_, third), InstanceLock::Outcome::Taken);
}

TEST_F(InstanceLockTest, AChildProcessDoesNotKeepTheLock) {
    std::optional<InstanceLock> lock(std::in_place);
    ASSERT_EQ(InstanceLock::take(store_, *lock), InstanceLock::Outcome::Taken);
    // A child started while the lock is held (as the engine's processes
    // are) outlives its holder.
    char sleep[] = "/bin/sleep";
    char seconds[] = "30";
    char* argv[] = {sleep, seconds, nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, sleep, nullptr, nullptr, argv, environ), 0);
    lock.reset();
    InstanceLock again;
    EXPECT_EQ(InstanceLock::take(store_, again), InstanceLock::Outcome::Taken);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

TEST_F(InstanceLockTest, ADirectoryThatCannotBeMadeIsUnavailable) {
    const std::string file = root_ + "/data";
    ASSERT_TRUE(g_file_set_contents(file.c_str(), "", 0, nullptr));
    InstanceLock lock;
    EXPECT_EQ(InstanceLock::take(file + "/store", lock), InstanceLock::Outcome::Unavailable);
    g_unlink(file.c_str());
}

TEST(RunningInstance, WithoutASessionBusItCannotBeReached) {
    const gchar* saved = g_getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::string before = saved ? saved : "";
    g_setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/lexora-bus", TRUE);
    EXPECT_EQ(askRunningInstance(0, nullptr, std::chrono::milliseconds(500)),
              platform::InstanceClaim::OtherUnreachable);
    if (saved)
        g_setenv("DBUS_SESSION_BUS_ADDRESS", before.c_str(), TRUE);
    else
        g_unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

}  // namespace
}  // namespace lexora::gtk
