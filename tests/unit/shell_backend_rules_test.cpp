// The rules every backend applies as the core answers them, played through
// the headless backend: a request for a new window, the page's context
// menu, Reload while a load shows nothing yet, Find Next with nothing to
// find, and the menu's page commands.

#include <gtest/gtest.h>

#include "shell/menu/separator_fold.h"
#include "shell/page/find_in_page.h"
#include "shell_test_support.h"

namespace lexora::shell {
namespace {

using platform::CachePolicy;
using platform::ContextMenuChange;
using platform::ContextMenuEntry;
using platform::ContextMenuItem;
using platform::ContextMenuItemKind;
using platform::MenuAction;
using platform::NavigationAction;
using Strings = std::vector<std::string>;

constexpr const char* Course = testing::CoursePage;

// No page is committed yet.
using BackendRulesTest = testing::ShellAfterReady<testing::AtStart::NothingCommitted>;

TEST_F(BackendRulesTest, ANewWindowNeverOpensAndOnlyAUsersDesktopLinkLeaves) {
    view().commitNavigation(Course);
    struct Case {
        const char* name;
        NavigationAction action;
        // The link of the main document the user's press hit, if any.
        std::optional<std::string> pressed;
        bool launched;
    };
    const std::string mail = "mailto:teacher@example.org";
    // The action as the engine reports it: url, download, main frame, user gesture.
    const std::vector<Case> cases{
        {"a site link", {"https://localhost:8443/popup", false, true, true}, "https://localhost:8443/popup", false},
        {"another site", {"https://elsewhere.example/", false, true, true}, "https://elsewhere.example/", false},
        {"window.open without a click", {"https://localhost:8443/popup", false, true, false}, std::nullopt, false},
        {"a clicked mail link", {mail, false, true, true}, mail, true},
        {"a clicked phone link", {"tel:+15551234", false, true, true}, "tel:+15551234", true},
        {"a clicked text-message link", {"sms:+15551234", false, true, true}, "sms:+15551234", true},
        {"a mail link while the press hit nothing", {mail, false, true, true}, std::nullopt, false},
        {"a mail link while the press hit another", {mail, false, true, true}, "mailto:office@example.org", false},
        {"a mail link opened by script", {mail, false, true, false}, mail, false},
        // The engine names no target frame for a new window: it is that
        // window's main frame whatever the action says.
        {"a clicked mail link without a frame", {mail, false, false, true}, mail, true},
        {"a mail link to download", {mail, true, true, true}, mail, false},
        {"a scheme nobody shows", {"zoommtg://join?id=1", false, true, true}, "zoommtg://join?id=1", false},
        {"the web view's own scheme", {"veska://localhost/index.html", false, true, true}, std::nullopt, false},
        {"no scheme", {"not a url", false, true, true}, std::nullopt, false},
    };
    Strings desktop;
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A desktop launch takes a press of the user's own: each case is
        // pressed for afresh, as the engine would report it.
        view().press(testCase.pressed);
        view().requestNewWindow(testCase.action);
        if (testCase.launched)
            desktop.push_back(testCase.action.url);
        EXPECT_EQ(view().desktopLaunches, desktop);
    }
    // Nothing loaded in the page's own view.
    EXPECT_EQ(view().loadedUrls.size(), 1u);
}

ContextMenuItem action(ContextMenuEntry entry, std::optional<std::string> link = std::nullopt) {
    return {entry, ContextMenuItemKind::Action, std::move(link)};
}
const ContextMenuItem Separator{ContextMenuEntry::Other, ContextMenuItemKind::Separator, std::nullopt};

TEST_F(BackendRulesTest, TheContextMenuPlan) {
    view().commitNavigation(Course);
    using E = ContextMenuEntry;
    using Shown = headless::HeadlessWebView::ShownMenuEntry;
    const std::string site = "https://localhost:8443/course/8";
    const std::string mail = "mailto:teacher@example.org";
    const std::string meeting = "zoommtg://join?id=1";
    struct Case {
        const char* name;
        std::vector<ContextMenuItem> menu;
        std::vector<Shown> shown;
    };
    const std::string userInfo = "https://127.0.0.1:21080@evil.example/";
    // The right-click's press hit this link of the main document.
    view().press(mail);
    const std::vector<Case> cases{
        {"a site link keeps Open Link and Copy Link, its new window opens in the browser, no download",
         {action(E::OpenLink, site), action(E::OpenLinkInNewWindow, site), action(E::DownloadLinkedFile, site),
          action(E::CopyLink, site)},
         {{action(E::OpenLink, site), ContextMenuChange::Keep},
          {action(E::OpenLinkInNewWindow, site), ContextMenuChange::OpenInBrowser},
          {action(E::CopyLink, site), ContextMenuChange::Keep}}},
        {"the pressed mail link's Open Link stays (it goes to the desktop), and no browser for it",
         {action(E::OpenLink, mail), action(E::OpenLinkInNewWindow, mail), Separator, action(E::CopyLink, mail)},
         {{action(E::OpenLink, mail), ContextMenuChange::Keep},
          {Separator, ContextMenuChange::Keep},
          {action(E::CopyLink, mail), ContextMenuChange::Keep}}},
        {"another mail link (of a frame, say) has no Open Link",
         {action(E::OpenLink, "mailto:frame@example.org"), action(E::CopyLink, "mailto:frame@example.org")},
         {{action(E::CopyLink, "mailto:frame@example.org"), ContextMenuChange::Keep}}},
        {"a web address with user information goes to no browser",
         {action(E::OpenLink, userInfo), action(E::OpenLinkInNewWindow, userInfo)},
         {{action(E::OpenLink, userInfo), ContextMenuChange::Keep}}},
        {"a new window's entry with no link named: decided when chosen",
         {action(E::OpenLink), action(E::OpenLinkInNewWindow)},
         {{action(E::OpenLink), ContextMenuChange::Keep}, {action(E::OpenLinkInNewWindow), ContextMenuChange::OpenInBrowser}}},
        {"a link nothing shows has no dead Open Link",
         {action(E::OpenLink, meeting), action(E::CopyLink, meeting)},
         {{action(E::CopyLink, meeting), ContextMenuChange::Keep}}},
        {"Open Link with no link named is the engine's own",
         {action(E::OpenLink)},
         {{action(E::OpenLink), ContextMenuChange::Keep}}},
        {"separators at the ends and side by side fold",
         {Separator, action(E::GoBack), Separator, action(E::InspectElement), Separator, action(E::Reload), Separator},
         {{action(E::GoBack), ContextMenuChange::Keep},
          {Separator, ContextMenuChange::Keep},
          {action(E::Reload), ContextMenuChange::Keep}}},
        {"an image's menu keeps the copies",
         {action(E::OpenImageInNewWindow), action(E::DownloadImage), Separator, action(E::CopyImage),
          action(E::CopyImageAddress)},
         {{action(E::CopyImage), ContextMenuChange::Keep}, {action(E::CopyImageAddress), ContextMenuChange::Keep}}},
        {"a video's menu loses full screen and the downloads",
         {action(E::OpenVideoInNewWindow), action(E::DownloadVideo), action(E::EnterVideoFullScreen), Separator,
          action(E::Other)},
         {{action(E::Other), ContextMenuChange::Keep}}},
        {"nothing left: no menu", {action(E::InspectElement), Separator, action(E::DownloadAudio)}, {}},
        {"an empty menu", {}, {}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(view().openContextMenu(testCase.menu), testCase.shown);
    }
}

TEST(SeparatorFold, NoneFirstLastOrTwoInARow) {
    const auto fold = [](std::string items) {
        std::vector<char> list(items.begin(), items.end());
        foldSeparators(list, [](char item) { return item == '-'; });
        return std::string(list.begin(), list.end());
    };
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", ""},          {"-", ""},       {"---", ""},   {"a", "a"},     {"-a-", "a"},
        {"a--b", "a-b"},   {"a-b-c", "a-b-c"}, {"--a---b--", "a-b"}, {"ab", "ab"},
    };
    for (const auto& [items, folded] : cases)
        EXPECT_EQ(fold(items), folded) << items;
}

TEST_F(BackendRulesTest, ReloadWhileALoadShowsNothingYetStartsThatLoadAgain) {
    const std::string first = view().loadedUrls.at(0);
    struct Step {
        const char* name;
        std::function<void()> before;
        Strings loads;  // addresses loaded again by the reload
        std::vector<CachePolicy> reloads;
    };
    const std::vector<Step> steps{
        // At start-up nothing is committed: the engine has no page to reload.
        {"before the first commit", [] {}, {first}, {}},
        {"the first load under way", [this, first] { view().startNavigation(first); }, {first}, {}},
        {"after a redirect",
         [this] { view().startNavigation("https://localhost:8443/login"); },
         {"https://localhost:8443/login"},
         {}},
        {"once the page is shown", [this] { view().commitNavigation(Course); }, {}, {CachePolicy::Use}},
        {"a new load under way",
         [this] { view().startNavigation("https://localhost:8443/course/8"); },
         {"https://localhost:8443/course/8"},
         {}},
        {"a load that failed without showing anything",
         [this] { view().failLoad("https://localhost:8443/course/8", platform::LoadErrorKind::Cancelled, ""); },
         {},
         {CachePolicy::Use}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.before();
        const std::size_t loads = view().loadedUrls.size();
        const std::size_t reloads = view().reloads.size();
        ASSERT_TRUE(shell.app.chooseMenuAction(MenuAction::Reload));
        EXPECT_EQ(Strings(view().loadedUrls.begin() + std::ptrdiff_t(loads), view().loadedUrls.end()), step.loads);
        EXPECT_EQ(std::vector<CachePolicy>(view().reloads.begin() + std::ptrdiff_t(reloads), view().reloads.end()),
                  step.reloads);
    }
}

TEST_F(BackendRulesTest, FindNextWithNothingToFindOpensTheFindBar) {
    view().commitNavigation(Course);
    using platform::FindDirection;
    struct Step {
        const char* name;
        std::function<void()> before;
        MenuAction action;
        bool opensBar;
        std::optional<FindDirection> step;
    };
    const std::vector<Step> steps{
        {"no bar yet", [] {}, MenuAction::FindNext, true, std::nullopt},
        {"the bar open and empty", [] {}, MenuAction::FindPrevious, true, std::nullopt},
        {"text typed", [this] { view().typeInFindBar("quiz"); }, MenuAction::FindNext, false, FindDirection::Forward},
        {"backwards", [] {}, MenuAction::FindPrevious, false, FindDirection::Backward},
        {"the bar closed with its text", [this] { view().closeFindBar(); }, MenuAction::FindNext, true, std::nullopt},
        {"open again with its text", [] {}, MenuAction::FindNext, false, FindDirection::Forward},
        {"its text cleared", [this] { view().typeInFindBar(""); }, MenuAction::FindNext, true, std::nullopt},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.before();
        const int shows = view().findBarShows;
        const std::size_t stepped = view().findSteps.size();
        ASSERT_TRUE(shell.app.chooseMenuAction(step.action));
        EXPECT_EQ(view().findBarShows, shows + (step.opensBar ? 1 : 0));
        if (step.step) {
            ASSERT_EQ(view().findSteps.size(), stepped + 1);
            EXPECT_EQ(view().findSteps.back(), *step.step);
        } else {
            EXPECT_EQ(view().findSteps.size(), stepped);
        }
    }
}

TEST_F(BackendRulesTest, EveryPageCommandOfTheMenuReachesTheWebView) {
    view().commitNavigation(Course);
    view().showFindBar(findOptions());
    view().typeInFindBar("quiz");
    // What the web view was asked, as one line per menu action.
    const auto asked = [this] {
        return std::to_string(view().zoomFactors.size()) + " zoom, " + std::to_string(view().findBarShows) +
               " find bar, " + std::to_string(view().findSteps.size()) + " find steps, " +
               std::to_string(view().printDialogs) + " print, " + std::to_string(view().reloads.size()) + " reload";
    };
    const std::vector<std::pair<MenuAction, std::string>> cases{
        {MenuAction::ZoomIn, "1 zoom, 1 find bar, 0 find steps, 0 print, 0 reload"},
        {MenuAction::ZoomOut, "2 zoom, 1 find bar, 0 find steps, 0 print, 0 reload"},
        {MenuAction::ActualSize, "3 zoom, 1 find bar, 0 find steps, 0 print, 0 reload"},
        {MenuAction::Find, "3 zoom, 2 find bar, 0 find steps, 0 print, 0 reload"},
        {MenuAction::FindNext, "3 zoom, 2 find bar, 1 find steps, 0 print, 0 reload"},
        {MenuAction::FindPrevious, "3 zoom, 2 find bar, 2 find steps, 0 print, 0 reload"},
        {MenuAction::Print, "3 zoom, 2 find bar, 2 find steps, 1 print, 0 reload"},
        {MenuAction::Reload, "3 zoom, 2 find bar, 2 find steps, 1 print, 1 reload"},
        {MenuAction::ReloadFromOrigin, "3 zoom, 2 find bar, 2 find steps, 1 print, 2 reload"},
    };
    for (const auto& [menuAction, expected] : cases) {
        SCOPED_TRACE(static_cast<int>(menuAction));
        ASSERT_TRUE(platform::pageCommandFor(menuAction).has_value());
        ASSERT_TRUE(shell.app.chooseMenuAction(menuAction));
        EXPECT_EQ(asked(), expected);
    }
    EXPECT_EQ(view().reloads, (std::vector<CachePolicy>{CachePolicy::Use, CachePolicy::Ignore}));
    // The other actions are no page command.
    for (MenuAction other : {MenuAction::Copy, MenuAction::PerformClose, MenuAction::Terminate, MenuAction::None})
        EXPECT_FALSE(platform::pageCommandFor(other).has_value()) << static_cast<int>(other);
}

}  // namespace
}  // namespace lexora::shell
