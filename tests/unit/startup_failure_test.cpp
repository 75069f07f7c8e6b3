// Each start-up failure, run as a real process: its exact text on standard
// error and its exit status.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Runs the start-up probe as a child process for each case and compares how it ended and what it
// wrote to standard error, byte for byte. runProcess spawns the child, waits for it and reads its
// output back; the tests differ in the arguments they pass and the ending they expect. The
// failures in the first table end with exit status 101, window and web view failures with SIGABRT,
// and a normal run with 0 and no output. The declaration here lets the child inherit this
// process's environment.
extern char** environ;

namespace {

struct ProcessResult {
    int exitStatus = -1;  // -1 when the process did not exit normally
    int signal = 0;
    std::string standardError;
};

// Standard error goes to a temporary file rather than a pipe, so a child that writes a lot cannot
// block while the parent is still in waitpid. command[0] must be a path, because posix_spawn does
// not search PATH. If spawning fails, the result keeps exitStatus -1 and signal 0.
ProcessResult runProcess(const std::vector<std::string>& command) {
    char errPath[] = "/tmp/lexora-startup-XXXXXX";
    const int errFd = mkstemp(errPath);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, errFd, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const auto& part : command)
        argv.push_back(const_cast<char*>(part.c_str()));
    // The argument array must end with a null pointer. The other entries point into command, which
    // outlives the spawn.
    argv.push_back(nullptr);
    pid_t pid = 0;
    ProcessResult result;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        if (WIFEXITED(status))
            result.exitStatus = WEXITSTATUS(status);
        if (WIFSIGNALED(status))
            result.signal = WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    close(errFd);
    // Opened afresh by path, so reading starts at the beginning; errFd shares its file offset with
    // the child's standard error.
    std::ifstream in(errPath);
    std::stringstream text;
    text << in.rdbuf();
    result.standardError = text.str();
    unlink(errPath);
    return result;
}

const std::string Probe = LEXORA_STARTUP_PROBE;

// The probe removes the mode before start-up sees the arguments. For "normal", "ok", "\xff" the
// stored list is program, "ok", "\xff", so the bad one has index 2. In the last case \xc3 needs a
// continuation byte and 0x28 is not one; it is printable, so the message shows it as "(".
TEST(StartupFailure, EachCaseHasItsTextAndStatus101) {
    struct Case {
        std::vector<std::string> arguments;
        std::string standardError;
    } cases[] = {
        {{"entropy"},
         "failed to make the invoke key: failed to read from the entropy source: Function not implemented "
         "(os error 38)\n"},
        {{"thread"}, "unable to create thread with 8MiB stack: Resource temporarily unavailable (os error 11)\n"},
        {{"settings"},
         "thread 'generated veska context creation' failed while building the settings: invalid LMS site URL "
         "'not a url': invalid URL\n"
         "the generated Veska `Context` panicked during creation\n"},
        {{"application"}, "error while running veska application: cannot open display\n"},
        {{"normal", "ok", "\xff"}, "command-line argument 2 is not valid UTF-8: \"\\xff\"\n"},
        {{"normal", "caf\xc3\xa9", "\xc3\x28"}, "command-line argument 2 is not valid UTF-8: \"\\xc3(\"\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> command{Probe};
        command.insert(command.end(), c.arguments.begin(), c.arguments.end());
        const ProcessResult result = runProcess(command);
        EXPECT_EQ(result.exitStatus, 101) << c.arguments[0];
        EXPECT_EQ(result.standardError, c.standardError) << c.arguments[0];
    }
}

TEST(StartupFailure, WindowCreationFailureAtReadyAborts) {
    struct Case {
        const char* mode;
        std::string standardError;
    } cases[] = {
        {"window", "Failed to setup app: failed to create window\n"},
        {"webview", "Failed to setup app: failed to create webview: the engine refused\n"},
    };
    for (const auto& c : cases) {
        const ProcessResult result = runProcess({Probe, c.mode});
        // A child ended by a signal has no exit status, so the field keeps its initial -1.
        EXPECT_EQ(result.exitStatus, -1) << c.mode;
        EXPECT_EQ(result.signal, SIGABRT) << c.mode;
        EXPECT_EQ(result.standardError, c.standardError) << c.mode;
    }
}

TEST(StartupFailure, NormalStartAndQuitExitsZeroWithNothingOnStandardError) {
    // The second set shows that unknown options, valid non-ASCII text and an empty argument do not
    // stop start-up.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"normal"}, {"normal", "--any", "option", "caf\xc3\xa9", ""}}) {
        std::vector<std::string> command{Probe};
        command.insert(command.end(), arguments.begin(), arguments.end());
        const ProcessResult result = runProcess(command);
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(result.standardError, "");
    }
}

}  // namespace
