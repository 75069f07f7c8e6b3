// One instance per website data store, on macOS: the same advisory lock as on
// Linux, on the default data store's directory (~/Library/WebKit/<bundle
// id>), and a later launch that finds it held activates the instance that
// holds it. LaunchServices already sends a second launch from the Finder or
// the Dock to the running instance; this covers a launch of the executable
// itself.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "base/main_thread.h"
#include "base/product_identity.h"
#include "shell/cocoa/cocoa_application.h"
#include "shell/cocoa/cocoa_strings.h"

namespace lexora::cocoa {

namespace {

// The directory WebKit keeps the application's default data store in.
NSString* defaultStoreDirectory() {
    return [[NSHomeDirectory() stringByAppendingPathComponent:@"Library/WebKit"]
        stringByAppendingPathComponent:toNSString(product::identifier)];
}

// Another running application with this bundle identifier, if any.
NSRunningApplication* otherInstance() {
    const pid_t self = getpid();
    for (NSRunningApplication* running in
         [NSRunningApplication runningApplicationsWithBundleIdentifier:toNSString(product::identifier)]) {
        if (running.processIdentifier != self)
            return running;
    }
    return nil;
}

}  // namespace

platform::InstanceClaim CocoaApplication::claimInstance(std::chrono::milliseconds answerWithin) {
    LEXORA_ASSERT_MAIN_THREAD();
    NSString* directory = defaultStoreDirectory();
    [NSFileManager.defaultManager createDirectoryAtPath:directory
                            withIntermediateDirectories:YES
                                             attributes:nil
                                                  error:nullptr];
    const int fd = ::open(directory.fileSystemRepresentation, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // No lock here (a file system without locks): LaunchServices alone keeps
    // a second instance away.
    if (fd < 0)
        return platform::InstanceClaim::Claimed;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        instanceLock_ = fd;
        return platform::InstanceClaim::Claimed;
    }
    const int error = errno;
    ::close(fd);
    if (error != EWOULDBLOCK)
        return platform::InstanceClaim::Claimed;
    NSRunningApplication* other = otherInstance();
    if (other == nil)
        return platform::InstanceClaim::OtherUnreachable;
    if (![other activateWithOptions:NSApplicationActivateAllWindows])
        return platform::InstanceClaim::OtherNotAnswering;
    // The running instance's answer is that it became the active
    // application, which one that does not run its event loop never does.
    NSDate* deadline = [NSDate dateWithTimeIntervalSinceNow:double(answerWithin.count()) / 1000.0];
    while (!other.active && [deadline timeIntervalSinceNow] > 0)
        [NSRunLoop.currentRunLoop runMode:NSDefaultRunLoopMode beforeDate:[NSDate dateWithTimeIntervalSinceNow:0.05]];
    return other.active ? platform::InstanceClaim::OtherAnswered : platform::InstanceClaim::OtherNotAnswering;
}

void CocoaApplication::runAlert(const platform::AlertText& text) {
    LEXORA_ASSERT_MAIN_THREAD();
    NSAlert* alert = [NSAlert new];
    alert.messageText = toNSString(text.message);
    alert.informativeText = toNSString(text.detail);
    [alert addButtonWithTitle:@"OK"];
    [alert runModal];
}

}  // namespace lexora::cocoa
