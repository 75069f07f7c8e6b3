// Getting the LMS page back: which load failures show the offline page and
// what it says, the tries by itself, Reload, a content process that ends,
// and Reload of a page that stopped answering (shortcut routing itself is in
// shell_shortcut_routing_test.cpp).

#include <gtest/gtest.h>

#include "shell/page/load_failure.h"
#include "shell/page/page_recovery.h"
#include "shell/page/recovery_page.h"
#include "shell/page/web_view_host.h"
#include "shell/page/web_view_preparation.h"
#include "shell_test_support.h"

namespace lexora::shell {
namespace {

using platform::CachePolicy;
using platform::LoadErrorKind;
using platform::MenuAction;
using platform::TerminationReason;
using testing::ShellHarness;
using Strings = std::vector<std::string>;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr const char* Site = "https://localhost:8443/";
constexpr const char* Course = testing::CoursePage;

bool contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// A running application with the main window, its site page committed.
using RecoveryTest = testing::ReadyShellTest;

TEST_F(RecoveryTest, OnlyNetworkFailuresBeforeTheCommitShowTheOfflinePage) {
    struct Row {
        LoadErrorKind kind;
        bool shown;
    };
    const std::vector<Row> rows{
        {LoadErrorKind::HostNotFound, true},      {LoadErrorKind::ConnectionRefused, true},
        {LoadErrorKind::ConnectionReset, true},   {LoadErrorKind::NoRoute, true},
        {LoadErrorKind::TimedOut, true},          {LoadErrorKind::Tls, true},
        {LoadErrorKind::OtherNetwork, true},      {LoadErrorKind::Cancelled, false},
        {LoadErrorKind::UnsupportedScheme, false}, {LoadErrorKind::PolicyRefused, false},
        {LoadErrorKind::Other, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.kind));
        EXPECT_EQ(isNetworkFailure(row.kind), row.shown);
        const std::size_t before = view().ownPages.size();
        view().failLoad(Course, row.kind, "engine text");
        EXPECT_EQ(view().ownPages.size(), before + (row.shown ? 1 : 0));
        if (row.shown) {
            EXPECT_EQ(view().ownPages.back().url, OfflinePageUrl);
        }
        view().commitNavigation(Course);
    }
    // A load that fails after something of the page was shown leaves it.
    view().navigation().didFailNavigation({Course, LoadErrorKind::ConnectionReset, "reset", false});
    EXPECT_EQ(recovery().showing(), PageRecovery::Showing::Site);
}

// Both the failed address and the engine's text carry markup characters, and both end up in the
// page. Each is looked for in its escaped form and then in its raw form, because a page that
// inserted the text twice, once unescaped, would pass the first check alone. For example, "<b>"
// has to arrive as "&lt;b&gt;".
TEST_F(RecoveryTest, TheOfflinePageSaysWhatHappenedWithEveryInsertedTextEscaped) {
    const std::string url = "https://localhost:8443/search?q=\"><script>alert(1)</script>&x='1'";
    view().failLoad(url, LoadErrorKind::HostNotFound, "Error <b>resolving</b> \"localhost\" & co");
    ASSERT_EQ(view().ownPages.size(), 1u);
    const std::string& html = view().ownPages[0].html;
    EXPECT_TRUE(contains(html, "<title>Ovrel Lexora LMS</title>"));
    // The page's own words go through escaping too: the apostrophe in "Can't" comes out as &#39;.
    EXPECT_TRUE(contains(html, "Can&#39;t find the LMS site"));
    EXPECT_TRUE(contains(html, "Error &lt;b&gt;resolving&lt;/b&gt; &quot;localhost&quot; &amp; co"));
    EXPECT_TRUE(contains(html, "q=&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;&amp;x=&#39;1&#39;"));
    EXPECT_FALSE(contains(html, "<script>alert(1)"));
    EXPECT_FALSE(contains(html, "<b>resolving"));
    EXPECT_TRUE(contains(html, ">Try again</a>"));
    // Two seconds is the delay after a first failure, the same value the retry timer gets.
    EXPECT_TRUE(contains(html, "data-seconds=\"2\""));
    EXPECT_TRUE(contains(html, "prefers-color-scheme: dark"));
    // The product icon, as a data URL that no "#" can cut short.
    EXPECT_TRUE(contains(html, "<img src=\"data:image/svg+xml,%3Csvg"));
    EXPECT_FALSE(contains(html, "{{"));
}

// An address from a failed load becomes a link the user can click, so one that would run script
// must not get into href. The button then links to "#". The page is rendered directly here,
// without a web view.
TEST(RecoveryPage, OnlyAWebAddressBecomesTheButtonsLink) {
    const platform::LoadFailure failure{"javascript:alert(1)", LoadErrorKind::OtherNetwork, "", true};
    const std::string html = renderOfflinePage("Ovrel Lexora LMS", "https://localhost:8443", failure, seconds(2));
    EXPECT_TRUE(contains(html, "href=\"#\""));
    EXPECT_FALSE(contains(html, "href=\"javascript:"));
}

TEST_F(RecoveryTest, TheWordsNameTheLmsSiteOnlyForItsOwnAddresses) {
    view().failLoad("https://localhost:8443/grades", LoadErrorKind::TimedOut, "timed out");
    view().failLoad("https://localhost:9443/", LoadErrorKind::TimedOut, "timed out");
    view().failLoad("https://library.example.org/", LoadErrorKind::TimedOut, "timed out");
    ASSERT_EQ(view().ownPages.size(), 3u);
    EXPECT_TRUE(contains(view().ownPages[0].html, "The LMS site is taking too long"));
    EXPECT_TRUE(contains(view().ownPages[1].html, "localhost:9443 is taking too long"));
    EXPECT_TRUE(contains(view().ownPages[2].html, "library.example.org is taking too long"));
    for (std::size_t other : {1u, 2u})
        EXPECT_FALSE(contains(view().ownPages[other].html, "LMS site is")) << other;
}

TEST_F(RecoveryTest, AnotherSiteThatFailsIsNamedOffersBackAndHomeAndIsNotTriedByItself) {
    // The user followed a link from the course page to another site.
    view().failLoad("https://library.example.org/catalogue?q=1", LoadErrorKind::HostNotFound, "not found");
    ASSERT_EQ(view().ownPages.size(), 1u);
    const std::string& html = view().ownPages[0].html;
    EXPECT_TRUE(contains(html, "Can&#39;t find library.example.org"));
    // Nothing says the computer is offline: the LMS site may well answer.
    EXPECT_FALSE(contains(html, "not connected"));
    EXPECT_TRUE(contains(html, ">Try again</a>"));
    EXPECT_TRUE(contains(html, "href=\"https://localhost:8443/course/7\">Back</a>"));
    EXPECT_TRUE(contains(html, "href=\"https://localhost:8443/\">LMS home page</a>"));
    // No try by itself, neither on a timer nor when the network comes back.
    EXPECT_FALSE(view().timers().contains(PageRecovery::RetryTimer));
    EXPECT_TRUE(contains(html, "data-seconds=\"\""));
    const std::size_t loads = view().loadedUrls.size();
    view().navigation().networkAvailabilityChanged(true);
    EXPECT_EQ(view().loadedUrls.size(), loads);
    // Try again still tries it.
    view().ui().performPageCommand(platform::PageCommand::Reload);
    EXPECT_EQ(view().loadedUrls.back(), "https://library.example.org/catalogue?q=1");
    // The LMS site's own page offers neither Back nor the home page.
    view().commitNavigation(Course);
    failConnection();
    EXPECT_TRUE(contains(view().ownPages.back().html, "class=\"button secondary hidden\" href=\"#\">Back"));
    EXPECT_TRUE(view().timers().contains(PageRecovery::RetryTimer));
}

// The engine's reason is passed on to the user, but the page must not suggest that the certificate
// can be ignored.
TEST_F(RecoveryTest, ATlsFailureSaysSoAndOffersNoWayPast) {
    view().failLoad(Site, LoadErrorKind::Tls, "TLS failure: the certificate is not signed by a trusted authority");
    ASSERT_EQ(view().ownPages.size(), 1u);
    const std::string& html = view().ownPages[0].html;
    EXPECT_TRUE(contains(html, "The connection is not secure"));
    EXPECT_TRUE(contains(html, "not signed by a trusted authority"));
    // The first letters are left off so that "Continue" and "continue" are both found.
    for (const char* word : {"ontinue", "roceed", "anyway", "xception"})
        EXPECT_FALSE(contains(html, word)) << word;
}

// The configuration hands the address of the own pages to the web view, and isOwnPageUrl has to
// recognise both pages by it. A wrong yes for the site would treat its pages as the shell's own.
TEST(RecoveryPage, TheOwnPagesGetNoBridgeScripts) {
    const platform::WebViewConfiguration configuration = webViewConfiguration(settings::mainWindowRecord());
    EXPECT_EQ(configuration.ownPagesUrl, OwnPagesUrl);
    for (const char* url : {OfflinePageUrl, StoppedPageUrl})
        EXPECT_TRUE(isOwnPageUrl(url)) << url;
    // The site's own asset address stays outside.
    EXPECT_FALSE(isOwnPageUrl("veska://localhost/"));
    EXPECT_FALSE(isOwnPageUrl(Site));
}

// The argument is the number of tries that have failed so far. The delay doubles from 2 seconds
// and stops at 60: 4 gives 32, and 5 would give 64 but is held to 60.
TEST(PageRecovery, TheRetryDelayGrowsToAMinute) {
    const std::vector<int> expected{2, 4, 8, 16, 32, 60, 60, 60};
    for (int tries = 0; tries < int(expected.size()); ++tries)
        EXPECT_EQ(retryDelay(tries), seconds(expected[tries])) << tries;
}

TEST_F(RecoveryTest, TriesAgainOnAGrowingDelayAndWhenTheNetworkComesBack) {
    failConnection();
    EXPECT_EQ(view().timers().at(PageRecovery::RetryTimer), seconds(2));
    view().commitNavigation(OfflinePageUrl);
    EXPECT_EQ(recovery().showing(), PageRecovery::Showing::Offline);
    ASSERT_TRUE(view().fireTimer(PageRecovery::RetryTimer));
    EXPECT_EQ(view().loadedUrls.back(), Course);
    failConnection();
    EXPECT_EQ(view().timers().at(PageRecovery::RetryTimer), seconds(4));
    EXPECT_TRUE(contains(view().ownPages.back().html, "data-seconds=\"4\""));
    // The network going away changes nothing; its return tries at once.
    const std::size_t loads = view().loadedUrls.size();
    view().navigation().networkAvailabilityChanged(false);
    EXPECT_EQ(view().loadedUrls.size(), loads);
    view().navigation().networkAvailabilityChanged(true);
    EXPECT_EQ(view().loadedUrls.size(), loads + 1);
    EXPECT_FALSE(view().timers().contains(PageRecovery::RetryTimer));
    // While that try is under way, another report does not start a second.
    view().navigation().networkAvailabilityChanged(true);
    EXPECT_EQ(view().loadedUrls.size(), loads + 1);
    // It succeeds: the site's page is back at the address that failed.
    view().commitNavigation(Course);
    EXPECT_EQ(recovery().showing(), PageRecovery::Showing::Site);
    EXPECT_EQ(recovery().failedTries(), 0);
    view().navigation().networkAvailabilityChanged(true);
    EXPECT_EQ(view().loadedUrls.size(), loads + 1);
    // A failure later starts the schedule from the beginning.
    failConnection();
    EXPECT_EQ(view().timers().at(PageRecovery::RetryTimer), seconds(2));
}

TEST_F(RecoveryTest, ATryTheEngineCancelsIsMadeAgainLater) {
    failConnection();
    view().commitNavigation(OfflinePageUrl);
    ASSERT_TRUE(view().fireTimer(PageRecovery::RetryTimer));
    const std::size_t loads = view().loadedUrls.size();
    // The engine drops the connection of the try and says only "cancelled".
    view().failLoad(Course, LoadErrorKind::Cancelled, "Operation was cancelled");
    EXPECT_EQ(recovery().showing(), PageRecovery::Showing::Offline);
    EXPECT_EQ(recovery().failedTries(), 0);
    EXPECT_EQ(view().timers().at(PageRecovery::RetryTimer), seconds(2));
    ASSERT_TRUE(view().fireTimer(PageRecovery::RetryTimer));
    EXPECT_EQ(view().loadedUrls.size(), loads + 1);
    EXPECT_EQ(view().loadedUrls.back(), Course);
    // The network's return tries at once too, as with no try under way.
    view().failLoad(Course, LoadErrorKind::Cancelled, "Operation was cancelled");
    view().navigation().networkAvailabilityChanged(true);
    EXPECT_EQ(view().loadedUrls.size(), loads + 2);
    // A cancelled load that is no try of the offline page's times nothing.
    view().commitNavigation(Course);
    view().failLoad(Course, LoadErrorKind::Cancelled, "Load request cancelled");
    EXPECT_FALSE(view().timers().contains(PageRecovery::RetryTimer));
    EXPECT_EQ(recovery().showing(), PageRecovery::Showing::Site);
}

TEST_F(RecoveryTest, ReloadReloadsTheSiteAndTriesTheFailedAddressFromTheOfflinePage) {
    ASSERT_TRUE(shell.app.chooseMenuAction(MenuAction::Reload));
    ASSERT_TRUE(shell.app.chooseMenuAction(MenuAction::ReloadFromOrigin));
    EXPECT_EQ(view().reloads, (std::vector<CachePolicy>{CachePolicy::Use, CachePolicy::Ignore}));
    failConnection("https://localhost:8443/failed");
    view().commitNavigation(OfflinePageUrl);
    ASSERT_TRUE(shell.app.chooseMenuAction(MenuAction::Reload));
    EXPECT_EQ(view().reloads.size(), 2u);
    EXPECT_EQ(view().loadedUrls.back(), "https://localhost:8443/failed");
    EXPECT_FALSE(view().timers().contains(PageRecovery::RetryTimer));
}

TEST_F(RecoveryTest, AnEndedContentProcessIsReloadedOnceThenTheStoppedPageShows) {
    view().endContentProcess(TerminationReason::Crashed);
    EXPECT_EQ(view().reloads, std::vector<CachePolicy>{CachePolicy::Use});
    EXPECT_EQ(view().timers().at(PageRecovery::CrashWindowTimer), CrashRepeatWindow);
    view().commitNavigation(Course);
    // Again within the window: no second reload, the stopped page.
    view().endContentProcess(TerminationReason::ExceededMemory);
    EXPECT_EQ(view().reloads.size(), 1u);
    ASSERT_EQ(view().ownPages.size(), 1u);
    EXPECT_EQ(view().ownPages[0].url, StoppedPageUrl);
    EXPECT_TRUE(contains(view().ownPages[0].html, "The page stopped working"));
    EXPECT_TRUE(contains(view().ownPages[0].html, ">Reload</a>"));
    EXPECT_TRUE(contains(view().ownPages[0].html, Course));
    EXPECT_FALSE(contains(view().ownPages[0].html, "data-seconds=\"2\""));
    EXPECT_EQ(recovery().showing(), PageRecovery::Showing::Stopped);
    // Reload brings the page back at its address.
    view().ui().performPageCommand(platform::PageCommand::Reload);
    EXPECT_EQ(view().loadedUrls.back(), Course);
    view().commitNavigation(Course);
    // Once the window has passed, an end is reloaded again.
    view().endContentProcess(TerminationReason::Crashed);
    EXPECT_EQ(view().reloads.size(), 2u);
    ASSERT_TRUE(view().fireTimer(PageRecovery::CrashWindowTimer));
    view().commitNavigation(Course);
    view().endContentProcess(TerminationReason::Crashed);
    EXPECT_EQ(view().reloads.size(), 3u);
    EXPECT_EQ(view().ownPages.size(), 1u);
}

TEST_F(RecoveryTest, APageEndedForItsMemoryAgainBeforeTheUserActsIsNotLoadedAgain) {
    // The page is back and has run past the crash window (a page that takes
    // its time to grow), then its process ends.
    const auto endLater = [this](TerminationReason reason) {
        view().fireTimer(PageRecovery::CrashWindowTimer);
        view().commitNavigation(Course);
        view().endContentProcess(reason);
    };
    // Ended for its memory: loaded again once, and then left on the stopped page.
    view().endContentProcess(TerminationReason::ExceededMemory);
    EXPECT_EQ(view().reloads.size(), 1u);
    endLater(TerminationReason::ExceededMemory);
    EXPECT_EQ(view().reloads.size(), 1u);
    ASSERT_EQ(view().ownPages.size(), 1u);
    EXPECT_EQ(view().ownPages[0].url, StoppedPageUrl);
    // The user's Reload: the page comes back, and a crash (not its memory)
    // is reloaded by its own rule.
    view().ui().performPageCommand(platform::PageCommand::Reload);
    endLater(TerminationReason::Crashed);
    EXPECT_EQ(view().reloads.size(), 2u);
    // That Reload gave one more reload after an end for its memory, and a
    // press in the page gives one more after that; then no more.
    endLater(TerminationReason::ExceededMemory);
    EXPECT_EQ(view().reloads.size(), 3u);
    view().input().userGesture({7});
    endLater(TerminationReason::ExceededMemory);
    EXPECT_EQ(view().reloads.size(), 4u);
    endLater(TerminationReason::ExceededMemory);
    EXPECT_EQ(view().reloads.size(), 4u);
    EXPECT_EQ(view().ownPages.size(), 2u);
    EXPECT_EQ(recovery().showing(), PageRecovery::Showing::Stopped);
}

TEST(ContentProcessMemory, TheWebViewIsGivenTheBound) {
    const auto configuration = webViewConfiguration(settings::WindowRecord{});
    EXPECT_EQ(configuration.contentProcessMemoryLimitMiB, ContentProcessMemoryLimitMiB);
    EXPECT_EQ(configuration.memoryCheckInterval, ContentProcessMemoryCheckInterval);
    EXPECT_EQ(ContentProcessMemoryLimitMiB, 3072u);
}

// A reply can come long after its message. If the page that asked has gone by then, running the
// reply in its successor would hand it an answer it did not ask for.
TEST_F(RecoveryTest, AnswersForThePageOfAnEndedProcessAreDropped) {
    view().postScriptMessage("ipc", std::string("{}"), Course);
    view().endContentProcess(TerminationReason::Crashed);
    view().commitNavigation(Course);
    view().postScriptMessage("ipc", std::string("{}"), Course);
    // The harness keeps one evaluator for each message, in order: 0 belongs to the page that ended
    // and 1 to the page committed after it.
    ASSERT_EQ(shell.evaluators.size(), 2u);
    shell.evaluators[0]("answer(old)");
    shell.evaluators[1]("answer(new)");
    EXPECT_EQ(view().evaluatedScripts, Strings{"answer(new)"});
}

TEST_F(RecoveryTest, TheOwnPagesAreNoSitePage) {
    using platform::ContextMenuEntry;
    using platform::ContextMenuItemKind;
    const std::vector<platform::ContextMenuItem> menu{{ContextMenuEntry::GoBack, ContextMenuItemKind::Action, {}},
                                                      {ContextMenuEntry::Reload, ContextMenuItemKind::Action, {}}};
    const auto entries = [this, &menu] {
        std::vector<ContextMenuEntry> shown;
        for (const auto& entry : view().openContextMenu(menu))
            shown.push_back(entry.item.entry);
        return shown;
    };
    EXPECT_EQ(entries(), (std::vector<ContextMenuEntry>{ContextMenuEntry::GoBack, ContextMenuEntry::Reload}));
    failConnection();
    view().commitNavigation(OfflinePageUrl);
    // The engine's own Reload would load the page's address, which serves
    // nothing; the rest of the menu stays.
    EXPECT_EQ(entries(), std::vector<ContextMenuEntry>{ContextMenuEntry::GoBack});
    // Their messages reach nothing, and they do not end the offline state.
    view().postScriptMessage("ipc", std::string("{}"), OfflinePageUrl);
    EXPECT_TRUE(shell.messages.empty());
    EXPECT_EQ(recovery().showing(), PageRecovery::Showing::Offline);
    EXPECT_TRUE(view().timers().contains(PageRecovery::RetryTimer));
    view().commitNavigation(Course);
    EXPECT_EQ(entries(), (std::vector<ContextMenuEntry>{ContextMenuEntry::GoBack, ContextMenuEntry::Reload}));
}

// A plain TEST, because the fixture commits a site page first, after which scripts are run and not
// queued.
TEST(PageRecovery, ScriptsForTheSiteWaitForTheSiteNotTheOfflinePage) {
    ShellHarness fresh;
    ASSERT_TRUE(fresh.layer->handle(run_event::Ready{}).ok());
    auto& first = fresh.webView();
    auto& host = *fresh.state->labels.webView("main");
    host.evaluateScript("forTheSite()");
    first.failLoad(Site, LoadErrorKind::ConnectionRefused, "refused");
    first.commitNavigation(OfflinePageUrl);
    // If the commit of the offline page emptied the queue, the script would run in the wrong page
    // and be missing when the site loads.
    EXPECT_TRUE(first.evaluatedScripts.empty());
    first.commitNavigation(Site);
    EXPECT_EQ(first.evaluatedScripts, Strings{"forTheSite()"});
}

TEST_F(RecoveryTest, ReloadOfAPageThatDidNotAnswerEndsItsProcessFirst) {
    // A shortcut the page's process did not answer in time.
    ASSERT_EQ(view().pressShortcut(MenuAction::Find, platform::WindowMode::Windowed,
                                   headless::HeadlessWebView::PageAnswer::None),
              headless::HeadlessWebView::ShortcutOutcome::WithoutPage);
    view().ui().performPageCommand(platform::PageCommand::ReloadIgnoringCache);
    EXPECT_EQ(view().terminations, 1);
    // The reload follows the end, and the end is not counted as a crash.
    EXPECT_EQ(view().reloads, std::vector<CachePolicy>{CachePolicy::Ignore});
    EXPECT_FALSE(view().timers().contains(PageRecovery::CrashWindowTimer));
    view().commitNavigation(Course);
    view().ui().performPageCommand(platform::PageCommand::Reload);
    EXPECT_EQ(view().terminations, 1);
    EXPECT_EQ(view().reloads.size(), 2u);
}

}  // namespace
}  // namespace lexora::shell
