#include "shell/cocoa/cocoa_web_view.h"

#include <algorithm>

#include "base/main_thread.h"
#include "base/programming_error.h"
#include "shell/cocoa/cocoa_color.h"
#include "shell/cocoa/cocoa_content_view.h"
#include "shell/cocoa/cocoa_engine_view.h"
#include "shell/cocoa/cocoa_find_bar.h"
#include "shell/cocoa/cocoa_navigation_delegate.h"
#include "shell/cocoa/cocoa_next_turn.h"
#include "shell/cocoa/cocoa_scheme_handler.h"
#include "shell/cocoa/cocoa_script_message_handler.h"
#include "shell/cocoa/cocoa_strings.h"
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

// The request as the core reads it; the body from HTTPBody or the body
// stream, at most bodyLimit bytes and one more (so that the core sees a
// longer body is too long).
Result<platform::SchemeRequest> buildRequest(NSURLRequest* request, std::size_t bodyLimit) {
    const std::size_t kept = bodyLimit + 1;
    platform::SchemeRequest built;
    built.url = absoluteString(request.URL);
    built.method = request.HTTPMethod ? toStdString(request.HTTPMethod) : "GET";
    for (NSString* name in request.allHTTPHeaderFields)
        built.headers.emplace_back(toStdString(name), toStdString(request.allHTTPHeaderFields[name]));
    if (NSData* body = request.HTTPBody) {
        const auto* bytes = static_cast<const std::uint8_t*>(body.bytes);
        built.body.assign(bytes, bytes + std::min<std::size_t>(body.length, kept));
        return built;
    }
    NSInputStream* stream = request.HTTPBodyStream;
    if (!stream)
        return built;
    [stream open];
    std::uint8_t chunk[16384];
    while (built.body.size() < kept) {
        NSInteger read = [stream read:chunk maxLength:std::min(sizeof chunk, kept - built.body.size())];
        if (read < 0) {
            [stream close];
            return makeError("cannot read the request body: " + toStdString(stream.streamError.localizedDescription));
        }
        if (read == 0)
            break;
        built.body.insert(built.body.end(), chunk, chunk + read);
    }
    [stream close];
    return built;
}

// NSHTTPURLResponse takes a dictionary: repeated fields are joined with
// ", " as HTTP allows.
NSDictionary<NSString*, NSString*>* headerFields(const platform::HeaderList& headers) {
    NSMutableDictionary<NSString*, NSString*>* fields = [NSMutableDictionary dictionary];
    for (const auto& [name, value] : headers) {
        NSString* key = toNSString(name);
        NSString* earlier = fields[key];
        fields[key] = earlier ? [NSString stringWithFormat:@"%@, %@", earlier, toNSString(value)] : toNSString(value);
    }
    return fields;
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
        messageHandler_ = [[LXScriptMessageHandler alloc] initWithDelegate:&delegate_];
        messageHandlerName_ = configuration.messageHandlerName;
        [content addScriptMessageHandler:messageHandler_ name:toNSString(messageHandlerName_)];
    }
    for (const platform::UserScript& script : configuration.userScripts) {
        WKUserScript* userScript = [[WKUserScript alloc] initWithSource:toNSString(script.source)
                                                          injectionTime:WKUserScriptInjectionTimeAtDocumentStart
                                                       forMainFrameOnly:script.mainFrameOnly];
        userScripts_.push_back(userScript);
        [content addUserScript:userScript];
    }
    ownPagesUrl_ = configuration.ownPagesUrl;
    schemeRequestBodyLimit_ = configuration.schemeRequestBodyLimit;
    return made;
}

Result<std::unique_ptr<CocoaWebView>> CocoaWebView::create(CocoaWindow& window,
                                                           const platform::WebViewConfiguration& configuration,
                                                           platform::WebViewDelegate& delegate) {
    std::unique_ptr<CocoaWebView> self(new CocoaWebView(window, delegate));
    auto made = self->makeConfiguration(configuration);
    if (!made)
        return made.takeError();

    LXContentView* container = window.contentView();
    self->view_ = [[LXEngineView alloc] initWithFrame:container.bounds
                                        configuration:made.value()
                                             delegate:&delegate
                              dragsTakenByApplication:configuration.dragDropTakenByApplication];
    if (!self->view_)
        return makeError("WebKit could not make the web view");
    LXEngineView* view = self->view_;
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
        [handler attach:self.get()];
    self->navigationDelegate_ = [[LXNavigationDelegate alloc] initWithDelegate:&delegate];
    self->uiDelegate_ = [[LXUIDelegate alloc] initWithDelegate:&delegate];
    CocoaWebView* owner = self.get();
    self->navigationDelegate_.willLoadMainFrame = ^(NSURL* url) {
      owner->mainFrameWillLoad(url);
    };
    self->navigationDelegate_.didEndMainFrameLoad = ^{
      owner->uncommittedUrl_.clear();
    };
    view.navigationDelegate = self->navigationDelegate_;
    view.UIDelegate = self->uiDelegate_;

    // configuration.spellChecking and spellCheckingLanguages: the web view
    // checks spelling as the user's system settings say; WebKit's interface
    // has no switch or language list for it.
    window.native().titlebarSeparatorStyle = NSTitlebarSeparatorStyleNone;
    [container addSubview:view];
    [container setPageDelegate:&delegate];
    [window.native() makeFirstResponder:view];
    self->networkMonitor_ = std::make_unique<CocoaNetworkMonitor>([owner](bool available) {
        owner->delegate_.networkAvailabilityChanged(available);
    });
    if (configuration.urlToLoad)
        self->loadUrl(*configuration.urlToLoad);
    return self;
}

CocoaWebView::~CocoaWebView() {
    networkMonitor_.reset();
    for (auto& [id, timer] : timers_)
        [timer invalidate];
    navigationDelegate_.willLoadMainFrame = nil;
    navigationDelegate_.didEndMainFrameLoad = nil;
    if (findBar_) {
        findBar_.onSearch = nil;
        findBar_.onClose = nil;
        [findBar_ removeFromSuperview];
    }
    if (window_)
        [window_->contentView() setPageDelegate:nullptr];
    for (LXSchemeHandler* handler : schemeHandlers_)
        [handler detach];
    [messageHandler_ detach];
    [navigationDelegate_ detach];
    [uiDelegate_ detach];
    [view_ detach];
    if (!messageHandlerName_.empty())
        [view_.configuration.userContentController removeScriptMessageHandlerForName:toNSString(messageHandlerName_)];
    view_.navigationDelegate = nil;
    view_.UIDelegate = nil;
    [view_ removeFromSuperview];
    // The core may drop this object inside WebKit's own call of a delegate
    // (webViewDidClose:, a policy decision): the web view and its delegates
    // go on the next turn of the run loop.
    releaseOnNextTurn({view_, navigationDelegate_, uiDelegate_, messageHandler_, findBar_});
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

void CocoaWebView::showFindBar(const platform::FindOptions& options) {
    LEXORA_ASSERT_MAIN_THREAD();
    findOptions_ = options;
    if (!findBar_) {
        LXContentView* container = window_->contentView();
        constexpr CGFloat Height = 30;
        const NSRect bounds = container.bounds;
        const CGFloat top = container.isFlipped ? 0 : bounds.size.height - Height;
        findBar_ = [[LXFindBar alloc] initWithFrame:NSMakeRect(0, top, bounds.size.width, Height)];
        // The bar's blocks are cleared when this object goes.
        CocoaWebView* owner = this;
        findBar_.onSearch = ^(NSString* text, BOOL backwards, BOOL again) {
          if (again)
              owner->delegate_.performPageCommand(backwards ? platform::PageCommand::FindPrevious
                                                            : platform::PageCommand::FindNext);
          else
              owner->search(text, platform::FindDirection::Forward, owner->findOptions_);
        };
        findBar_.onClose = ^{
          owner->hideFindBar();
        };
        [container addSubview:findBar_ positioned:NSWindowAbove relativeTo:view_];
    }
    findBar_.hidden = NO;
    [findBar_ focusAndSelect];
}

void CocoaWebView::hideFindBar() {
    findBar_.hidden = YES;
    [findBar_ setMatchText:@""];
    focus();
}

void CocoaWebView::findAgain(platform::FindDirection direction, const platform::FindOptions& options) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (!findBar_ || findBar_.hidden || findBar_.text.length == 0) {
        showFindBar(options);
        return;
    }
    findOptions_ = options;
    search(findBar_.text, direction, options);
}

// WebKit's interface tells whether there is a match, not how many: the bar
// shows the core's text for none, and nothing while there are matches.
void CocoaWebView::search(NSString* text, platform::FindDirection direction, const platform::FindOptions& options) {
    if (text.length == 0) {
        [findBar_ setMatchText:@""];
        return;
    }
    WKFindConfiguration* configuration = [WKFindConfiguration new];
    configuration.backwards = direction == platform::FindDirection::Backward;
    configuration.caseSensitive = !options.caseInsensitive;
    configuration.wraps = options.wrapAround;
    LXFindBar* bar = findBar_;
    platform::WebViewDelegate* delegate = &delegate_;
    [view_ findString:text
        withConfiguration:configuration
        completionHandler:^(WKFindResult* result) {
          // The web view may be gone by now; the bar is held by the block.
          if (bar.superview)
              [bar setMatchText:result.matchFound ? @"" : toNSString(delegate->findMatchCountText(0))];
        }];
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

void CocoaWebView::reload(platform::CachePolicy cache) {
    LEXORA_ASSERT_MAIN_THREAD();
    // A load that shows nothing yet starts again from its address.
    if (!uncommittedUrl_.empty()) {
        loadUrl(uncommittedUrl_);
        return;
    }
    if (cache == platform::CachePolicy::Ignore)
        [view_ reloadFromOrigin];
    else
        [view_ reload];
}

void CocoaWebView::mainFrameWillLoad(NSURL* url) {
    uncommittedUrl_ = absoluteString(url);
    const bool ownPage = !ownPagesUrl_.empty() && absoluteString(url).rfind(ownPagesUrl_, 0) == 0;
    if (ownPage || scriptsInstalled_)
        return;
    WKUserContentController* content = view_.configuration.userContentController;
    for (WKUserScript* script : userScripts_)
        [content addUserScript:script];
    scriptsInstalled_ = true;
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
void CocoaWebView::terminateWebContentProcess() {
    LEXORA_ASSERT_MAIN_THREAD();
}

void CocoaWebView::startTimer(std::uint64_t timerId, std::chrono::milliseconds delay) {
    LEXORA_ASSERT_MAIN_THREAD();
    cancelTimer(timerId);
    CocoaWebView* owner = this;
    // Invalidated when this object goes.
    timers_[timerId] = [NSTimer scheduledTimerWithTimeInterval:std::chrono::duration<double>(delay).count()
                                                       repeats:NO
                                                         block:^(NSTimer*) {
                                                           owner->timers_.erase(timerId);
                                                           owner->delegate_.timerFired(timerId);
                                                         }];
}

void CocoaWebView::cancelTimer(std::uint64_t timerId) {
    LEXORA_ASSERT_MAIN_THREAD();
    auto found = timers_.find(timerId);
    if (found == timers_.end())
        return;
    [found->second invalidate];
    timers_.erase(found);
}

void CocoaWebView::startSchemeTask(const std::string& scheme, id<WKURLSchemeTask> task) {
    const std::uint64_t id = nextTaskId_++;
    tasks_.emplace(id, task);
    delegate_.startUrlSchemeTask(id, scheme, buildRequest(task.request, schemeRequestBodyLimit_));
}

void CocoaWebView::stopSchemeTask(id<WKURLSchemeTask> task) {
    for (auto entry = tasks_.begin(); entry != tasks_.end(); ++entry) {
        if (entry->second == task) {
            const std::uint64_t id = entry->first;
            // The engine no longer takes an answer for it.
            tasks_.erase(entry);
            delegate_.stopUrlSchemeTask(id);
            return;
        }
    }
}

void CocoaWebView::releaseSchemeTask(std::uint64_t taskId) {
    LEXORA_ASSERT_MAIN_THREAD();
    auto found = tasks_.find(taskId);
    LEXORA_ASSERT(found != tasks_.end(), "a scheme task that is not running");
    id<WKURLSchemeTask> task = found->second;
    tasks_.erase(found);
    // The engine frees the request; the page sees its load fail.
    [task didFailWithError:[NSError errorWithDomain:NSURLErrorDomain code:NSURLErrorCancelled userInfo:nil]];
}

void CocoaWebView::respondToSchemeTask(std::uint64_t taskId, const platform::SchemeResponse& response) {
    LEXORA_ASSERT_MAIN_THREAD();
    auto found = tasks_.find(taskId);
    LEXORA_ASSERT(found != tasks_.end(), "a scheme task that is not running");
    id<WKURLSchemeTask> task = found->second;
    tasks_.erase(found);
    NSHTTPURLResponse* head = [[NSHTTPURLResponse alloc] initWithURL:task.request.URL
                                                          statusCode:response.status
                                                         HTTPVersion:@"HTTP/1.1"
                                                        headerFields:headerFields(response.headers)];
    [task didReceiveResponse:head];
    [task didReceiveData:toNSData(response.body)];
    [task didFinish];
}

}  // namespace lexora::cocoa
