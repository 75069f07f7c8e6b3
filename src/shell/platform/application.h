#pragma once
// The native application (NSApplication and its delegate) as a backend
// provides it: the loop on the main thread, wake-ups from other threads,
// windows, the menu bar and the About panel.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "shell/platform/geometry.h"
#include "shell/platform/native_menu.h"
#include "shell/platform/window.h"

namespace lexora::platform {

// Options of the standard About panel (orderFrontStandardAboutPanelWithOptions:).
struct AboutPanelOptions {
    std::optional<std::string> applicationName;     // NSAboutPanelOptionApplicationName
    std::optional<std::string> applicationVersion;  // NSAboutPanelOptionApplicationVersion
    std::optional<std::string> version;             // NSAboutPanelOptionVersion
    std::optional<std::string> copyright;           // "Copyright"
    const std::uint8_t* iconRgba = nullptr;         // NSAboutPanelOptionApplicationIcon
    std::optional<std::string> credits;             // NSAboutPanelOptionCredits
    bool operator==(const AboutPanelOptions&) const = default;
};

// What the windows do when the user starts the application again.
enum class Relaunch {
    // Every window comes forward: a minimised one is restored, and the
    // window is raised and focused with the launch's timestamp.
    BringWindowsForward,
    Ignore,
};

// What a process finds when it claims the application's website data store,
// before its loop runs: only one instance may use a store at a time.
enum class InstanceClaim {
    // No other instance holds the store; this process holds it until it ends.
    Claimed,
    // Another instance holds it and answered: its windows come forward.
    OtherAnswered,
    // Another instance holds it and did not answer within the time given.
    OtherNotAnswering,
    // Another instance holds it and there is no way to reach it (on Linux,
    // no session bus that names it).
    OtherUnreachable,
};

// A message the application shows with no window of its own (a second
// launch that cannot run): the message in bold, the detail under it, one
// button that dismisses it.
struct AlertText {
    std::string message;
    std::string detail;
    bool operator==(const AlertText&) const = default;
};

// Implemented by the core's event loop; the backend calls it on the main
// thread, from the platform event named in each line, and applies the answer
// as that line says.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    // applicationDidFinishLaunching: once, when the loop runs; nothing to apply.
    virtual void didFinishLaunching() = 0;
    // applicationShouldHandleReopen:hasVisibleWindows: (the Dock icon
    // clicked), with whether a window is on screen and not minimised:
    // true: bring every window forward (unminimised, ordered front); false: nothing.
    virtual bool shouldHandleReopen(bool hasVisibleWindows) = 0;
    // The user started the application again while it runs (on Linux, a
    // second process found this one on the session bus; macOS has no such
    // event: a second launch there is a Dock click). The answer says what
    // the backend does with the windows.
    virtual Relaunch relaunched(bool hasVisibleWindows) = 0;
    // application:openURLs: (or a continued browsing activity's URL); nothing to apply.
    virtual void openUrls(const std::vector<std::string>& urls) = 0;
    // applicationWillTerminate: the user quit (Terminate); the process ends
    // after this returns.
    virtual void willTerminate() = 0;
    // The loop's run-loop source fired after wakeUp(): drain posted messages.
    virtual void drainPosted() = 0;
    // applicationSupportsSecureRestorableState: the answer to give the platform.
    virtual bool supportsSecureRestorableState() = 0;
};

// Implemented by a backend; every call on the main thread (a call from
// another thread is a programming error and ends the process), wakeUp alone
// from any thread.
class Application {
public:
    virtual ~Application() = default;

    // Runs the platform loop on the calling (main) thread until stop() or a
    // quit; returns then. The delegate outlives the call.
    virtual void run(ApplicationDelegate& delegate) = 0;
    // Any thread: signal the loop's source and wake the main run loop, so that
    // the delegate's drainPosted runs soon on the main thread.
    virtual void wakeUp() = 0;
    // Ends run() after the current iteration (stop: plus an empty event).
    virtual void stop() = 0;

    // setMainMenu: show the menu as given (the core has left out what the
    // desktop has no place for); items with FireMenuItemAction call the target.
    virtual Result<void> setMainMenu(const NativeMenu& menu, MenuTarget& target) = 0;
    // setWindowsMenu: / setHelpMenu: the submenu of that id takes the role,
    // where the platform has one.
    virtual void setWindowsMenu(const std::string& submenuId) = 0;
    virtual void setHelpMenu(const std::string& submenuId) = 0;
    // orderFrontStandardAboutPanelWithOptions: (no options: orderFrontStandardAboutPanel:).
    virtual void orderFrontStandardAboutPanel(const AboutPanelOptions& options) = 0;
    // NSRunningApplication currentApplication localizedName; empty when none.
    virtual std::string localizedName() const = 0;
    // Which desktop's menu conventions apply (asked when the menu is
    // installed): MacOS for AppKit, Linux for GTK.
    virtual Desktop desktop() const = 0;
    // The user's preferred languages, most preferred first, as locale names
    // ("en_US.UTF-8", "de_DE", "C"; NSLocale preferredLanguages,
    // g_get_language_names); asked when a web view is configured.
    virtual std::vector<std::string> preferredLanguages() const = 0;

    // NSScreen screens, the primary one first.
    virtual std::vector<Monitor> monitors() const = 0;
    // Asked before a window is placed: the room its frame will take around
    // its content (frameRectForContentRect: minus the content rectangle), so
    // that a window fitted to a small work area keeps its frame there too.
    virtual FrameInsets windowFrameInsets(const WindowAttributes& attributes) const = 0;
    // setAllowsAutomaticWindowTabbing: (application-wide).
    virtual void setAllowsAutomaticWindowTabbing(bool allow) = 0;
    // Creates a native window with the attributes (those it cannot apply are
    // listed in the README, per backend); fails when it or its view cannot be made.
    virtual Result<std::unique_ptr<Window>> createWindow(const WindowAttributes& attributes,
                                                         WindowDelegate& delegate) = 0;
    // activateIgnoringOtherApps: / activate.
    virtual void activate() = 0;

    // Called once, before run(): takes the application's website data store
    // for this process (an advisory lock the system drops when the process
    // ends), or, when another instance holds it, asks that one to bring its
    // windows forward and waits at most answerWithin for its answer. Nothing
    // of the engine has started before this returns.
    virtual InstanceClaim claimInstance(std::chrono::milliseconds answerWithin) = 0;
    // Shows the alert, application-modal, with no window of the
    // application's behind it (NSAlert runModal, a GTK message dialog);
    // returns once the user has dismissed it.
    virtual void runAlert(const AlertText& alert) = 0;
};

}  // namespace lexora::platform
