// The page policies, as the decisions the backend asks for.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "shell/page/back_forward_script.h"
#include "shell/page/content_disposition.h"
#include "shell/page/page_policy.h"
#include "shell/page/web_view_host.h"
#include "shell_test_support.h"

namespace lexora::shell {
namespace {

using platform::NavigationPolicy;
using platform::PermissionDecision;
using testing::ShellHarness;
using Strings = std::vector<std::string>;

// A download request is decided by the handler alone: Cancel without one, Download with one,
// whether it comes from the main frame or a subframe. The rest is allowed here, even mail links
// and unknown schemes, because schemes are decided separately by navigationSchemePolicy.
TEST(PagePolicy, NavigationAction) {
    struct Case {
        const char* name;
        platform::NavigationAction action;
        DownloadHandler downloads;
        NavigationPolicy expected;
    };
    const std::vector<Case> cases{
        {"the site", {"https://localhost:8443/course/1", false, true}, DownloadHandler::Absent, NavigationPolicy::Allow},
        {"another site", {"https://elsewhere.example/", false, true}, DownloadHandler::Absent, NavigationPolicy::Allow},
        {"a frame of another site", {"https://video.example/embed", false, false}, DownloadHandler::Absent,
         NavigationPolicy::Allow},
        {"mail link", {"mailto:teacher@example.org", false, true}, DownloadHandler::Absent, NavigationPolicy::Allow},
        {"custom scheme", {"zoommtg://join?id=1", false, true}, DownloadHandler::Absent, NavigationPolicy::Allow},
        {"unparseable URL", {"http://exa mple/<>", false, true}, DownloadHandler::Absent, NavigationPolicy::Allow},
        {"empty URL", {"", false, true}, DownloadHandler::Absent, NavigationPolicy::Allow},
        {"download attribute", {"https://localhost:8443/file.zip", true, true}, DownloadHandler::Absent,
         NavigationPolicy::Cancel},
        {"download attribute in a frame", {"https://localhost:8443/file.zip", true, false}, DownloadHandler::Absent,
         NavigationPolicy::Cancel},
        {"download with a download handler", {"https://localhost:8443/file.zip", true, true},
         DownloadHandler::Present, NavigationPolicy::Download},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A null check and a check that accepts everything have to agree, so leaving the check
        // unset means no restriction.
        EXPECT_EQ(navigationActionPolicy(testCase.action, testCase.downloads, nullptr), testCase.expected);
        EXPECT_EQ(navigationActionPolicy(testCase.action, testCase.downloads, [](const Url&) { return true; }),
                  testCase.expected);
    }
}

// A URL that does not parse cannot be handed to the check as a Url, so it is allowed without
// asking. The recorded list proves this: three navigations are decided, but only two reach the
// check.
TEST(PagePolicy, ANavigationCheckSeesParsedUrlsOnly) {
    Strings checked;
    // The lambda keeps a reference to the list, so the entries added while policies are decided
    // can be compared at the end.
    const NavigationCheck refuseOthers = [&](const Url& url) {
        checked.push_back(url.text());
        return url.host() == "localhost";
    };
    EXPECT_EQ(navigationActionPolicy({"https://localhost:8443/", false, true}, DownloadHandler::Absent, refuseOthers),
              NavigationPolicy::Allow);
    EXPECT_EQ(navigationActionPolicy({"https://elsewhere/", false, true}, DownloadHandler::Absent, refuseOthers),
              NavigationPolicy::Cancel);
    EXPECT_EQ(navigationActionPolicy({"not a url", false, true}, DownloadHandler::Absent, refuseOthers),
              NavigationPolicy::Allow);
    EXPECT_EQ(checked, (Strings{"https://localhost:8443/", "https://elsewhere/"}));
}

// The first flag says whether the engine can show the response, the second whether it is for the
// main frame. A handler changes the answer only for a response that cannot be shown, from Cancel
// to Download. One that can be shown is allowed with or without a handler.
TEST(PagePolicy, NavigationResponse) {
    struct Case {
        platform::NavigationResponse response;
        DownloadHandler downloads;
        NavigationPolicy expected;
    };
    const std::vector<Case> cases{
        {{true, true, std::nullopt}, DownloadHandler::Absent, NavigationPolicy::Allow},
        // A response the engine cannot show is not shown: the page stays.
        {{false, true, std::nullopt}, DownloadHandler::Absent, NavigationPolicy::Cancel},
        {{false, false, std::nullopt}, DownloadHandler::Absent, NavigationPolicy::Cancel},
        {{true, true, std::nullopt}, DownloadHandler::Present, NavigationPolicy::Allow},
        {{false, true, std::nullopt}, DownloadHandler::Present, NavigationPolicy::Download},
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(navigationResponsePolicy(testCase.response, testCase.downloads), testCase.expected);
}

// The type is read without regard to case or surrounding spaces, and any type other than inline
// counts as an attachment. A parameter standing where the type belongs is not a type, so a field
// that starts with filename= is ignored.
TEST(PagePolicy, AnAttachmentIsNeverShownAsAPage) {
    struct Case {
        const char* disposition;
        bool attachment;
    };
    // Only commas outside quotes separate joined fields, and one attachment among the fields is
    // enough. In inline; filename="a, attachment" the comma is quoted, so there is one field of
    // type inline and the answer is false. In inline, attachment; filename=b.html the second field
    // makes it true.
    const Case cases[] = {
        {"attachment", true},
        {"attachment; filename=\"notes.html\"", true},
        {"ATTACHMENT;filename=a.html", true},
        {"  attachment  ; filename*=UTF-8''a%20b.html", true},
        {"x-unknown-type", true},  // unknown types count as attachments
        {"inline", false},
        {"Inline; filename=\"a.pdf\"", false},
        {"", false},
        {"; filename=\"a.html\"", false},  // no type: ignored
        {"filename=\"a.html\"", false},
        {"inline; filename=\"a, attachment\"", false},  // a comma inside a quoted name
        {"inline, attachment; filename=b.html", true},   // two fields joined
        {"attachment; filename=\"a,b\", inline", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.disposition);
        EXPECT_EQ(isAttachmentDisposition(c.disposition), c.attachment);
        // Every disposition is tried with all four combinations of the flags, because an
        // attachment must win even when the engine could show it. The expected values do not use
        // mainFrame, so a subframe gets the same answer as the main frame.
        for (const bool mainFrame : {true, false}) {
            for (const bool canShow : {true, false}) {
                const platform::NavigationResponse response{canShow, mainFrame, c.disposition};
                EXPECT_EQ(navigationResponsePolicy(response, DownloadHandler::Absent),
                          c.attachment || !canShow ? NavigationPolicy::Cancel : NavigationPolicy::Allow);
                EXPECT_EQ(navigationResponsePolicy(response, DownloadHandler::Present),
                          c.attachment || !canShow ? NavigationPolicy::Download : NavigationPolicy::Allow);
            }
        }
    }
}

// The decision compares the origin of the top-level page, the third string of the request, with
// the site. The origin that asks does not decide: a frame from elsewhere inside a site page is
// granted, while a frame of the site inside a foreign page is denied.
TEST(PagePolicy, CameraAndMicrophoneOnlyForPagesOfTheSite) {
    const Url site = Url::parse("https://localhost:8443/").value();
    using platform::MediaCaptureType;
    struct Case {
        const char* name;
        platform::MediaCaptureRequest request;
        PermissionDecision expected;
    };
    // Scheme, host and port must all match, so port 9443, plain http and a subdomain are each
    // denied. Display capture is denied even on a site page, which means the type of capture
    // matters besides the origin.
    const std::vector<Case> cases{
        {"site page, camera",
         {"https://localhost:8443", "https://localhost:8443/live", "https://localhost:8443/live", true,
          MediaCaptureType::Camera},
         PermissionDecision::Grant},
        {"site page, microphone",
         {"https://localhost:8443", "https://localhost:8443/", "https://localhost:8443/", true,
          MediaCaptureType::Microphone},
         PermissionDecision::Grant},
        {"site page, both",
         {"https://localhost:8443", "https://localhost:8443/", "https://localhost:8443/x?y#z", true,
          MediaCaptureType::CameraAndMicrophone},
         PermissionDecision::Grant},
        {"frame of another site inside a site page",
         {"https://meet.example", "https://meet.example/room", "https://localhost:8443/class", false,
          MediaCaptureType::CameraAndMicrophone},
         PermissionDecision::Grant},
        {"another site reached by a link",
         {"https://elsewhere.example", "https://elsewhere.example/", "https://elsewhere.example/", true,
          MediaCaptureType::Camera},
         PermissionDecision::Deny},
        {"site frame inside another site",
         {"https://localhost:8443", "https://localhost:8443/embed", "https://elsewhere.example/", false,
          MediaCaptureType::Microphone},
         PermissionDecision::Deny},
        {"same host, other port",
         {"https://localhost:9443", "https://localhost:9443/", "https://localhost:9443/", true,
          MediaCaptureType::Camera},
         PermissionDecision::Deny},
        {"same host, plain http",
         {"http://localhost:8443", "http://localhost:8443/", "http://localhost:8443/", true, MediaCaptureType::Camera},
         PermissionDecision::Deny},
        {"subdomain", {"https://a.localhost:8443", "", "https://a.localhost:8443/", true, MediaCaptureType::Camera},
         PermissionDecision::Deny},
        {"no top-level URL", {"https://localhost:8443", "", "", true, MediaCaptureType::Camera},
         PermissionDecision::Deny},
        {"about:blank top level", {"null", "", "about:blank", true, MediaCaptureType::Camera},
         PermissionDecision::Deny},
        {"screen capture, site page",
         {"https://localhost:8443", "https://localhost:8443/", "https://localhost:8443/", true,
          MediaCaptureType::Display},
         PermissionDecision::Deny},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(mediaCapturePolicy(testCase.request, site), testCase.expected);
    }
    // The default port written out is the same origin.
    const Url production = Url::parse("https://learn.ovrelia.com/").value();
    // 443 is the default port of https, so both URLs have the same origin although their texts
    // differ. Comparing the strings would wrongly deny this request.
    EXPECT_EQ(mediaCapturePolicy({"", "", "https://learn.ovrelia.com:443/c", true, MediaCaptureType::Camera},
                                 production),
              PermissionDecision::Grant);
}

// The flags for several files and for directories are carried over independently of each other, so
// all four combinations appear in the table.
TEST(PagePolicy, FileChooser) {
    struct Case {
        platform::OpenPanelParameters parameters;
        bool multiple;
        bool directories;
    };
    const std::vector<Case> cases{
        {{false, false, {}}, false, false},
        {{true, false, {"image/*"}}, true, false},
        {{false, true, {".pdf", ".docx"}}, false, true},
        {{true, true, {}}, true, true},
    };
    for (const auto& testCase : cases) {
        const auto options = openPanelPolicy(testCase.parameters);
        // Files stay selectable even when the page asks for directories, so allowing directories
        // adds to the choice and does not replace it.
        EXPECT_TRUE(options.canChooseFiles);
        EXPECT_EQ(options.allowsMultipleSelection, testCase.multiple);
        EXPECT_EQ(options.canChooseDirectories, testCase.directories);
        // `accept` is not passed on: every file can be chosen.
        EXPECT_TRUE(options.allowedTypes.empty());
        EXPECT_TRUE(options.modalForApplication);
    }
}

TEST(PagePolicy, ScriptDialogsAreNeverShown) {
    using platform::ScriptDialogKind;
    struct Case {
        ScriptDialogKind kind;
        platform::ScriptDialogAnswer expected;
    };
    // Confirm and Prompt get a negative answer and no text, just like Alert. BeforeUnload is the
    // one kind whose second field is true, so it must not be folded into the same case as the
    // others.
    const std::vector<Case> cases{
        {ScriptDialogKind::Alert, {false, false, std::nullopt}},
        {ScriptDialogKind::Confirm, {false, false, std::nullopt}},
        {ScriptDialogKind::Prompt, {false, false, std::nullopt}},
        {ScriptDialogKind::BeforeUnload, {false, true, std::nullopt}},
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(scriptDialogPolicy(testCase.kind), testCase.expected);
}

// The vertical axis is flipped by subtracting from the height, and both coordinates are then cut
// toward zero. With 12.9 and 0.5 in a height of 920, x becomes 12 and y is 919.5, cut to 919.
// Points outside the view are not clamped: -3.7 gives -3, where rounding down would give -4, and
// 930 gives -10.
TEST(PagePolicy, DragPositionsFromTheTopLeft) {
    struct Case {
        double x, yFromBottom, height;
        platform::DragPosition expected;
    };
    const std::vector<Case> cases{
        {10, 900, 920, {10, 20}}, {0, 920, 920, {0, 0}}, {12.9, 0.5, 920, {12, 919}}, {-3.7, 930, 920, {-3, -10}},
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(platform::dragPosition(testCase.x, testCase.yFromBottom, testCase.height), testCase.expected);
    // None is turned into Copy, and Copy stays as it is. EngineDragPolicyTest shows where a
    // running web view applies this.
    EXPECT_EQ(engineDragOperation(platform::DragOperation::None), platform::DragOperation::Copy);
    EXPECT_EQ(engineDragOperation(platform::DragOperation::Copy), platform::DragOperation::Copy);
}

// The delegate answers of a running web view.
class WebViewPolicyTest : public ::testing::Test {
protected:
    explicit WebViewPolicyTest(settings::SettingsBundle bundle = testing::testSettings()) : shell(std::move(bundle)) {}
    void SetUp() override {
        ASSERT_TRUE(shell.layer->handle(run_event::Ready{}).ok());
        // Ready made the window already; the loop's own Ready makes none again.
        shell.state->settings.record.app.windows.clear();
    }
    headless::HeadlessWebView& view() { return shell.webView(); }

    ShellHarness shell;
};

TEST_F(WebViewPolicyTest, TheClientsAnswer) {
    EXPECT_EQ(view().navigation().decidePolicyForNavigationAction({"https://elsewhere.example/", false, true}),
              NavigationPolicy::Allow);
    EXPECT_EQ(view().navigation().decidePolicyForNavigationAction({"https://localhost:8443/a.zip", true, true}),
              NavigationPolicy::Cancel);
    EXPECT_EQ(view().navigation().decidePolicyForNavigationResponse({false, true, std::nullopt}), NavigationPolicy::Cancel);
    EXPECT_EQ(view().navigation().decidePolicyForNavigationResponse({true, true, "inline"}), NavigationPolicy::Allow);
    EXPECT_EQ(view().navigation().decidePolicyForNavigationResponse({true, true, "attachment; filename=a.html"}),
              NavigationPolicy::Cancel);
    EXPECT_EQ(view().navigation().decidePolicyForNavigationResponse({true, false, "attachment"}), NavigationPolicy::Cancel);
    EXPECT_FALSE(view().navigation().allowsDownload("https://localhost:8443/a.zip"));
    EXPECT_FALSE(view().ui().closesWindowForPage());
    EXPECT_EQ(view().ui().requestMediaCapturePermission(
                  {"https://localhost:8443", "https://localhost:8443/", "https://localhost:8443/", true,
                   platform::MediaCaptureType::CameraAndMicrophone}),
              PermissionDecision::Grant);
    EXPECT_EQ(view().ui().requestMediaCapturePermission({"https://elsewhere.example", "https://elsewhere.example/",
                                                        "https://elsewhere.example/", true,
                                                        platform::MediaCaptureType::Camera}),
              PermissionDecision::Deny);
    EXPECT_EQ(view().ui().requestMediaCapturePermission({"https://localhost:8443", "https://localhost:8443/",
                                                        "https://localhost:8443/", true,
                                                        platform::MediaCaptureType::Display}),
              PermissionDecision::Deny);
    EXPECT_TRUE(view().ui().openPanelOptions({true, false, {"image/png"}}).allowsMultipleSelection);
    EXPECT_EQ(view().ui().runScriptDialog(platform::ScriptDialogKind::Confirm),
              (platform::ScriptDialogAnswer{false, false, std::nullopt}));
    EXPECT_FALSE(view().input().acceptsFirstMouse());
    // A content process that ended under a shown page reloads it once, and
    // nothing else is loaded.
    view().commitNavigation("https://localhost:8443/");
    view().navigation().webContentProcessDidTerminate(platform::TerminationReason::Crashed);
    EXPECT_EQ(view().loadedUrls.size(), 1u);
    EXPECT_EQ(view().reloads.size(), 1u);
}

// One drag is followed along two paths: the window events that reach the application, and the page
// events with their JSON payloads. Both must report the same positions in the same order.
TEST_F(WebViewPolicyTest, DragsAreTakenAndPostedAsWindowEvents) {
    std::vector<DragDropEvent> reported;
    shell.onEvent = [&](const RunEvent& event) {
        // A drag sits two variants deep, inside the window event and then inside its own event.
        // Both lookups give null for other alternatives, so the unrelated events of the run are
        // passed over.
        if (const auto* window = std::get_if<run_event::WindowEvent>(&event)) {
            if (const auto* drag = std::get_if<window_event::DragDrop>(&window->event))
                reported.push_back(drag->event);
        }
    };
    Strings offered;
    // The name is captured by value, as the loop variable is gone when the listener runs. The
    // pointer stays valid because it refers to a string literal.
    for (const char* name : {"veska://drag-enter", "veska://drag-over", "veska://drag-drop", "veska://drag-leave"})
        shell.state->pageEventListeners.listen("main", name, [&offered, name](const std::string& payload) {
            offered.push_back(std::string(name) + " " + payload);
        });
    const Strings paths{"/home/learner/essay.pdf"};
    std::vector<std::string> answers;
    // The steps are queued before the loop runs, and terminate is queued last. That lets the drag
    // calls happen inside the loop and then lets run() return.
    shell.then([&] {
        // Locations from the bottom of a 920-point-high web view.
        EXPECT_EQ(view().dragEnter(paths, 100.7, 820.2), platform::DragOperation::Copy);
        EXPECT_EQ(view().dragOver(110, 810), platform::DragOperation::Copy);
        EXPECT_TRUE(view().dragDrop(paths, 120, 800));
        view().dragLeave();
    });
    shell.then([&] { shell.app.terminate(); });
    EXPECT_EQ(shell.run(), 0);
    // With drag and drop enabled the shell takes the drag for itself, and none of the four calls
    // is passed to the engine.
    EXPECT_EQ(view().engineDragCalls, 0);
    const std::vector<DragDropEvent> expected{
        drag_drop::Enter{paths, {100, 99}},
        drag_drop::Over{{110, 110}},
        drag_drop::Drop{paths, {120, 120}},
        drag_drop::Leave{},
    };
    EXPECT_EQ(reported, expected);
    // Over carries a position but no paths, and Leave has null as its payload. A listener
    // therefore has to remember the paths from the enter event if it needs them during the drag.
    EXPECT_EQ(offered, (Strings{
                           "veska://drag-enter {\"paths\":[\"/home/learner/essay.pdf\"],\"position\":{\"x\":100,\"y\":99}}",
                           "veska://drag-over {\"position\":{\"x\":110,\"y\":110}}",
                           "veska://drag-drop {\"paths\":[\"/home/learner/essay.pdf\"],\"position\":{\"x\":120,\"y\":120}}",
                           "veska://drag-leave null",
                       }));
}

class EngineDragPolicyTest : public WebViewPolicyTest {
protected:
    // Static because it is called to make the argument of the base constructor, before any member
    // of this class exists. It edits a copy of the test settings, so other fixtures keep drag and
    // drop enabled.
    static settings::SettingsBundle withoutDragDrop() {
        auto bundle = testing::testSettings();
        bundle.record.app.windows.front().dragDropEnabled = false;
        return bundle;
    }
    EngineDragPolicyTest() : WebViewPolicyTest(withoutDragDrop()) {}
};

// The engine's None is returned unchanged by dragEnter but becomes Copy in dragOver. The two calls
// must not be made to share one conversion.
TEST_F(EngineDragPolicyTest, WithDragDropOffTheEngineSeesDragsAndNoneBecomesCopy) {
    view().engineDragAnswer = platform::DragOperation::None;
    EXPECT_EQ(view().dragEnter({"/tmp/a"}, 1, 1), platform::DragOperation::None);
    EXPECT_EQ(view().dragOver(1, 1), platform::DragOperation::Copy);
    view().dragDrop({"/tmp/a"}, 1, 1);
    view().dragLeave();
    // Enter, over, drop and leave make four calls. The count is checked before the next dragOver,
    // which would add a fifth.
    EXPECT_EQ(view().engineDragCalls, 4);
    view().engineDragAnswer = platform::DragOperation::Copy;
    EXPECT_EQ(view().dragOver(1, 1), platform::DragOperation::Copy);
}

// Buttons 3 and 4 are the back and forward buttons. For them the web view evaluates one script and
// the engine does not see the event. Any other button goes to the engine and runs no script.
TEST_F(WebViewPolicyTest, BackAndForwardButtonsBecomeScriptsOtherButtonsGoToTheEngine) {
    struct Case {
        int button;
        bool down;
        bool handled;
        std::vector<std::string> fragments;
    };
    // The history call is part of the script for the press as well as for the release. Whether it
    // is carried out is decided inside the script when it runs, which the Node.js test further
    // down checks.
    const std::vector<Case> cases{
        {3, true, true, {"new MouseEvent(\"mousedown\"", "button: 3", "window.history.back()"}},
        {3, false, true, {"new MouseEvent(\"mouseup\"", "button: 3", "window.history.back()"}},
        {4, true, true, {"new MouseEvent(\"mousedown\"", "button: 4", "window.history.forward()"}},
        {4, false, true, {"new MouseEvent(\"mouseup\"", "button: 4", "window.history.forward()"}},
        {2, true, false, {}},
        {5, false, false, {}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.button);
        // All cases share one web view, so its counters keep growing and each case compares with
        // the values taken just before its own event.
        const std::size_t before = view().evaluatedScripts.size();
        const int engineBefore = view().engineMouseEvents;
        platform::MouseButtonEvent event;
        event.buttonNumber = testCase.button;
        event.down = testCase.down;
        EXPECT_EQ(view().otherMouse(event), testCase.handled);
        if (testCase.handled) {
            // At once, although no navigation has committed yet.
            ASSERT_EQ(view().evaluatedScripts.size(), before + 1);
            for (const auto& fragment : testCase.fragments)
                EXPECT_NE(view().evaluatedScripts.back().find(fragment), std::string::npos) << fragment;
            EXPECT_EQ(view().engineMouseEvents, engineBefore);
        } else {
            EXPECT_EQ(view().evaluatedScripts.size(), before);
            EXPECT_EQ(view().engineMouseEvents, engineBefore + 1);
        }
    }
}

class FirstMousePolicyTest : public WebViewPolicyTest {
protected:
    // Static for the same reason as in EngineDragPolicyTest: it supplies the argument of the base
    // constructor.
    static settings::SettingsBundle withFirstMouse() {
        auto bundle = testing::testSettings();
        bundle.record.app.windows.front().acceptFirstMouse = true;
        return bundle;
    }
    FirstMousePolicyTest() : WebViewPolicyTest(withFirstMouse()) {}
};

TEST_F(FirstMousePolicyTest, AcceptsFirstMouseFollowsTheRecord) { EXPECT_TRUE(view().input().acceptsFirstMouse()); }

// Runs the back/forward script in Node.js against a stand-in page: a
// MouseEvent that keeps its init values, an element under the pointer that
// records what is dispatched on it, and a history that records its calls.
nlohmann::json runInPage(const std::string& script, bool preventDefault) {
    // The seed stays the same within a test run, so successive calls use the same path. That works
    // because each call removes the directory before it returns.
    const auto directory = std::filesystem::temp_directory_path() /
                           ("lexora-back-forward-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(directory);
    const auto file = directory / "page.js";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Node.js opens it. PREVENT may be declared after the element that uses it,
    // because it is read only when the script dispatches its event.
    std::ofstream(file) << R"JS(
const dispatched = [];
const calls = [];
class MouseEvent {
  constructor(type, init) {
    Object.assign(this, init);
    this.type = type;
    this.defaultPrevented = false;
    this.cancelBubble = false;
  }
  preventDefault() { if (this.cancelable) this.defaultPrevented = true; }
}
const element = {
  dispatchEvent(event) {
    if (PREVENT) event.preventDefault();
    dispatched.push({ type: event.type, button: event.button, buttons: event.buttons, x: event.x, y: event.y,
      clientX: event.clientX, clientY: event.clientY, layerX: event.layerX, layerY: event.layerY,
      pageX: event.pageX, pageY: event.pageY, screenX: event.screenX, screenY: event.screenY, detail: event.detail,
      viewIsWindow: event.view === window, bubbles: event.bubbles, cancelable: event.cancelable,
      composed: event.composed, cancelBubble: event.cancelBubble, ctrlKey: event.ctrlKey, metaKey: event.metaKey,
      shiftKey: event.shiftKey, altKey: event.altKey });
    return !event.defaultPrevented;
  }
};
const window = { screenX: 200, screenY: 100, history: { back: () => calls.push('back'), forward: () => calls.push('forward') } };
window.window = window;
const document = { elementFromPoint: (x, y) => { calls.push('elementFromPoint ' + x + ' ' + y); return element; } };
)JS" << "const PREVENT = " << (preventDefault ? "true" : "false") << ";\n"
                         << script << "\nconsole.log(JSON.stringify({ dispatched, calls }));\n";
    std::string output;
    // Error output is joined to the normal output, so a script that throws leaves text that is not
    // valid JSON and the caller notices the failure.
    const std::string command = "node " + file.string() + " 2>&1";
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        // fread returns 0 at the end of the output, which ends the loop. The buffer is not
        // null-terminated, so the count has to be passed to append.
        while (const std::size_t read = fread(buffer, 1, sizeof buffer, pipe))
            output.append(buffer, read);
        // pclose waits for Node.js to finish, so it comes before the directory with the script is
        // removed.
        pclose(pipe);
    }
    std::filesystem::remove_all(directory);
    // With exceptions turned off, unreadable output gives a discarded value. The same happens when
    // the pipe could not be opened and output is still empty, so callers must test is_discarded()
    // before using the result.
    return nlohmann::json::parse(output, nullptr, false);
}

TEST(BackForwardScript, BuildsTheSyntheticEventAndStepsHistoryOnlyOnAnUnpreventedMouseUp) {
    if (std::system("node --version > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "Node.js is not installed";
    // The values are picked to show each conversion: 40.8 has to be cut to 40, and -5 has to be
    // raised to 0, since the script works with whole coordinates that are not negative.
    platform::MouseButtonEvent event;
    event.buttonNumber = 3;
    event.x = 40.8;
    event.y = -5;
    event.clickCount = 2;
    event.pressedButtons = 8;
    event.modifierFlags = platform::ModifierControl | platform::ModifierShift;
    struct Case {
        const char* name;
        bool down;
        int button;
        bool prevent;
        Strings calls;
    };
    // The element under the pointer is looked up first in every case, since the event is
    // dispatched on it. History moves only on a release that the page did not prevent. A press
    // stops after the lookup, and so does a prevented release.
    const std::vector<Case> cases{
        {"back press", true, 3, false, {"elementFromPoint 40 0"}},
        {"back release", false, 3, false, {"elementFromPoint 40 0", "back"}},
        {"forward release", false, 4, false, {"elementFromPoint 40 0", "forward"}},
        {"prevented back release", false, 3, true, {"elementFromPoint 40 0"}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // One event is reused, and only its direction and button change from case to case. That is
        // why position, click count, pressed buttons and modifiers can be checked with fixed
        // values below.
        event.down = testCase.down;
        event.buttonNumber = testCase.button;
        const auto script = backForwardScript(event);
        // backForwardScript returns an optional, which must hold a script before it is
        // dereferenced.
        ASSERT_TRUE(script.has_value());
        const nlohmann::json page = runInPage(*script, testCase.prevent);
        // Fatal, because indexing into a discarded value would be meaningless. The script is
        // printed so that a syntax error can be found in it.
        ASSERT_FALSE(page.is_discarded()) << *script;
        EXPECT_EQ(page["calls"].get<Strings>(), testCase.calls);
        ASSERT_EQ(page["dispatched"].size(), 1u);
        const auto& dispatched = page["dispatched"][0];
        EXPECT_EQ(dispatched["type"], testCase.down ? "mousedown" : "mouseup");
        EXPECT_EQ(dispatched["button"], testCase.button);
        // The mask of pressed buttons is passed through as given. It stays 8 in the forward case
        // too, so it is not worked out from the button number.
        EXPECT_EQ(dispatched["buttons"], 8);
        for (const char* name : {"x", "clientX", "layerX", "pageX"})
            EXPECT_EQ(dispatched[name], 40) << name;
        for (const char* name : {"y", "clientY", "layerY", "pageY"})
            EXPECT_EQ(dispatched[name], 0) << name;
        // The screen position is the window's position plus the converted pointer position: 200 +
        // 40 = 240 across, and 100 + 0 = 100 down.
        EXPECT_EQ(dispatched["screenX"], 240);
        EXPECT_EQ(dispatched["screenY"], 100);
        EXPECT_EQ(dispatched["detail"], 2);
        EXPECT_EQ(dispatched["viewIsWindow"], true);
        EXPECT_EQ(dispatched["bubbles"], true);
        EXPECT_EQ(dispatched["cancelable"], true);
        EXPECT_EQ(dispatched["composed"], true);
        EXPECT_EQ(dispatched["cancelBubble"], false);
        // Control and Shift were set on the event, and metaKey and altKey have to stay false. A
        // mix-up between the modifier bits would show in one of these four checks.
        EXPECT_EQ(dispatched["ctrlKey"], true);
        EXPECT_EQ(dispatched["metaKey"], false);
        EXPECT_EQ(dispatched["shiftKey"], true);
        EXPECT_EQ(dispatched["altKey"], false);
    }
}

}  // namespace
}  // namespace lexora::shell

namespace lexora::shell {
namespace {

TEST(PagePolicy, MailPhoneAndTextLinksOpenOnTheDesktopOtherUnshownSchemesLeaveThePage) {
    struct Case {
        const char* name;
        platform::NavigationAction action;
        std::optional<NavigationPolicy> expected;
        // Whether the desktop may open it (when the user's press asked for it).
        bool desktop = false;
    };
    const std::vector<std::string> custom{"veska", "ipc"};
    const std::vector<Case> cases{
        {"clicked mail link", {"mailto:teacher@example.org", false, true, true}, NavigationPolicy::Cancel, true},
        {"clicked phone link", {"tel:+441234567890", false, true, true}, NavigationPolicy::Cancel, true},
        {"clicked text link", {"sms:+441234567890?body=hi", false, true, true}, NavigationPolicy::Cancel, true},
        {"upper-case scheme", {"MAILTO:teacher@example.org", false, true, true}, NavigationPolicy::Cancel, true},
        {"mail link without a gesture", {"mailto:a@example.org", false, true, false}, NavigationPolicy::Cancel},
        {"mail link in a frame", {"mailto:a@example.org", false, false, true}, NavigationPolicy::Cancel},
        {"another app's scheme", {"zoommtg://join?id=1", false, true, true}, NavigationPolicy::Cancel},
        {"file manager scheme", {"smb://server/share", false, true, true}, NavigationPolicy::Cancel},
        {"the site", {"https://localhost:8443/course/1", false, true, true}, std::nullopt},
        {"plain http", {"http://example.org/", false, true, false}, std::nullopt},
        {"about:blank frame", {"about:blank", false, false, false}, std::nullopt},
        {"data frame", {"data:text/html,hi", false, false, false}, std::nullopt},
        {"blob", {"blob:https://localhost:8443/1", false, true, true}, std::nullopt},
        {"the web view's own scheme", {"veska://localhost/index.html", false, true, true}, std::nullopt},
        {"no scheme", {"not a url", false, true, true}, std::nullopt},
        {"empty", {"", false, true, true}, std::nullopt},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(navigationSchemePolicy(testCase.action, custom), testCase.expected);
        EXPECT_EQ(opensOnDesktop(testCase.action), testCase.desktop);
    }
}

TEST(PagePolicy, ContextMenuKeepsNoEntryForWhatThePageCannotHave) {
    using E = platform::ContextMenuEntry;
    // Entries that open a window or start a download would lead nowhere, since DelegateAnswers
    // shows both being refused.
    const std::vector<E> refused{E::OpenLinkInNewWindow, E::DownloadLinkedFile,  E::OpenImageInNewWindow,
                                 E::DownloadImage,       E::OpenFrameInNewWindow, E::OpenVideoInNewWindow,
                                 E::OpenAudioInNewWindow, E::DownloadVideo,       E::DownloadAudio,
                                 E::EnterVideoFullScreen, E::InspectElement};
    // Other is kept, so an entry that has no value of its own in the enumeration stays in the
    // menu.
    const std::vector<E> kept{E::OpenLink, E::CopyLink, E::CopyImage, E::CopyImageAddress, E::GoBack,
                              E::GoForward, E::Stop,    E::Reload,    E::Other};
    for (const E entry : refused)
        EXPECT_FALSE(contextMenuEntryKept(entry)) << static_cast<int>(entry);
    for (const E entry : kept)
        EXPECT_TRUE(contextMenuEntryKept(entry)) << static_cast<int>(entry);
}

TEST_F(WebViewPolicyTest, SchemesDecidedBeforeTheNavigationCheck) {
    // A desktop launch follows a press of the user's on the link (see
    // shell_desktop_launch_test); the navigation itself is cancelled.
    view().press("mailto:teacher@example.org");
    EXPECT_EQ(view().navigation().decidePolicyForNavigationAction({"mailto:teacher@example.org", false, true, true}),
              NavigationPolicy::Cancel);
    EXPECT_EQ(view().desktopLaunches, std::vector<std::string>{"mailto:teacher@example.org"});
    EXPECT_EQ(view().navigation().decidePolicyForNavigationAction({"mailto:teacher@example.org", false, true, false}),
              NavigationPolicy::Cancel);
    EXPECT_EQ(view().navigation().decidePolicyForNavigationAction({"ipc://localhost/x", false, true, false}),
              NavigationPolicy::Allow);
    // A download request stays a download request.
    EXPECT_EQ(view().navigation().decidePolicyForNavigationAction({"mailto:a@example.org", true, true, true}),
              NavigationPolicy::Cancel);
}

}  // namespace
}  // namespace lexora::shell
