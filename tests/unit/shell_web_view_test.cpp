// The web view model: page URL, window origin, configuration, scheme
// registrations, the asset scheme, scheme tasks, the pending-script queue,
// page-load reports and the message channel.

#include <thread>

#include <gtest/gtest.h>

#include "base/wire_names.h"
#include "shell/page/asset_scheme.h"
#include "shell/page/page_url.h"
#include "shell/page/web_context_registry.h"
#include "shell/page/web_view_host.h"
#include "shell_test_support.h"

namespace lexora::shell {
namespace {

using testing::ShellHarness;
using Strings = std::vector<std::string>;

// For valid addresses only, as the parse result is unwrapped unchecked. The optional matches the
// table's column, where one row has no frontend.
std::optional<settings::FrontendLocation> frontendUrl(const char* text) {
    return settings::FrontendLocation{Url::parse(text).value()};
}

// The path index.html stands for the site's address exactly as configured; another path is
// resolved against it like a relative link. So "courses/list.html" is added after "/school/", but
// "index2.html" replaces "school" when the slash is missing, and "/login" replaces the whole path.
// Without a site URL, the asset origin takes its place.
TEST(PageUrl, Resolution) {
    struct Case {
        const char* name;
        settings::WebviewUrl url;
        std::optional<settings::FrontendLocation> frontend;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"index.html is the site URL unchanged", settings::AppPath{"index.html"}, frontendUrl("https://localhost:8443/"),
         "https://localhost:8443/"},
        {"index.html keeps the site's own path", settings::AppPath{"index.html"},
         frontendUrl("https://lms.example.org/school/"), "https://lms.example.org/school/"},
        {"index.html keeps a site path without a slash", settings::AppPath{"index.html"},
         frontendUrl("https://lms.example.org/school"), "https://lms.example.org/school"},
        {"another path is joined", settings::AppPath{"courses/list.html"},
         frontendUrl("https://lms.example.org/school/"), "https://lms.example.org/school/courses/list.html"},
        {"a root path is joined", settings::AppPath{"/login"}, frontendUrl("https://lms.example.org/school/"),
         "https://lms.example.org/login"},
        {"joining replaces the last segment", settings::AppPath{"index2.html"},
         frontendUrl("https://lms.example.org/school"), "https://lms.example.org/index2.html"},
        {"no frontend URL: the asset origin", settings::AppPath{"index.html"},
         settings::FrontendLocation{settings::FrontendDirectory{"dist"}}, "veska://localhost"},
        {"no frontend at all", settings::AppPath{"about.html"}, std::nullopt, "veska://localhost/about.html"},
        {"absolute URL unchanged", settings::ExternalUrl{"https://Other.example.org:443/a?b#c"},
         frontendUrl("https://localhost:8443/"), "https://Other.example.org:443/a?b#c"},
        {"about:blank", settings::ExternalUrl{"about:blank"}, frontendUrl("https://localhost:8443/"), "about:blank"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const auto resolved = resolvePageUrl(testCase.url, testCase.frontend);
        ASSERT_TRUE(resolved.ok()) << resolved.error().message;
        EXPECT_EQ(resolved.value(), testCase.expected);
    }
}

// The refusal covers both ways to give a page address, external URL and application path, and
// ignores the case of the scheme, as the "DATA:" row shows.
TEST(PageUrl, DataUrlsAreRefused) {
    for (const settings::WebviewUrl& url :
         {settings::WebviewUrl{settings::ExternalUrl{"data:text/html,<h1>x</h1>"}},
          settings::WebviewUrl{settings::ExternalUrl{"DATA:text/plain;base64,eA=="}},
          settings::WebviewUrl{settings::AppPath{"data:text/html,hi"}}}) {
        const auto resolved = resolvePageUrl(url, frontendUrl("https://localhost:8443/"));
        ASSERT_FALSE(resolved.ok());
        EXPECT_EQ(resolved.error().message,
                  "data URLs are not supported in this build: the page URL must not be a data URL");
    }
}

// The comparison is exact: even a fragment turns about:blank into an address that is loaded.
TEST(PageUrl, AboutBlankLoadsNothing) {
    EXPECT_TRUE(loadsNothing("about:blank"));
    EXPECT_FALSE(loadsNothing("about:blank#x"));
    EXPECT_FALSE(loadsNothing("https://localhost:8443/"));
}

TEST(WindowOrigin, FromThePageUrl) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"https://learn.ovrelia.com/", "https://learn.ovrelia.com"},
        {"https://learn.ovrelia.com:443/x", "https://learn.ovrelia.com"},
        {"https://localhost:8443/", "https://localhost:8443"},
        {"http://127.0.0.1:80/", "http://127.0.0.1"},
        {"http://127.0.0.1:8080/a", "http://127.0.0.1:8080"},
        {"HTTPS://LMS.Example.ORG/", "https://lms.example.org"},
        {"http://[::1]:3000/", "http://[::1]:3000"},
        {"veska://localhost", "veska://localhost"},
        {"veska://localhost:99/x", "veska://localhost:99"},
        {"data:text/html,hello", "null"},
        {"about:blank", "null"},
        {"file:///tmp/a.html", "null"},
        {"not a url", "null"},
    };
    for (const auto& [url, origin] : cases)
        EXPECT_EQ(windowOrigin(url), origin) << url;
}

TEST(WebViewConfiguration, FixedSettingsAndTheMainRecord) {
    ShellHarness shell;
    ASSERT_TRUE(shell.layer->handle(run_event::Ready{}).ok());
    const platform::WebViewConfiguration& configuration = shell.webView().configuration;
    EXPECT_EQ(configuration.label, "main");
    EXPECT_EQ(configuration.dataStore, platform::DataStoreKind::Default);
    EXPECT_EQ(configuration.urlSchemes, (Strings{"veska", "ipc"}));
    EXPECT_EQ(configuration.messageHandlerName, "ipc");
    // The window.close() guard first, in the main frame, then the bridge's.
    ASSERT_EQ(configuration.userScripts.size(), 3u);
    EXPECT_NE(configuration.userScripts[0].source.find("Object.defineProperty(window, 'close'"), std::string::npos);
    EXPECT_TRUE(configuration.userScripts[0].mainFrameOnly);
    EXPECT_EQ(configuration.userScripts[1].source, "/* message channel */");
    EXPECT_TRUE(configuration.userScripts[1].mainFrameOnly);
    // Rendered with the key made at start-up.
    EXPECT_EQ(configuration.userScripts[2].source, "/* bridge for main, key test-invoke-key */");
    EXPECT_EQ(configuration.applicationMessageHandlerName, wire::DocumentRestoredHandler);
    EXPECT_TRUE(configuration.mediaCaptureEnabled);
    EXPECT_FALSE(configuration.mediaPlaybackRequiresUserAction);
    EXPECT_TRUE(configuration.allowsPictureInPicture);
    EXPECT_TRUE(configuration.tabFocusesLinks);
    EXPECT_FALSE(configuration.backForwardGestures);
    EXPECT_FALSE(configuration.magnificationGestures);
    EXPECT_FALSE(configuration.inspectable);
    EXPECT_FALSE(configuration.developerExtras);
    EXPECT_FALSE(configuration.elementFullscreen);
    EXPECT_TRUE(configuration.javascriptEnabled);
    EXPECT_TRUE(configuration.allowsLinkPreview);
    EXPECT_FALSE(configuration.customUserAgent.has_value());
    EXPECT_FALSE(configuration.underPageBackgroundColor.has_value());
    EXPECT_FALSE(configuration.inactiveSchedulingPolicy.has_value());
    EXPECT_TRUE(configuration.dragDropTakenByApplication);
    EXPECT_EQ(configuration.urlToLoad, "https://localhost:8443/");
    // Loaded once, focused, the application activated.
    EXPECT_EQ(shell.webView().loadedUrls, (Strings{"https://localhost:8443/"}));
    EXPECT_TRUE(shell.webView().focused);
    EXPECT_EQ(shell.app.activations, 1);
    EXPECT_EQ(shell.app.automaticWindowTabbing, false);
}

// Each row changes one key of a fresh main record and checks the one setting that should follow
// from it. The configuration is computed directly, so no application or window is needed.
TEST(WebViewConfiguration, RecordKeys) {
    struct Case {
        const char* name;
        std::function<void(settings::WindowRecord&)> adjust;
        std::function<bool(const platform::WebViewConfiguration&)> holds;
    };
    const std::vector<Case> cases{
        {"incognito", [](auto& r) { r.incognito = true; },
         [](const auto& c) { return c.dataStore == platform::DataStoreKind::NonPersistent; }},
        {"data store identifier",
         [](auto& r) { r.dataStoreIdentifier = std::array<std::uint8_t, 16>{1}; },
         [](const auto& c) { return c.dataStore == platform::DataStoreKind::Identifier && c.dataStoreIdentifier; }},
        {"javascript disabled", [](auto& r) { r.javascriptDisabled = true; },
         [](const auto& c) { return !c.javascriptEnabled; }},
        {"no link preview", [](auto& r) { r.allowLinkPreview = false; },
         [](const auto& c) { return !c.allowsLinkPreview; }},
        {"user agent", [](auto& r) { r.userAgent = "LexoraTest/1"; },
         [](const auto& c) { return c.customUserAgent == "LexoraTest/1"; }},
        {"background colour", [](auto& r) { r.backgroundColor = platform::Rgba{1, 2, 3, 4}; },
         [](const auto& c) { return c.underPageBackgroundColor == platform::Rgba{1, 2, 3, 4}; }},
        {"suspend", [](auto& r) { r.backgroundThrottling = settings::BackgroundThrottling::Suspend; },
         [](const auto& c) { return c.inactiveSchedulingPolicy == 0; }},
        {"throttle", [](auto& r) { r.backgroundThrottling = settings::BackgroundThrottling::Throttle; },
         [](const auto& c) { return c.inactiveSchedulingPolicy == 1; }},
        {"disabled", [](auto& r) { r.backgroundThrottling = settings::BackgroundThrottling::Disabled; },
         [](const auto& c) { return c.inactiveSchedulingPolicy == 2; }},
        {"drag and drop to the page", [](auto& r) { r.dragDropEnabled = false; },
         [](const auto& c) { return !c.dragDropTakenByApplication; }},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        auto record = settings::mainWindowRecord();
        testCase.adjust(record);
        // A new record for each row keeps one row's change out of the next.
        EXPECT_TRUE(testCase.holds(webViewConfiguration(record)));
    }
}

// The record is changed before the harness takes the bundle, because the window is made from the
// settings when Ready is handled. The web view still has to exist; it just gets no address and
// loads nothing.
TEST(WebViewConfiguration, AboutBlankCreatesTheWebViewWithoutLoading) {
    auto bundle = testing::testSettings();
    bundle.record.app.windows.front().url = settings::ExternalUrl{"about:blank"};
    ShellHarness shell(std::move(bundle));
    ASSERT_TRUE(shell.layer->handle(run_event::Ready{}).ok());
    EXPECT_FALSE(shell.webView().configuration.urlToLoad.has_value());
    EXPECT_TRUE(shell.webView().loadedUrls.empty());
}

TEST(SchemeRegistrations, ApplicationSchemesFirstThenVeskaAndIpcOnlyIfAbsent) {
    ShellHarness shell;
    std::vector<std::string> answeredBy;
    const auto handlerNamed = [&answeredBy](std::string name) {
        return [&answeredBy, name](const std::string&, const platform::SchemeRequest&, SchemeResponder responder) {
            answeredBy.push_back(name);
            responder(platform::SchemeResponse{204, {}, {}});
        };
    };
    auto pending = prepareWebView(*shell.state, settings::mainWindowRecord(), shell.bridge(),
                                  {{"app", handlerNamed("app")}, {"veska", handlerNamed("own veska")}});
    ASSERT_TRUE(pending.ok());
    EXPECT_EQ(pending.value().configuration.urlSchemes, (Strings{"app", "veska", "ipc"}));
    const SchemeHandler* veska = pending.value().schemes.find("veska");
    ASSERT_NE(veska, nullptr);
    (*veska)("main", platform::SchemeRequest{"veska://localhost/", "GET", {}}, [](platform::SchemeResponse) {});
    EXPECT_EQ(answeredBy, Strings{"own veska"});
}

// Names are compared without regard to case, so "HTTP" is refused too, and the message repeats the
// caller's spelling. The comparison is of the whole name: "https-like", tried at the end, merely
// begins like a refused one and is accepted.
TEST(SchemeRegistrations, TheEnginesOwnSchemesAreRefused) {
    for (const char* scheme : {"https", "HTTP", "file", "about", "data", "blob", "javascript", "ws", "wss", "ftp"}) {
        SCOPED_TRACE(scheme);
        ShellHarness shell;
        const auto pending = prepareWebView(*shell.state, settings::mainWindowRecord(), shell.bridge(),
                                            {{scheme, [](const std::string&, const platform::SchemeRequest&,
                                                         SchemeResponder) {}}});
        ASSERT_FALSE(pending.ok());
        EXPECT_EQ(pending.error().message, std::string("Failed to register URL scheme: ") + scheme);
    }
    ShellHarness shell;
    EXPECT_TRUE(prepareWebView(*shell.state, settings::mainWindowRecord(), shell.bridge(),
                               {{"https-like", [](const std::string&, const platform::SchemeRequest&,
                                                  SchemeResponder) {}}})
                    .ok());
}

// Handling Ready has already made the web view "main". The label is how web views are found later,
// so a second one must be turned down while it is still being prepared.
TEST(SchemeRegistrations, AWebViewLabelInUseIsRefused) {
    ShellHarness shell;
    ASSERT_TRUE(shell.layer->handle(run_event::Ready{}).ok());
    const auto pending = prepareWebView(*shell.state, settings::mainWindowRecord(), shell.bridge());
    ASSERT_FALSE(pending.ok());
    EXPECT_EQ(pending.error().message, "a webview with label `main` already exists");
}

// Response bodies are bytes; as text they can be compared with literals and read in a failure
// report.
std::string bodyText(const platform::SchemeResponse& response) {
    return std::string(response.body.begin(), response.body.end());
}

TEST(AssetScheme, EveryRequestOfThisProgramIsAnsweredNotFound) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"veska://localhost/", "asset not found: index.html"},
        {"veska://localhost", "asset not found: index.html"},
        {"veska://localhost/a%20b/?x=1#y", "asset not found: a b"},
        {"veska://localhost/app.js", "asset not found: app.js"},
        {"veska://localhost/dir/", "asset not found: dir"},
        {"veska://localhost//double", "asset not found: /double"},
        {"veska://localhost/caf%C3%A9", "asset not found: caf\xC3\xA9"},
        {"veska://localhost/bad%FFbyte", "asset not found: bad\xEF\xBF\xBD" "byte"},
        {"veska://localhost/x#frag?no", "asset not found: x"},
        {"veska://localhost/%2Fslash", "asset not found: /slash"},
        {"https://elsewhere/", "asset not found: index.html"},
    };
    AssetSchemeContext context{[](std::string_view) { return nullptr; }, "https://localhost:8443", std::nullopt, {}};
    for (const auto& [url, body] : cases) {
        SCOPED_TRACE(url);
        const auto response = answerAssetRequest(context, platform::SchemeRequest{url, "GET", {}});
        EXPECT_EQ(response.status, 500);
        EXPECT_EQ(response.headers, (platform::HeaderList{{"Content-Type", "text/plain"},
                                                          {"Access-Control-Allow-Origin", "https://localhost:8443"}}));
        EXPECT_EQ(bodyText(response), body);
    }
}

TEST(AssetScheme, LookupTriesTheFallbacksInOrder) {
    struct Case {
        std::string url;
        std::vector<std::string> table;
        std::string served;
    };
    const std::vector<Case> cases{
        {"veska://localhost/about", {"about", "about.html", "about/index.html", "index.html"}, "about"},
        {"veska://localhost/about", {"about.html", "about/index.html", "index.html"}, "about.html"},
        {"veska://localhost/about", {"about/index.html", "index.html"}, "about/index.html"},
        {"veska://localhost/about", {"index.html"}, "index.html"},
        {"veska://localhost/", {"index.html"}, "index.html"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.served);
        std::map<std::string, std::vector<std::uint8_t>, std::less<>> table;
        for (const auto& path : testCase.table)
            table[path] = std::vector<std::uint8_t>(path.begin(), path.end());
        std::vector<std::string> asked;
        AssetSchemeContext context{[&](std::string_view path) -> const std::vector<std::uint8_t>* {
                                       asked.emplace_back(path);
                                       const auto found = table.find(path);
                                       return found == table.end() ? nullptr : &found->second;
                                   },
                                   "https://lms.example.org",
                                   "default-src 'self'",
                                   {{"X-Frame-Options", "DENY"}}};
        const auto response = answerAssetRequest(context, platform::SchemeRequest{testCase.url, "GET", {}});
        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(bodyText(response), testCase.served);
        EXPECT_EQ(asked.back(), testCase.served);
        const bool html = testCase.served.ends_with(".html");
        platform::HeaderList headers{{"Content-Type", html ? "text/html" : "application/octet-stream"}};
        if (html)
            headers.emplace_back("Content-Security-Policy", "default-src 'self'");
        headers.emplace_back("X-Frame-Options", "DENY");
        headers.emplace_back("Access-Control-Allow-Origin", "https://lms.example.org");
        EXPECT_EQ(response.headers, headers);
    }
}

// A running application with the main window, for the engine-side cases.
class WebViewHostTest : public ::testing::Test {
protected:
    // Ready is handed to the layer directly, so the window exists while no loop is running. Tests
    // that call run() afterwards get a second Ready and have to empty the window list first.
    void SetUp() override { ASSERT_TRUE(shell.layer->handle(run_event::Ready{}).ok()); }
    headless::HeadlessWebView& view() { return shell.webView(); }
    // Looked up by label at each call and dereferenced unchecked, so it must not be used once the
    // window has closed.
    WebViewHost& host() { return *shell.state->labels.webView("main"); }

    ShellHarness shell;
};

TEST_F(WebViewHostTest, AssetRequestsThroughTheSchemeTask) {
    const auto task = view().startSchemeTask("veska", platform::SchemeRequest{"veska://localhost/", "GET", {}});
    ASSERT_TRUE(view().responses.contains(task));
    const auto& response = view().responses.at(task);
    EXPECT_EQ(response.status, 500);
    EXPECT_EQ(bodyText(response), "asset not found: index.html");
    EXPECT_EQ(response.headers[1], (std::pair<std::string, std::string>{"Access-Control-Allow-Origin",
                                                                        "https://localhost:8443"}));
}

// The engine side may fail to build a request and hand over an error in its place. The shell then
// answers by itself, with no headers or body, and the ipc handler does not hear of it; a task left
// open would keep the page waiting.
TEST_F(WebViewHostTest, ARequestThatCannotBeBuiltGets404WithNothingElse) {
    const auto task = view().startSchemeTask("ipc", makeError("invalid header value"));
    ASSERT_TRUE(view().responses.contains(task));
    EXPECT_EQ(view().responses.at(task), (platform::SchemeResponse{404, {}, {}}));
    EXPECT_TRUE(shell.ipcRequests.empty());
}

TEST_F(WebViewHostTest, IpcRequestsGoToTheIpcHandlerAndAreAnsweredOnce) {
    const auto task =
        view().startSchemeTask("ipc", platform::SchemeRequest{"ipc://localhost/plugin%3Awebview%7Cprint", "POST", {}});
    EXPECT_EQ(shell.ipcRequests, Strings{"main ipc://localhost/plugin%3Awebview%7Cprint"});
    EXPECT_FALSE(view().responses.contains(task));
    ASSERT_EQ(shell.pendingIpcResponders.size(), 1u);
    shell.pendingIpcResponders[0](platform::SchemeResponse{200, {{wire::ResponseHeader, "error"}}, {'"', 'x', '"'}});
    shell.pendingIpcResponders[0](platform::SchemeResponse{500, {}, {}});
    ASSERT_TRUE(view().responses.contains(task));
    EXPECT_EQ(view().responses.at(task).status, 200);
    EXPECT_EQ(view().duplicateResponses, 0);
}

TEST_F(WebViewHostTest, ARequestThatWillNeverBeAnsweredIsReleasedAtOnce) {
    const auto kept = view().startSchemeTask("ipc", platform::SchemeRequest{"ipc://localhost/a", "POST", {}});
    const auto dropped = view().startSchemeTask("ipc", platform::SchemeRequest{"ipc://localhost/b", "POST", {}});
    const auto answered = view().startSchemeTask("ipc", platform::SchemeRequest{"ipc://localhost/c", "POST", {}});
    ASSERT_EQ(shell.pendingIpcResponders.size(), 3u);
    EXPECT_TRUE(view().releasedTasks.empty());
    // A copy of a responder keeps its request; the last copy gone unused releases it.
    SchemeResponder copy = shell.pendingIpcResponders[1];
    shell.pendingIpcResponders[1] = nullptr;
    EXPECT_TRUE(view().releasedTasks.empty());
    copy = nullptr;
    EXPECT_EQ(view().releasedTasks, std::vector<std::uint64_t>{dropped});
    // An answered request is not released when its responder goes.
    shell.pendingIpcResponders[2](platform::SchemeResponse{200, {}, {}});
    shell.pendingIpcResponders[2] = nullptr;
    EXPECT_TRUE(view().responses.contains(answered));
    EXPECT_EQ(view().releasedTasks, std::vector<std::uint64_t>{dropped});
    EXPECT_FALSE(view().responses.contains(kept));
}

TEST_F(WebViewHostTest, UnansweredRequestsAreCappedOldestFirst) {
    std::vector<std::uint64_t> tasks;
    const std::size_t total = MaxUnansweredSchemeTasks + 40;
    for (std::size_t i = 0; i < total; ++i)
        tasks.push_back(view().startSchemeTask("ipc", platform::SchemeRequest{"ipc://localhost/x", "POST", {}}));
    ASSERT_EQ(view().releasedTasks.size(), 40u);
    EXPECT_EQ(view().releasedTasks, std::vector<std::uint64_t>(tasks.begin(), tasks.begin() + 40));
    // A released request is never answered, nor released twice; the others still are.
    shell.pendingIpcResponders[0](platform::SchemeResponse{200, {}, {}});
    shell.pendingIpcResponders[0] = nullptr;
    shell.pendingIpcResponders[40](platform::SchemeResponse{200, {}, {}});
    EXPECT_FALSE(view().responses.contains(tasks[0]));
    EXPECT_TRUE(view().responses.contains(tasks[40]));
    EXPECT_EQ(view().releasedTasks.size(), 40u);
    shell.pendingIpcResponders.clear();
    EXPECT_EQ(view().releasedTasks.size(), total - 1);
}

TEST_F(WebViewHostTest, ATaskStoppedByTheEngineIsAnsweredIntoNothing) {
    const auto task = view().startSchemeTask("ipc", platform::SchemeRequest{"ipc://localhost/x", "POST", {}});
    view().stopSchemeTask(task);
    shell.pendingIpcResponders.at(0)(platform::SchemeResponse{200, {}, {}});
    EXPECT_TRUE(view().responses.empty());
}

TEST_F(WebViewHostTest, AnAnswerAfterTheWebViewIsGoneGoesNowhere) {
    view().startSchemeTask("ipc", platform::SchemeRequest{"ipc://localhost/x", "POST", {}});
    SchemeResponder responder = shell.pendingIpcResponders.at(0);
    // The window of the fixture was made before run(); Ready makes none again.
    shell.state->settings.record.app.windows.clear();
    // Keep the loop alive once the window is gone.
    shell.onEvent = [](const RunEvent& event) {
        if (const auto* exit = std::get_if<run_event::ExitRequested>(&event))
            exit->prevent.prevent();
    };
    shell.then([&] { shell.window().pressCloseButton(); });
    shell.then([&] {
        EXPECT_TRUE(shell.app.windows().empty());
        EXPECT_FALSE(shell.state->labels.hasWebView("main"));
        // On the loop's thread, with the web view released: nothing happens.
        responder(platform::SchemeResponse{200, {}, {}});
        shell.app.terminate();
    });
    EXPECT_EQ(shell.run(), 0);
    // After the loop has ended the answer is dropped as well.
    responder(platform::SchemeResponse{200, {}, {}});
    EXPECT_EQ(shell.setupFailure, "");
    EXPECT_EQ(shell.events.back(), "Exit");
}

TEST_F(WebViewHostTest, AnAnswerFromAnotherThreadIsDeliveredOnTheLoopThread) {
    const auto task = view().startSchemeTask("ipc", platform::SchemeRequest{"ipc://localhost/x", "POST", {}});
    SchemeResponder responder = shell.pendingIpcResponders.at(0);
    std::thread answering;
    std::thread::id answeredOn;
    shell.onEvent = [&](const RunEvent& event) {
        if (std::holds_alternative<run_event::Ready>(event)) {
            answering = std::thread([responder] { responder(platform::SchemeResponse{202, {}, {}}); });
        }
    };
    // The window of the harness was made before run(); Ready makes none again.
    shell.state->settings.record.app.windows.clear();
    shell.then([&] {
        answering.join();
    });
    shell.then([&] {
        answeredOn = std::this_thread::get_id();
        EXPECT_TRUE(view().responses.contains(task));
        shell.app.terminate();
    });
    EXPECT_EQ(shell.run(), 0);
    ASSERT_TRUE(view().responses.contains(task));
    EXPECT_EQ(view().responses.at(task).status, 202);
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
}

// Before the first commit there is no page of the site to run a script in, so scripts wait in the
// order they came. The commit runs them and empties the queue; "three()" then runs directly, and
// the second commit repeats nothing.
TEST_F(WebViewHostTest, ScriptsBeforeTheFirstCommitAreQueuedAndFlushedOnce) {
    host().evaluateScript("one()");
    host().evaluateScript("two()");
    EXPECT_TRUE(view().evaluatedScripts.empty());
    view().commitNavigation("https://localhost:8443/");
    EXPECT_EQ(view().evaluatedScripts, (Strings{"one()", "two()"}));
    host().evaluateScript("three()");
    view().commitNavigation("https://localhost:8443/next");
    EXPECT_EQ(view().evaluatedScripts, (Strings{"one()", "two()", "three()"}));
}

// Hooks belong to the bridge, and a bridge is given to the layer when it is made. A second layer
// on the same loop is therefore used, with a bridge that has the hook.
TEST_F(WebViewHostTest, PageLoadHooksHearStartedAndFinished) {
    // A web view prepared with a hook, in a second window.
    auto record = settings::mainWindowRecord();
    // The fixture's window already uses "main", and a label in use would be refused.
    record.label = "hooked";
    WebViewBridge bridge = shell.bridge();
    Strings heard;
    bridge.pageLoadHooks.push_back([&](const std::string& label, const std::string& url, PageLoadPhase phase) {
        heard.push_back(label + (phase == PageLoadPhase::Started ? " started " : " finished ") + url);
    });
    ApplicationLayer layer(*shell.loop, bridge);
    ASSERT_TRUE(layer.createWindow(record).ok());
    // Index 1, as the fixture's own window is first.
    auto& hooked = shell.webView(1);
    hooked.commitNavigation("https://localhost:8443/");
    hooked.finishNavigation("https://localhost:8443/");
    // Started is reported at the commit and Finished at the end of the load, both with the web
    // view's label and the address.
    EXPECT_EQ(heard, (Strings{"hooked started https://localhost:8443/", "hooked finished https://localhost:8443/"}));
}

// Of the first four posts just one gets through: a body that is not a string, another handler's
// name and a message from another frame are each dropped in silence.
TEST_F(WebViewHostTest, MessageChannelTakesStringsOnTheIpcHandlerOnly) {
    view().postScriptMessage("ipc", std::string("{\"cmd\":\"x\"}"), "https://localhost:8443/page");
    view().postScriptMessage("ipc", std::nullopt, "https://localhost:8443/page");
    view().postScriptMessage("other", std::string("{}"), "https://localhost:8443/page");
    // A message the engine says came from another frame is dropped; one whose
    // frame the engine does not name is taken (the invoke key decides).
    view().postScriptMessage("ipc", std::string("{\"from\":\"frame\"}"), "https://localhost:8443/page",
                             platform::MessageFrame::Other);
    EXPECT_EQ(shell.messages, Strings{"main https://localhost:8443/page {\"cmd\":\"x\"}"});
    view().postScriptMessage("ipc", std::string("{\"from\":\"unknown\"}"), "https://localhost:8443/page",
                             platform::MessageFrame::Unknown);
    EXPECT_EQ(shell.messages, (Strings{"main https://localhost:8443/page {\"cmd\":\"x\"}",
                                       "main https://localhost:8443/page {\"from\":\"unknown\"}"}));
    // Takes away the message from the unnamed frame and its evaluator, so that the one left
    // belongs to the first message.
    shell.messages.pop_back();
    shell.evaluators.pop_back();
    // The evaluator runs in the posting web view, queued before the first commit.
    ASSERT_EQ(shell.evaluators.size(), 1u);
    // A reply takes the same way as other scripts: nothing has been committed yet, so it waits and
    // runs at the commit below.
    shell.evaluators[0]("reply()");
    EXPECT_TRUE(view().evaluatedScripts.empty());
    view().commitNavigation("https://localhost:8443/page");
    EXPECT_EQ(view().evaluatedScripts, Strings{"reply()"});
}

}  // namespace
}  // namespace lexora::shell

namespace lexora::shell {
namespace {

// Web views with equal keys share one context. The key is built from the directory and the kind of
// store, and the plain default gives an empty text. Incognito wins over an identifier: with both
// set, the key ends in "|non-persistent" and the identifier is left out.
TEST(WebContexts, TheKeyNamesTheDataDirectoryAndTheDataStore) {
    struct Case {
        std::optional<std::string> directory;
        bool incognito;
        std::optional<std::array<std::uint8_t, 16>> identifier;
        std::string expected;
    };
    // Small and large byte values are mixed on purpose: each byte must give exactly two lower-case
    // hex digits, so 0x01 becomes "01" and 0xff stays "ff".
    const std::array<std::uint8_t, 16> id{0x00, 0x01, 0x7f, 0x80, 0xab, 0xff, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x10};
    const std::vector<Case> cases{
        {std::nullopt, false, std::nullopt, ""},
        {"profile-b", false, std::nullopt, "dir:profile-b"},
        {std::nullopt, true, std::nullopt, "|non-persistent"},
        {"profile-b", true, id, "dir:profile-b|non-persistent"},
        {std::nullopt, false, id, "|id:00017f80abff00000000000000000010"},
    };
    for (const auto& testCase : cases) {
        auto record = settings::mainWindowRecord();
        record.dataDirectory = testCase.directory;
        record.incognito = testCase.incognito;
        record.dataStoreIdentifier = testCase.identifier;
        EXPECT_EQ(webContextKey(record), testCase.expected);
    }
}

// Windows "main" and "second" have the same key, while "separate" has a data directory and so a
// context of its own. The schemes are new for the first web view of each context and already known
// for the next.
TEST(WebContexts, SchemesAreRegisteredOncePerContextAndTheContextForgetsClosedWebViews) {
    auto bundle = testing::testSettings();
    auto second = settings::mainWindowRecord();
    second.label = "second";
    auto separate = settings::mainWindowRecord();
    separate.label = "separate";
    separate.dataDirectory = "profile-b";
    bundle.record.app.windows.push_back(second);
    bundle.record.app.windows.push_back(separate);
    testing::ShellHarness shell(std::move(bundle));
    // The windows are made when the running loop handles Ready, so the checks are queued to run
    // after it.
    shell.then([&] {
        ASSERT_EQ(shell.app.windows().size(), 3u);
        EXPECT_EQ(shell.webView(0).configuration.schemesNewToContext, (Strings{"veska", "ipc"}));
        // Empty, because "main" has registered both schemes in the shared context; a repeated
        // registration is what the list is there to avoid.
        EXPECT_EQ(shell.webView(1).configuration.schemesNewToContext, Strings{});
        EXPECT_EQ(shell.webView(2).configuration.schemesNewToContext, (Strings{"veska", "ipc"}));
        EXPECT_EQ(shell.webView(0).configuration.webContextKey, "");
        EXPECT_EQ(shell.webView(2).configuration.webContextKey, "dir:profile-b");
        EXPECT_EQ(shell.state->webContexts.webViews(""), (Strings{"main", "second"}));
        EXPECT_EQ(shell.state->webContexts.webViews("dir:profile-b"), Strings{"separate"});
        shell.window(1).pressCloseButton();
    });
    // Runs after the close. The context drops "second" from its web views but keeps its schemes,
    // which still serve "main".
    shell.then([&] {
        EXPECT_EQ(shell.state->webContexts.webViews(""), Strings{"main"});
        EXPECT_EQ(shell.state->webContexts.schemes(""), (Strings{"veska", "ipc"}));
        shell.app.terminate();
    });
    EXPECT_EQ(shell.run(), 0);
}

// The creation is made to fail once, and Ready is then handled a second time as a new attempt. Had
// the failed web view been entered in the context, the second one would be told that no scheme is
// new to it, although none had been registered.
TEST(WebContexts, AFailedWebViewRegistersNothingInItsContext) {
    testing::ShellHarness shell;
    shell.app.failNextWebView = "engine missing";
    ASSERT_FALSE(shell.layer->handle(run_event::Ready{}).ok());
    EXPECT_EQ(shell.state->webContexts.webViews(""), Strings{});
    EXPECT_EQ(shell.state->webContexts.schemes(""), Strings{});
    ASSERT_TRUE(shell.layer->handle(run_event::Ready{}).ok());
    // Both schemes are still listed as new, so the second attempt starts from the same state as
    // the first.
    EXPECT_EQ(shell.webView().configuration.schemesNewToContext, (Strings{"veska", "ipc"}));
}

}  // namespace
}  // namespace lexora::shell
