// The macOS workflow's reading of the application's window: prints the
// title of the first on-screen window of a process, from the window server's
// list (CGWindowListCopyWindowInfo), which needs no Accessibility or
// Automation grant.
//
//   window_title PID
//
// Exits 0 with the title printed; 1 when the process has no window on
// screen (yet); 3 when it has one whose title the window server does not
// tell (it tells another process's titles only to a process that may record
// the screen); 64 for a wrong call. Built and run on a Mac only; on Linux
// scripts/macos-typecheck checks it.
#import <CoreGraphics/CoreGraphics.h>
#import <Foundation/Foundation.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("usage: window_title PID\n", stderr);
        return 64;
    }
    const long pid = std::strtol(argv[1], nullptr, 10);
    @autoreleasepool {
        NSArray<NSDictionary*>* windows = (__bridge_transfer NSArray<NSDictionary*>*)CGWindowListCopyWindowInfo(
            kCGWindowListOptionOnScreenOnly | kCGWindowListExcludeDesktopElements, kCGNullWindowID);
        for (NSDictionary* window in windows) {
            NSNumber* owner = window[(__bridge NSString*)kCGWindowOwnerPID];
            NSNumber* layer = window[(__bridge NSString*)kCGWindowLayer];
            // Layer 0: an ordinary window, not a menu or the menu bar.
            if (owner.longValue != pid || layer.integerValue != 0)
                continue;
            NSString* title = window[(__bridge NSString*)kCGWindowName];
            if (!title)
                return 3;
            std::printf("%s\n", title.UTF8String);
            return 0;
        }
    }
    return 1;
}
