#include "shell/cocoa/cocoa_web_view.h"

#include "base/main_thread.h"
#include "shell/cocoa/cocoa_color.h"
#include "shell/cocoa/cocoa_content_view.h"
#include "shell/cocoa/cocoa_engine_view.h"
#include "shell/cocoa/cocoa_menu_bar.h"
#include "shell/cocoa/cocoa_find_bar.h"
#include "shell/cocoa/cocoa_notice_bar.h"
#include "shell/cocoa/cocoa_page_hint.h"
#include "shell/cocoa/cocoa_navigation_delegate.h"
#include "shell/cocoa/cocoa_next_turn.h"
#include "shell/cocoa/cocoa_scheme_handler.h"
#include "shell/cocoa/cocoa_script_message_handler.h"
#include "shell/cocoa/cocoa_strings.h"
#include "shell/cocoa/cocoa_timer.h"
#include "shell/cocoa/cocoa_ui_delegate.h"
#include "shell/cocoa/cocoa_window.h"

namespace lexora::cocoa {

namespace {

WKWebsiteDataStore* dataStoreFor(const platform::WebViewConfiguration& configuration) {
    switch (configuration.dataStore) {
    case platform::DataStoreKind::NonPersistent:
        return [WKWebsiteDataStore nonPersistentDataStore];
    case platform::DataStoreKind::Identifier:
        if (configuration.dataStoreIdentifier) {
            if (@available(macOS 14.0, *)) {
                uuid_t bytes;
                std::copy(configuration.dataStoreIdentifier->begin(), configuration.dataStoreIdentifier->end(), bytes);
                NSUUID* identifier = [[NSUUID alloc] initWithUUIDBytes:bytes];
                return [WKWebsiteDataStore dataStoreForIdentifier:identifier];
            }
        }
        return [WKWebsiteDataStore defaultDataStore];
    case platform::DataStoreKind::Default:
        return [WKWebsiteDataStore defaultDataStore];
    }
    return [WKWebsiteDataStore defaultDataStore];
}

// The content world of the document-start scripts that run in the
// application's own world, and of their message handler: the page's scripts
// reach neither.
WKContentWorld* applicationWorld() { return [WKContentWorld worldWithName:@"lexora-bridge"]; }

WKUserScript* makeUserScript(const platform::UserScript& script) {
    WKContentWorld* world =
        script.world == platform::ScriptWorld::Application ? applicationWorld() : WKContentWorld.pageWorld;
    return [[WKUserScript alloc] initWithSource:toNSString(script.source)
                                  injectionTime:WKUserScriptInjectionTimeAtDocumentStart
                               forMainFrameOnly:script.mainFrameOnly
                                 inContentWorld:world];
}

// The core's policy number (0 suspend, 1 throttle, 2 none) as WebKit's enum.
API_AVAILABLE(macos(14.0))
WKInactiveSchedulingPolicy inactiveSchedulingPolicyOf(int policy) {
    switch (policy) {
    case 0:
        return WKInactiveSchedulingPolicySuspend;
    case 1:
        return WKInactiveSchedulingPolicyThrottle;
    default:
        return WKInactiveSchedulingPolicyNone;
    }
}
}  // namespace

Result<WKWebViewConfiguration*> CocoaWebView::makeConfiguration(const platform::WebViewConfiguration& configuration) {
    WKWebViewConfiguration* made = [WKWebViewConfiguration new];
    made.websiteDataStore = dataStoreFor(configuration);
    for (const std::string& scheme : configuration.urlSchemes) {
        LXSchemeHandler* handler = [[LXSchemeHandler alloc] initWithScheme:scheme];
        @try {
            [made setURLSchemeHandler:handler forURLScheme:toNSString(scheme)];
        } @catch (NSException*) {
            // The engine refuses schemes it handles itself.
            return makeError("Failed to register URL scheme: " + scheme);
        }
        schemeHandlers_.push_back(handler);
    }

    WKPreferences* preferences = made.preferences;
    // Only the public typed properties: picture in picture has no public
    // switch on macOS, so the engine's default stands (see docs/macos.md).
    preferences.tabFocusesLinks = configuration.tabFocusesLinks;
    if (@available(macOS 12.3, *))
        preferences.elementFullscreenEnabled = configuration.elementFullscreen;
    if (configuration.inactiveSchedulingPolicy) {
        if (@available(macOS 14.0, *))
            preferences.inactiveSchedulingPolicy = inactiveSchedulingPolicyOf(*configuration.inactiveSchedulingPolicy);
    }
    made.defaultWebpagePreferences.allowsContentJavaScript = configuration.javascriptEnabled;
    made.mediaTypesRequiringUserActionForPlayback =
        configuration.mediaPlaybackRequiresUserAction ? WKAudiovisualMediaTypeAll : WKAudiovisualMediaTypeNone;

    WKUserContentController* content = made.userContentController;
    if (!configuration.messageHandlerName.empty()) {
        messageHandler_ = [LXScriptMessageHandler new];
        messageHandler_.client = links_.scheme;
        messageHandlerName_ = configuration.messageHandlerName;
        [content addScriptMessageHandler:messageHandler_ name:toNSString(messageHandlerName_)];
    }
    if (!configuration.applicationMessageHandlerName.empty()) {
        // The same handler class: each message names its handler.
        applicationHandler_ = [LXScriptMessageHandler new];
        applicationHandler_.client = links_.scheme;
        applicationHandlerName_ = configuration.applicationMessageHandlerName;
        [content addScriptMessageHandler:applicationHandler_
                            contentWorld:applicationWorld()
                                    name:toNSString(applicationHandlerName_)];
    }
    for (const platform::UserScript& script : configuration.userScripts) {
        WKUserScript* userScript = makeUserScript(script);
        userScripts_.push_back(userScript);
        [content addUserScript:userScript];
    }
    ownPagesUrl_ = configuration.ownPagesUrl;
    return made;
}

Result<std::unique_ptr<CocoaWebView>> CocoaWebView::create(CocoaWindow& window,
                                                           const platform::WebViewConfiguration& configuration,
                                                           const platform::WebViewClients& clients) {
    std::unique_ptr<CocoaWebView> self(new CocoaWebView(window, clients));
    auto made = LEXORA_TRY(self->makeConfiguration(configuration));

    LXContentView* container = window.contentView();
    self->view_ = [[LXEngineView alloc] initWithFrame:container.bounds
                                        configuration:made
                              dragsTakenByApplication:configuration.dragDropTakenByApplication];
    if (!self->view_)
        return makeError("WebKit could not make the web view");
    LXEngineView* view = self->view_;
    const Links& links = self->links_;
    view.input = links.input;
    view.ui = links.ui;
    view.pressTargetScript = toNSString(configuration.pressTargetScript);
    view.autoresizingMask = NSViewWidthSizable | NSViewHeightSizable;
    view.allowsBackForwardNavigationGestures = configuration.backForwardGestures;
    view.allowsMagnification = configuration.magnificationGestures;
    view.allowsLinkPreview = configuration.allowsLinkPreview;
    if (configuration.customUserAgent)
        view.customUserAgent = toNSString(*configuration.customUserAgent);
    if (configuration.underPageBackgroundColor)
        view.underPageBackgroundColor = colorOf(*configuration.underPageBackgroundColor);
    // The developer tools are the Web Inspector, opened through the public
    // inspectable switch; before 13.3 there is none (see docs/macos.md).
    if (@available(macOS 13.3, *))
        view.inspectable = configuration.inspectable || configuration.developerExtras;

    for (LXSchemeHandler* handler : self->schemeHandlers_)
        handler.owner = links.webView;
    self->navigationDelegate_ = [LXNavigationDelegate new];
    self->navigationDelegate_.client = links.navigation;
    self->uiDelegate_ = [LXUIDelegate new];
    self->uiDelegate_.navigation = links.navigation;
    self->uiDelegate_.ui = links.ui;
    CocoaWebView* owner = self.get();
    self->navigationDelegate_.willLoadMainFrame = ^(NSURL* url) {
      owner->mainFrameWillLoad(url);
    };
    self->navigationDelegate_.didEndMainFrameLoad = ^{
      // The history has its new entry by the commit.
      owner->reportBackForward();
    };
    view.navigationDelegate = self->navigationDelegate_;
    view.UIDelegate = self->uiDelegate_;

    // configuration.spellChecking and spellCheckingLanguages: the web view
    // checks spelling as the user's system settings say; WebKit's interface
    // has no switch or language list for it, and the system loads its
    // dictionaries itself (configuration.editableFocusScript is not run).
    window.native().titlebarSeparatorStyle = NSTitlebarSeparatorStyleNone;
    [container addSubview:view];
    container.pageClient = links.ui;
    container.input = links.input;
    [window.native() makeFirstResponder:view];
    self->networkMonitor_ = std::make_unique<CocoaNetworkMonitor>([owner](bool available) {
        owner->navigation_.networkAvailabilityChanged(available);
    });
    if (configuration.urlToLoad)
        self->loadUrl(*configuration.urlToLoad);
    return self;
}

CocoaWebView::~CocoaWebView() {
    networkMonitor_.reset();
    navigationDelegate_.willLoadMainFrame = nil;
    navigationDelegate_.didEndMainFrameLoad = nil;
    if (noticeBar_) {
        noticeBar_.onButton = nil;
        noticeBar_.onClose = nil;
        noticeBar_.onFocus = nil;
        noticeBar_.onPointer = nil;
        [noticeBar_ removeFromSuperview];
    }
    [hint_ removeFromSuperview];
    if (findBar_) {
        findBar_.onSearch = nil;
        findBar_.onClose = nil;
        [findBar_ removeFromSuperview];
    }
    links_.navigation.detach();
    links_.ui.detach();
    links_.scheme.detach();
    links_.input.detach();
    links_.webView.detach();
    if (!messageHandlerName_.empty())
        [view_.configuration.userContentController removeScriptMessageHandlerForName:toNSString(messageHandlerName_)];
    if (!applicationHandlerName_.empty())
        [view_.configuration.userContentController removeScriptMessageHandlerForName:toNSString(applicationHandlerName_)
                                                                        contentWorld:applicationWorld()];
    view_.navigationDelegate = nil;
    view_.UIDelegate = nil;
    [view_ removeFromSuperview];
    // The core may drop this object inside WebKit's own call of a delegate
    // (webViewDidClose:, a policy decision): the web view and its delegates
    // go on the next turn of the run loop.
    releaseOnNextTurn({view_, navigationDelegate_, uiDelegate_, messageHandler_, applicationHandler_, findBar_});
    // Unanswered tasks stay pending in the engine until its page goes.
    tasks_.clear();
    if (window_)
        window_->webViewGone();
}

void CocoaWebView::loadUrl(const std::string& url) {
    LEXORA_ASSERT_MAIN_THREAD();
    NSURL* address = [NSURL URLWithString:toNSString(url)];
    if (!address)
        return;
    [view_ loadRequest:[NSMutableURLRequest requestWithURL:address]];
}

void CocoaWebView::evaluateJavaScript(const std::string& script) {
    LEXORA_ASSERT_MAIN_THREAD();
    [view_ evaluateJavaScript:toNSString(script) completionHandler:nil];
}

void CocoaWebView::askPageProcess(std::uint64_t question) {
    LEXORA_ASSERT_MAIN_THREAD();
    // The process runs the script in its turn: its answer (an error too)
    // shows that it got through what came before.
    // An answer that comes after this object is gone finds the link detached.
    const WeakOwner<platform::NavigationClient> navigation = links_.navigation;
    [view_ evaluateJavaScript:@"0"
            completionHandler:^(id, NSError*) {
              if (navigation)
                  navigation->pageProcessAnswered(question);
            }];
}

std::string CocoaWebView::currentUrl() const {
    LEXORA_ASSERT_MAIN_THREAD();
    return absoluteString(view_.URL);
}

void CocoaWebView::focus() {
    LEXORA_ASSERT_MAIN_THREAD();
    [view_.window makeFirstResponder:view_];
}

void CocoaWebView::setZoomFactor(double factor) {
    LEXORA_ASSERT_MAIN_THREAD();
    view_.pageZoom = factor;
}

void CocoaWebView::printPage() {
    LEXORA_ASSERT_MAIN_THREAD();
    NSWindow* window = view_.window;
    if (!window)
        return;
    NSPrintOperation* operation = [view_ printOperationWithPrintInfo:NSPrintInfo.sharedPrintInfo];
    operation.view.frame = view_.bounds;
    [operation runOperationModalForWindow:window delegate:nil didRunSelector:nullptr contextInfo:nullptr];
}

bool CocoaWebView::launch(const std::string& url) {
    LEXORA_ASSERT_MAIN_THREAD();
    // NO when no application takes the address's scheme.
    NSURL* target = [NSURL URLWithString:toNSString(url)];
    return target && [NSWorkspace.sharedWorkspace openURL:target];
}

void CocoaWebView::copyToClipboard(const std::string& text) {
    LEXORA_ASSERT_MAIN_THREAD();
    NSPasteboard* pasteboard = NSPasteboard.generalPasteboard;
    [pasteboard clearContents];
    [pasteboard setString:toNSString(text) forType:NSPasteboardTypeString];
}

void CocoaWebView::reload(platform::CachePolicy cache) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (cache == platform::CachePolicy::Ignore)
        [view_ reloadFromOrigin];
    else
        [view_ reload];
}

void CocoaWebView::mainFrameWillLoad(NSURL* url) {
    navigation_.didStartProvisionalNavigation(absoluteString(url));
    const bool ownPage = !ownPagesUrl_.empty() && absoluteString(url).rfind(ownPagesUrl_, 0) == 0;
    if (ownPage || scriptsInstalled_)
        return;
    WKUserContentController* content = view_.configuration.userContentController;
    for (WKUserScript* script : userScripts_)
        [content addUserScript:script];
    scriptsInstalled_ = true;
}

void CocoaWebView::replaceDocumentStartScripts(const std::vector<platform::UserScript>& scripts) {
    LEXORA_ASSERT_MAIN_THREAD();
    userScripts_.clear();
    for (const platform::UserScript& script : scripts)
        userScripts_.push_back(makeUserScript(script));
    // The application adds no user scripts of its own beside these; the
    // engine sends the change to the content process ahead of the policy
    // answer that follows. Taken out for an own page, they wait for the
    // next page of a site (mainFrameWillLoad).
    if (!scriptsInstalled_)
        return;
    WKUserContentController* content = view_.configuration.userContentController;
    [content removeAllUserScripts];
    for (WKUserScript* script : userScripts_)
        [content addUserScript:script];
}

void CocoaWebView::loadOwnPage(const std::string& html, const std::string& url) {
    LEXORA_ASSERT_MAIN_THREAD();
    // WebKit has no per-address script list: the scripts are taken out for
    // the application's own page and put back for the next page of a site.
    [view_.configuration.userContentController removeAllUserScripts];
    scriptsInstalled_ = false;
    [view_ loadHTMLString:toNSString(html) baseURL:[NSURL URLWithString:toNSString(url)]];
}

// WebKit's Cocoa interface has no call that ends the content process: a
// page that stopped answering cannot be ended from here.
bool CocoaWebView::terminateWebContentProcess() {
    LEXORA_ASSERT_MAIN_THREAD();
    return false;
}

void CocoaWebView::cancelOpenPanel() {
    LEXORA_ASSERT_MAIN_THREAD();
    [uiDelegate_ cancelOpenPanel];
}

// NSTimer has no name: `name` is for platforms whose timers have one.
std::unique_ptr<platform::Timer> CocoaWebView::startTimer(std::string_view, std::chrono::milliseconds delay,
                                                          platform::TimerCallback fired) {
    LEXORA_ASSERT_MAIN_THREAD();
    return std::make_unique<CocoaTimer>(delay, std::move(fired));
}

// The engine does not tell when its process has handled a key, so the core
// holds no press here (KeyPress::canAskPage); a choice is still carried
// out as the user's.
void CocoaWebView::performHeldKey(const platform::MenuChoice& choice) {
    LEXORA_ASSERT_MAIN_THREAD();
    performMenuChoice(choice);
}

void CocoaWebView::releaseHeldKey() { LEXORA_ASSERT_MAIN_THREAD(); }

}  // namespace lexora::cocoa
