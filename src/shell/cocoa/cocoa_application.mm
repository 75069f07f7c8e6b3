#include "shell/cocoa/cocoa_application.h"

#include "base/main_thread.h"
#include "shell/cocoa/cocoa_image.h"
#include "shell/cocoa/cocoa_next_turn.h"
#include "shell/cocoa/cocoa_strings.h"
#include "shell/cocoa/cocoa_window.h"
#include "shell/platform/backend.h"

// The shared application. AppKit hands the key-up of a Command shortcut to
// the menu and no further; it is sent straight to the key window (dropped
// when there is none), so that the page sees the release.
__attribute__((objc_subclassing_restricted))
@interface LXApplication : NSApplication
@end

@implementation LXApplication

- (void)sendEvent:(NSEvent*)event {
    if (event.type == NSEventTypeKeyUp && (event.modifierFlags & NSEventModifierFlagCommand)) {
        [self.keyWindow sendEvent:event];
        return;
    }
    [super sendEvent:event];
}

@end

// Passes the application's lifecycle to the core's delegate.
__attribute__((objc_subclassing_restricted))
@interface LXApplicationDelegate : NSObject <NSApplicationDelegate>
@property(nonatomic) lexora::cocoa::WeakOwner<lexora::platform::ApplicationDelegate> delegate;
@end

@implementation LXApplicationDelegate

- (void)applicationDidFinishLaunching:(NSNotification*)notification {
    [NSApp setActivationPolicy:NSApplicationActivationPolicyRegular];
    for (NSWindow* window in NSApp.windows) {
        if (window.visible)
            [window makeKeyAndOrderFront:nil];
    }
    [NSApp activateIgnoringOtherApps:YES];
    if (_delegate)
        _delegate->didFinishLaunching();
}

- (BOOL)applicationShouldHandleReopen:(NSApplication*)sender hasVisibleWindows:(BOOL)flag {
    return _delegate ? _delegate->shouldHandleReopen(flag) : flag;
}

- (void)application:(NSApplication*)application openURLs:(NSArray<NSURL*>*)urls {
    std::vector<std::string> texts;
    for (NSURL* url in urls)
        texts.push_back(lexora::cocoa::absoluteString(url));
    if (_delegate)
        _delegate->openUrls(texts);
}

- (BOOL)application:(NSApplication*)application
    continueUserActivity:(NSUserActivity*)userActivity
      restorationHandler:(void (^)(NSArray<id<NSUserActivityRestoring>>*))restorationHandler {
    if (![userActivity.activityType isEqualToString:NSUserActivityTypeBrowsingWeb] || !userActivity.webpageURL)
        return NO;
    if (_delegate)
        _delegate->openUrls({lexora::cocoa::absoluteString(userActivity.webpageURL)});
    return YES;
}

- (void)applicationWillTerminate:(NSNotification*)notification {
    if (_delegate)
        _delegate->willTerminate();
    // Nothing more reaches the core from here; the run-loop source still drains.
    _delegate = {};
}

- (BOOL)applicationSupportsSecureRestorableState:(NSApplication*)application {
    return _delegate ? _delegate->supportsSecureRestorableState() : YES;
}

@end

namespace lexora::cocoa {

namespace {

// AppKit's global coordinates have their origin at the bottom-left corner of
// the primary screen; the core's have it at the top-left corner.
platform::LogicalRect topLeft(NSRect rect, CGFloat primaryHeight) {
    return {rect.origin.x, primaryHeight - rect.origin.y - rect.size.height, rect.size.width, rect.size.height};
}

}  // namespace

Result<std::unique_ptr<CocoaApplication>> CocoaApplication::create() {
    if (![NSThread isMainThread])
        return makeError("the application must be created on the main thread");
    [LXApplication sharedApplication];
    std::unique_ptr<CocoaApplication> application(new CocoaApplication());
    CFRunLoopSourceContext context{};
    context.info = application.get();
    context.perform = performPosted;
    application->wakeSource_ = CFRef<CFRunLoopSourceRef>::adopt(CFRunLoopSourceCreate(kCFAllocatorDefault, 0, &context));
    if (!application->wakeSource_)
        return makeError("cannot create the run-loop source");
    CFRunLoopAddSource(CFRunLoopGetMain(), application->wakeSource_.get(), kCFRunLoopCommonModes);
    return application;
}

CocoaApplication::~CocoaApplication() {
    if (wakeSource_)
        CFRunLoopSourceInvalidate(wakeSource_.get());
    delegate_.detach();
}

void CocoaApplication::performPosted(void* info) {
    auto* self = static_cast<CocoaApplication*>(info);
    if (self->delegate_)
        self->delegate_->drainPosted();
}

void CocoaApplication::run(platform::ApplicationDelegate& delegate) {
    LEXORA_ASSERT_MAIN_THREAD();
    delegate_ = WeakOwner(delegate);
    // NSApp keeps its delegate weakly: this object owns it.
    applicationDelegate_ = [LXApplicationDelegate new];
    applicationDelegate_.delegate = delegate_;
    NSApp.delegate = applicationDelegate_;
    [NSApp run];
    delegate_.detach();
}

void CocoaApplication::wakeUp() {
    CFRunLoopSourceSignal(wakeSource_.get());
    CFRunLoopWakeUp(CFRunLoopGetMain());
}

void CocoaApplication::stop() {
    LEXORA_ASSERT_MAIN_THREAD();
    // The wake-up source runs in the modal panel mode too: inside a modal
    // session (an open panel, a script panel) stop: would end that session
    // and not the application. The session is left first; the stop comes
    // once the main loop turns in its default mode again.
    if (NSApp.modalWindow) {
        [NSApp abortModal];
        performInDefaultMode(^{
          stop();
        });
        return;
    }
    [NSApp stop:nil];
    // stop: takes effect after the next event: an empty one makes it now.
    NSEvent* wake = [NSEvent otherEventWithType:NSEventTypeApplicationDefined
                                       location:NSZeroPoint
                                  modifierFlags:0
                                      timestamp:0
                                   windowNumber:0
                                        context:nil
                                        subtype:0
                                          data1:0
                                          data2:0];
    [NSApp postEvent:wake atStart:YES];
}

Result<void> CocoaApplication::setMainMenu(const platform::NativeMenu& menu, platform::MenuTarget& target) {
    LEXORA_ASSERT_MAIN_THREAD();
    menuBar_ = std::make_unique<CocoaMenuBar>(menu, target);
    NSApp.mainMenu = menuBar_->menu();
    return success();
}

void CocoaApplication::setWindowsMenu(const std::string& submenuId) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (NSMenu* menu = menuBar_ ? menuBar_->submenu(submenuId) : nil)
        NSApp.windowsMenu = menu;
}

void CocoaApplication::setHelpMenu(const std::string& submenuId) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (NSMenu* menu = menuBar_ ? menuBar_->submenu(submenuId) : nil)
        NSApp.helpMenu = menu;
}

void CocoaApplication::orderFrontStandardAboutPanel(const platform::AboutPanelOptions& options) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (options == platform::AboutPanelOptions{}) {
        [NSApp orderFrontStandardAboutPanel:nil];
        return;
    }
    NSMutableDictionary<NSAboutPanelOptionKey, id>* panel = [NSMutableDictionary dictionary];
    if (options.applicationName)
        panel[NSAboutPanelOptionApplicationName] = toNSString(*options.applicationName);
    if (options.applicationVersion)
        panel[NSAboutPanelOptionApplicationVersion] = toNSString(*options.applicationVersion);
    if (options.version)
        panel[NSAboutPanelOptionVersion] = toNSString(*options.version);
    if (options.copyright)
        panel[@"Copyright"] = toNSString(*options.copyright);
    if (NSImage* icon = imageFromRgba32(options.iconRgba))
        panel[NSAboutPanelOptionApplicationIcon] = icon;
    if (options.credits)
        panel[NSAboutPanelOptionCredits] = [[NSAttributedString alloc] initWithString:toNSString(*options.credits)];
    [NSApp orderFrontStandardAboutPanelWithOptions:panel];
}

std::string CocoaApplication::localizedName() const {
    LEXORA_ASSERT_MAIN_THREAD();
    NSRunningApplication* current = NSRunningApplication.currentApplication;
    return toStdString(current.localizedName);
}

platform::Desktop CocoaApplication::desktop() const {
    LEXORA_ASSERT_MAIN_THREAD();
    return platform::Desktop::MacOS;
}

std::vector<std::string> CocoaApplication::preferredLanguages() const {
    LEXORA_ASSERT_MAIN_THREAD();
    // NSLocale names languages the BCP 47 way ("en-US"); the core reads
    // locale names ("en_US").
    std::vector<std::string> languages;
    for (NSString* language in NSLocale.preferredLanguages)
        languages.push_back(toStdString([language stringByReplacingOccurrencesOfString:@"-" withString:@"_"]));
    return languages;
}

std::vector<platform::Monitor> CocoaApplication::monitors() const {
    LEXORA_ASSERT_MAIN_THREAD();
    std::vector<platform::Monitor> result;
    NSArray<NSScreen*>* screens = NSScreen.screens;
    if (screens.count == 0)
        return result;
    // The first screen holds the menu bar.
    const CGFloat primaryHeight = screens.firstObject.frame.size.height;
    for (NSScreen* screen in screens) {
        result.push_back({topLeft(screen.frame, primaryHeight), topLeft(screen.visibleFrame, primaryHeight),
                          screen.backingScaleFactor, result.empty()});
    }
    return result;
}

platform::FrameInsets CocoaApplication::windowFrameInsets(const platform::WindowAttributes& attributes) const {
    LEXORA_ASSERT_MAIN_THREAD();
    return CocoaWindow::frameInsets(attributes);
}

void CocoaApplication::setAllowsAutomaticWindowTabbing(bool allow) {
    LEXORA_ASSERT_MAIN_THREAD();
    NSWindow.allowsAutomaticWindowTabbing = allow;
}

Result<std::unique_ptr<platform::Window>> CocoaApplication::createWindow(const platform::WindowAttributes& attributes,
                                                                         platform::WindowDelegate& delegate) {
    LEXORA_ASSERT_MAIN_THREAD();
    return std::unique_ptr<platform::Window>(LEXORA_TRY(CocoaWindow::create(attributes, delegate)));
}

void CocoaApplication::activate() {
    LEXORA_ASSERT_MAIN_THREAD();
    if (@available(macOS 14.0, *))
        [NSApp activate];
    else
        [NSApp activateIgnoringOtherApps:YES];
}

}  // namespace lexora::cocoa

namespace lexora::platform {

Result<std::unique_ptr<Application>> createApplication(int, char**) {
    // AppKit reads no option of ours: the arguments belong to the core.
    return std::unique_ptr<Application>(LEXORA_TRY(cocoa::CocoaApplication::create()));
}

}  // namespace lexora::platform
