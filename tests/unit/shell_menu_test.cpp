// The application menu: catalogue, default tree, labels, accelerators,
// installation, About panel and the menu-event path.

#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "shell/menu/app_menu.h"
#include "shell/menu/menu_event_handler.h"
#include "shell/menu/menu_item_actions.h"
#include "shell_test_support.h"

namespace lexora::shell {
namespace {

using testing::ShellHarness;
using Strings = std::vector<std::string>;

// Turns a submenu into a list that can be compared in one step, keeping the order. A separator is
// recognised by its kind and written as "---", so the position of the dividing lines is compared
// too. Services has a kind of its own and therefore still appears under its title.
Strings titles(const platform::NativeMenuItem& submenu) {
    Strings shown;
    for (const auto& item : submenu.children)
        shown.push_back(item.kind == platform::NativeMenuItemKind::Separator ? "---" : item.title);
    return shown;
}

// Looks an item up by the titles as shown, so a label that changes with the desktop needs the
// matching spelling: Zoom in one case, Maximize in the other. The first match in menu order wins
// and nullptr means there is none. The pointer refers into the menu passed in and must not be used
// after that menu is gone.
const platform::NativeMenuItem* nativeItem(const platform::NativeMenu& menu, const std::string& submenuTitle,
                                           const std::string& itemTitle) {
    for (const auto& submenu : menu.submenus) {
        if (submenu.title != submenuTitle)
            continue;
        for (const auto& item : submenu.children) {
            if (item.title == itemTitle)
                return &item;
        }
    }
    return nullptr;
}

TEST(ApplicationMenu, DefaultTreeAsTheUserSeesIt) {
    ShellHarness shell;
    shell.installDefaultMenu();
    const platform::NativeMenu* menu = shell.app.mainMenu();
    ASSERT_NE(menu, nullptr);
    struct Row {
        std::string title;
        Strings items;
    };
    const std::vector<Row> expected{
        {"Ovrel Lexora LMS",
         {"About Ovrel Lexora LMS", "---", "Services", "---", "Hide Ovrel Lexora LMS", "Hide Others", "---",
          "Quit Ovrel Lexora LMS"}},
        {"File", {"Close Window", "---", "Print\u2026", "---", "Open Page in Browser"}},
        {"Edit",
         {"Undo", "Redo", "---", "Cut", "Copy", "Paste", "Select All", "---", "Copy Page Address", "---", "Find\u2026",
          "Find Next", "Find Previous"}},
        {"View",
         {"Back", "Forward", "Home", "---", "Reload", "Reload Ignoring Cache", "---", "Actual Size", "Zoom In", "Zoom Out",
          "---", "Toggle Full Screen"}},
        {"Window", {"Minimize", "Zoom", "---", "Close Window"}},
        {"Help", {}},
    };
    ASSERT_EQ(menu->submenus.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].title);
        EXPECT_EQ(menu->submenus[i].kind, platform::NativeMenuItemKind::Submenu);
        EXPECT_EQ(menu->submenus[i].title, expected[i].title);
        EXPECT_TRUE(menu->submenus[i].enabled);
        EXPECT_EQ(titles(menu->submenus[i]), expected[i].items);
    }
    EXPECT_EQ(menu->submenus[4].id, "__veska_window_menu__");
    EXPECT_EQ(menu->submenus[5].id, "__veska_help_menu__");
    EXPECT_EQ(menu->submenus[2].children[2].kind, platform::NativeMenuItemKind::Separator);
    EXPECT_EQ(menu->submenus[0].children[2].kind, platform::NativeMenuItemKind::Services);
}

TEST(ApplicationMenu, TheLinuxDesktopGetsTheMenuWithoutServicesHideOthersAndShowAll) {
    ShellHarness shell;
    shell.app.desktopConventions = platform::Desktop::Linux;
    shell.installDefaultMenu();
    const platform::NativeMenu* menu = shell.app.mainMenu();
    ASSERT_NE(menu, nullptr);
    // The two separators around Services fold into one.
    EXPECT_EQ(titles(menu->submenus[0]),
              (Strings{"About Ovrel Lexora LMS", "---", "Hide Ovrel Lexora LMS", "---", "Quit Ovrel Lexora LMS"}));
    // Menus with nothing left out keep their separators.
    EXPECT_EQ(titles(menu->submenus[2]), (Strings{"Undo", "Redo", "---", "Cut", "Copy", "Paste", "Select All", "---",
                                                  "Copy Page Address", "---", "Find\u2026", "Find Next",
                                                  "Find Previous"}));
}

// Calls fitToPlatform directly on menus built by hand, so the folding is tested without a harness
// or the default tree.
TEST(ApplicationMenu, SeparatorsLeftStandingFirstLastOrDoubledFold) {
    using K = platform::NativeMenuItemKind;
    using platform::MenuAction;
    // The default action is not in the set of actions left out below, so such an item stays; an
    // item made with Hide is removed.
    auto item = [](const char* title, MenuAction action = MenuAction::FireMenuItemAction) {
        platform::NativeMenuItem made;
        made.title = title;
        made.action = action;
        return made;
    };
    platform::NativeMenuItem separator;
    separator.kind = K::Separator;
    struct Case {
        std::vector<platform::NativeMenuItem> items;
        Strings expected;
    };
    // In the first case six entries become three: the leading and trailing separators go and the
    // pair between a and b becomes one. In the second the separators only meet once "gone" is
    // removed, so folding must take the removal into account. The third and fourth leave a
    // separator at an end in the same way.
    const std::vector<Case> cases{
        {{separator, item("a"), separator, separator, item("b"), separator}, {"a", "---", "b"}},
        {{item("a"), separator, item("gone", MenuAction::Hide), separator, item("b")}, {"a", "---", "b"}},
        {{item("gone", MenuAction::Hide), separator, item("a")}, {"a"}},
        {{item("a"), separator, item("gone", MenuAction::Hide)}, {"a"}},
        {{separator}, {}},
    };
    for (const auto& testCase : cases) {
        platform::NativeMenuItem submenu;
        submenu.kind = K::Submenu;
        submenu.children = testCase.items;
        platform::NativeMenu menu;
        menu.submenus.push_back(submenu);
        // The set in the second argument names the actions to leave out. The next line reads
        // submenus[0] in the separator-only case too, so it relies on an emptied submenu staying
        // in the result with these arguments.
        const auto fitted = fitToPlatform(menu, {true, {MenuAction::Hide}});
        EXPECT_EQ(titles(fitted.submenus[0]), testCase.expected);
    }
}

TEST(ApplicationMenu, LabelsWithoutAnApplicationNameHaveNoTrailingBlank) {
    ShellHarness shell;
    // The name has to be cleared before the install, because the labels are made while the default
    // menu is built.
    shell.app.applicationName = "";
    shell.installDefaultMenu();
    EXPECT_EQ(titles(shell.app.mainMenu()->submenus[0]),
              (Strings{"About", "---", "Services", "---", "Hide", "Hide Others", "---", "Quit"}));
    // The application menu's title is the package name, not the process's.
    EXPECT_EQ(shell.app.mainMenu()->submenus[0].title, "Ovrel Lexora LMS");
}

TEST(ApplicationMenu, ApplicationNameIsTrimmedIntoTheLabels) {
    struct Case {
        std::string name;
        Strings shown;
    };
    // Only the end of the finished label is trimmed. With "  Lexora  " the joining blank and the
    // two leading blanks remain, which gives three blanks after About, while the trailing two go.
    // With " " nothing but blanks follows the verb, so all of them go. The name also passes
    // through the mnemonic rule, which is why R&D is shown as RD.
    const std::vector<Case> cases{
        {"Lexora", {"About Lexora", "Hide Lexora", "Quit Lexora"}},
        {"  Lexora  ", {"About   Lexora", "Hide   Lexora", "Quit   Lexora"}},
        {" ", {"About", "Hide", "Quit"}},
        {"R&D Tools", {"About RD Tools", "Hide RD Tools", "Quit RD Tools"}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Passing nullopt as the text selects the catalogue's own wording, into which the
        // application name is put.
        EXPECT_EQ((Strings{standardItemLabel(StandardItemKind::About, std::nullopt, testCase.name),
                           standardItemLabel(StandardItemKind::Hide, std::nullopt, testCase.name),
                           standardItemLabel(StandardItemKind::Quit, std::nullopt, testCase.name)}),
                  testCase.shown);
    }
}

TEST(ApplicationMenu, MnemonicRule) {
    // A single ampersand is dropped and the character after it kept, while a doubled one becomes
    // one literal ampersand. Reading from the left, "&&&" is a pair, giving "&", followed by a
    // lone one that disappears. In "a&&b&c" the pair yields "&" and the later single one vanishes,
    // giving "a&bc".
    const std::vector<std::pair<std::string, std::string>> cases{
        {"C&lose Window", "Close Window"}, {"Select &All", "Select All"}, {"Tom && Jerry", "Tom & Jerry"},
        {"&&&", "&"},                      {"a&&b&c", "a&bc"},           {"&", ""},
        {"Plain", "Plain"},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(applyMnemonicRule(text), shown) << text;
    // A text given by the caller replaces the catalogue wording and follows the same rule; the
    // application name "X" does not show up in it.
    EXPECT_EQ(standardItemLabel(StandardItemKind::Copy, std::string("Copy && Paste"), "X"), "Copy & Paste");
}

TEST(ApplicationMenu, AcceleratorsAndActionsOfTheCatalogue) {
    using platform::MenuAction;
    // Each modifier has its own bit, so combinations are formed with a bitwise or. Shift with
    // Command, for example, is 131072 + 1048576 = 1179648.
    constexpr std::uint64_t shift = 1ull << 17, control = 1ull << 18, option = 1ull << 19, command = 1ull << 20;
    struct Row {
        StandardItemKind kind;
        std::string key;
        std::uint64_t mask;
        MenuAction action;
    };
    // Several rows share a key and differ only in the mask: Undo and Redo both use "z", Reload and
    // its cache-ignoring form both use "r". The key stays in lower case even where Shift is part
    // of the mask. An empty key with mask 0 stands for an entry without an accelerator.
    const std::vector<Row> rows{
        {StandardItemKind::Copy, "c", command, MenuAction::Copy},
        {StandardItemKind::Cut, "x", command, MenuAction::Cut},
        {StandardItemKind::Paste, "v", command, MenuAction::Paste},
        {StandardItemKind::SelectAll, "a", command, MenuAction::SelectAll},
        {StandardItemKind::Undo, "z", command, MenuAction::Undo},
        {StandardItemKind::Redo, "z", shift | command, MenuAction::Redo},
        {StandardItemKind::Minimize, "m", command, MenuAction::PerformMiniaturize},
        {StandardItemKind::Maximize, "", 0, MenuAction::PerformZoom},
        {StandardItemKind::FullScreen, "f", control | command, MenuAction::ToggleFullScreen},
        {StandardItemKind::Hide, "h", command, MenuAction::Hide},
        {StandardItemKind::HideOthers, "h", option | command, MenuAction::HideOtherApplications},
        {StandardItemKind::ShowAll, "", 0, MenuAction::UnhideAllApplications},
        {StandardItemKind::CloseWindow, "w", command, MenuAction::PerformClose},
        {StandardItemKind::Quit, "q", command, MenuAction::Terminate},
        {StandardItemKind::About, "", 0, MenuAction::FireMenuItemAction},
        {StandardItemKind::Services, "", 0, MenuAction::None},
        {StandardItemKind::BringAllToFront, "", 0, MenuAction::ArrangeInFront},
        {StandardItemKind::Reload, "r", command, MenuAction::Reload},
        {StandardItemKind::ReloadIgnoringCache, "r", shift | command, MenuAction::ReloadFromOrigin},
        {StandardItemKind::ActualSize, "0", command, MenuAction::ActualSize},
        {StandardItemKind::ZoomIn, "+", command, MenuAction::ZoomIn},
        {StandardItemKind::ZoomOut, "-", command, MenuAction::ZoomOut},
        {StandardItemKind::Find, "f", command, MenuAction::Find},
        {StandardItemKind::FindNext, "g", command, MenuAction::FindNext},
        {StandardItemKind::FindPrevious, "g", shift | command, MenuAction::FindPrevious},
        {StandardItemKind::Print, "p", command, MenuAction::Print},
    };
    for (const auto& row : rows) {
        // The trace shows the enumerator's numeric value, which need not be the row's position in
        // this table.
        SCOPED_TRACE(static_cast<int>(row.kind));
        const StandardItemInfo& info = standardItemInfo(row.kind);
        // Comparing the kind catches a lookup that hands back another entry, which might otherwise
        // go unnoticed where two entries have equal accelerators.
        EXPECT_EQ(info.kind, row.kind);
        EXPECT_EQ(info.action, row.action);
        EXPECT_EQ(info.accelerator ? info.accelerator->keyEquivalent() : "", row.key);
        EXPECT_EQ(info.accelerator ? info.accelerator->modifierMask() : 0, row.mask);
    }
    // A separator has no label at all, which is different from having an empty one.
    EXPECT_FALSE(standardItemInfo(StandardItemKind::Separator).labelText.has_value());
}

// Follows the accelerators from the catalogue into the installed native menu, where key and mask
// are separate fields of the item.
TEST(ApplicationMenu, NativeItemsCarryTheAccelerators) {
    ShellHarness shell;
    shell.installDefaultMenu();
    const platform::NativeMenu& menu = *shell.app.mainMenu();
    constexpr std::uint64_t command = 1ull << 20;
    // Close Window appears in two menus, and both copies must carry the shortcut and the action.
    for (const char* submenu : {"File", "Window"}) {
        const auto* close = nativeItem(menu, submenu, "Close Window");
        ASSERT_NE(close, nullptr) << submenu;
        EXPECT_EQ(close->keyEquivalent, "w");
        EXPECT_EQ(close->modifierMask, command);
        EXPECT_EQ(close->action, platform::MenuAction::PerformClose);
    }
    const auto* fullScreen = nativeItem(menu, "View", "Toggle Full Screen");
    ASSERT_NE(fullScreen, nullptr);
    EXPECT_EQ(fullScreen->keyEquivalent, "f");
    EXPECT_EQ(fullScreen->modifierMask, (1ull << 18) | command);
    const auto* reload = nativeItem(menu, "View", "Reload");
    ASSERT_NE(reload, nullptr);
    EXPECT_EQ(reload->keyEquivalent, "r");
    EXPECT_EQ(reload->modifierMask, command);
    EXPECT_EQ(reload->action, platform::MenuAction::Reload);
    const auto* ignoringCache = nativeItem(menu, "View", "Reload Ignoring Cache");
    ASSERT_NE(ignoringCache, nullptr);
    EXPECT_EQ(ignoringCache->keyEquivalent, "r");
    EXPECT_EQ(ignoringCache->modifierMask, (1ull << 17) | command);
    EXPECT_EQ(ignoringCache->action, platform::MenuAction::ReloadFromOrigin);
    const auto* zoom = nativeItem(menu, "Window", "Zoom");
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->keyEquivalent, "");
    EXPECT_EQ(zoom->modifierMask, 0u);
    const auto* services = nativeItem(menu, "Ovrel Lexora LMS", "Services");
    ASSERT_NE(services, nullptr);
    EXPECT_EQ(services->keyEquivalent, "");
}

TEST(ApplicationMenu, MetaIsStoredAsCommand) {
    // Meta is turned into Command on construction, so the two spellings compare equal and give the
    // same mask. The key "K" is handed out in lower case as "k".
    const Accelerator meta({Modifier::Meta}, "K");
    EXPECT_TRUE(meta.has(Modifier::Command));
    EXPECT_EQ(meta, Accelerator({Modifier::Command}, "K"));
    EXPECT_EQ(meta.modifierMask(), 1ull << 20);
    EXPECT_EQ(meta.keyEquivalent(), "k");
}

TEST(ApplicationMenu, IdsFollowTheCreationOrderWithWindowAndHelpFirst) {
    ShellHarness shell;
    AppHandle handle(*shell.state);
    const std::string before = nextMenuId();
    auto built = buildDefaultMenu(handle);
    ASSERT_TRUE(built.ok());
    const std::string after = nextMenuId();
    const Menu& menu = built.value();
    const auto id = [](const MenuItem& item) {
        return std::stoul(std::visit([](const auto& entry) { return entry.id; }, item));
    };
    const unsigned long first = std::stoul(before) + 1;
    // Window's four items first (Window and Help have fixed ids), then the
    // application menu's eight items and the submenu, File's five items and
    // the submenu, Edit's thirteen and the submenu, View's twelve and the
    // submenu, and the menu bar last.
    const auto& window = *menu.submenu("__veska_window_menu__");
    for (std::size_t i = 0; i < window.items.size(); ++i)
        EXPECT_EQ(id(window.items[i]), first + i);
    const auto& application = menu.submenus()[0];
    for (std::size_t i = 0; i < application.items.size(); ++i)
        EXPECT_EQ(id(application.items[i]), first + 4 + i);
    EXPECT_EQ(std::stoul(application.id), first + 12);
    EXPECT_EQ(std::stoul(menu.submenus()[1].id), first + 18);
    EXPECT_EQ(std::stoul(menu.submenus()[2].id), first + 32);
    EXPECT_EQ(std::stoul(menu.submenus()[3].id), first + 45);
    EXPECT_EQ(std::stoul(menu.id()), first + 46);
    EXPECT_EQ(std::stoul(after), first + 47);
    EXPECT_TRUE(menu.submenu("__veska_help_menu__")->items.empty());
}

TEST(ApplicationMenu, InstallRegistersTheWindowsAndHelpMenus) {
    ShellHarness shell;
    Menu& menu = shell.installDefaultMenu();
    EXPECT_EQ(shell.app.windowsMenuId, "__veska_window_menu__");
    EXPECT_EQ(shell.app.helpMenuId, "__veska_help_menu__");
    // Compares addresses, so the registry must hand out the very object that was installed, both
    // as the application menu and when looked up by id, and not an equal copy.
    EXPECT_EQ(shell.state->menus.appMenu(), &menu);
    EXPECT_EQ(shell.state->menus.find(menu.id()), &menu);
    EXPECT_EQ(shell.app.mainMenu()->id, menu.id());
}

// Installs a menu bar with only a File submenu. The absence of the two fixed ids is not an error:
// installation succeeds and both registrations stay empty.
TEST(ApplicationMenu, InstallSkipsMissingWindowsAndHelpMenus) {
    ShellHarness shell;
    auto file = makeSubmenu("File", {});
    ASSERT_TRUE(file.ok());
    auto built = makeMenu({std::move(file).value()});
    ASSERT_TRUE(built.ok());
    // The registry takes over the menu first, and installation then works on the stored object
    // through the returned reference.
    Menu& menu = shell.state->menus.add(std::move(built).value());
    ASSERT_TRUE(installAppMenu(shell.app, menu).ok());
    EXPECT_EQ(shell.app.windowsMenuId, "");
    EXPECT_EQ(shell.app.helpMenuId, "");
    // Unlike a missing Window or Help submenu, an unknown menu id is reported as a failure.
    EXPECT_FALSE(shell.state->menus.setAppMenu("no such menu").ok());
}

TEST(ApplicationMenu, AboutOpensThePanelWithNameAndVersionOnly) {
    ShellHarness shell;
    Menu& menu = shell.installDefaultMenu();
    // About must be the first entry of the first submenu and a StandardItem; std::get throws if
    // the variant holds something else.
    const auto& about = std::get<StandardItem>(menu.submenus()[0].items[0]);
    ASSERT_EQ(about.kind, StandardItemKind::About);
    ASSERT_TRUE(shell.app.chooseMenuItem(about.id));
    ASSERT_EQ(shell.app.aboutPanels.size(), 1u);
    platform::AboutPanelOptions expected;
    expected.applicationName = "Ovrel Lexora LMS";
    expected.applicationVersion = "2.0.1";
    EXPECT_EQ(shell.app.aboutPanels[0], expected);
}

// Checks the mapping at both ends: nothing set gives default options, and everything set shows
// which fields are carried over.
TEST(ApplicationMenu, AboutPanelOptionsFromAboutData) {
    struct Case {
        const char* name;
        AboutInfo about;
        platform::AboutPanelOptions expected;
    };
    const std::uint8_t icon[4] = {};
    AboutInfo everything;
    everything.name = "N";
    everything.version = "1.0";
    everything.shortVersion = "1";
    everything.authors = Strings{"A"};
    everything.comments = "c";
    everything.copyright = "(c) O";
    everything.license = "L";
    everything.website = "https://example.org";
    everything.websiteLabel = "site";
    everything.credits = "thanks";
    everything.iconRgba = icon;
    // The version moves to applicationVersion and the short version to version. Authors, comments,
    // license, website and its label have no counterpart in the expected options and are dropped.
    platform::AboutPanelOptions shown;
    shown.applicationName = "N";
    shown.applicationVersion = "1.0";
    shown.version = "1";
    shown.copyright = "(c) O";
    shown.iconRgba = icon;
    shown.credits = "thanks";
    const std::vector<Case> cases{{"empty", AboutInfo{}, platform::AboutPanelOptions{}},
                                  {"everything", everything, shown}};
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(aboutPanelOptions(testCase.about), testCase.expected);
    }
}

TEST(ApplicationMenu, DefaultAboutDataTakesCopyrightAndPublisherWhenSet) {
    auto settings = testing::testSettings();
    // These two checks must come before the settings are changed below; they show that unset
    // bundle data stays absent and does not turn into empty text.
    EXPECT_EQ(defaultAboutInfo(settings).copyright, std::nullopt);
    EXPECT_EQ(defaultAboutInfo(settings).authors, std::nullopt);
    settings.record.bundle.copyright = "(c) Ovrelia";
    settings.record.bundle.publisher = "Ovrelia";
    const AboutInfo about = defaultAboutInfo(settings);
    EXPECT_EQ(about.name, "Ovrel Lexora LMS");
    EXPECT_EQ(about.version, "2.0.1");
    EXPECT_EQ(about.copyright, "(c) Ovrelia");
    // The single publisher becomes an author list with one entry.
    EXPECT_EQ(about.authors, Strings{"Ovrelia"});
}

TEST(ApplicationMenu, AboutWithoutDataOpensThePanelWithoutOptions) {
    ShellHarness shell;
    auto about = makeStandardItem(StandardItemKind::About);
    ASSERT_TRUE(about.ok());
    // The id is copied now because the item is moved into the submenu on the next line.
    const std::string aboutId = about.value().id;
    auto submenu = makeSubmenu("App", {std::move(about).value()});
    ASSERT_TRUE(submenu.ok());
    auto built = makeMenu({std::move(submenu).value()});
    ASSERT_TRUE(built.ok());
    Menu& menu = shell.state->menus.add(std::move(built).value());
    ASSERT_TRUE(installAppMenu(shell.app, menu).ok());
    ASSERT_TRUE(shell.app.chooseMenuItem(aboutId));
    ASSERT_EQ(shell.app.aboutPanels.size(), 1u);
    // Choosing About still opens one panel when the item has no data of its own; the panel then
    // gets default options.
    EXPECT_EQ(shell.app.aboutPanels[0], platform::AboutPanelOptions{});
}

// The menu-event handler is process-wide; each test leaves none behind.
struct MenuEventHandlerReset {
    // As a destructor this also runs when an ASSERT leaves the test early. The handler is removed
    // first and the queue emptied second, because events sent without a handler are queued and
    // would otherwise show up in a later test.
    ~MenuEventHandlerReset() {
        setMenuEventHandler(nullptr);
        takeQueuedMenuEvents();
    }
};

TEST(ApplicationMenu, StandardChoicesProduceNoMenuEvent) {
    // Declared first and so destroyed last, after the harness is gone.
    MenuEventHandlerReset reset;
    std::vector<std::string> dispatched;
    setMenuEventHandler([&](const std::string& id) { dispatched.push_back(id); });
    ShellHarness shell;
    shell.installDefaultMenu();
    // These steps run while shell.run() is going. The terminate() at the end is what lets run()
    // return.
    shell.then([&] {
        for (const auto action : {platform::MenuAction::Copy, platform::MenuAction::PerformZoom,
                                  platform::MenuAction::Hide, platform::MenuAction::ToggleFullScreen,
                                  platform::MenuAction::PerformMiniaturize})
            EXPECT_TRUE(shell.app.chooseMenuAction(action));
        shell.app.terminate();
    });
    EXPECT_EQ(shell.run(), 0);
    EXPECT_TRUE(dispatched.empty());
    // The menu choices leave no trace in the event list, and terminate() leads to Exit without an
    // ExitRequested before it.
    EXPECT_EQ(shell.events, (Strings{"Ready", "WindowEvent main Focused", "Exit"}));
}

TEST(ApplicationMenu, ItemsOfTheApplicationsOwnReachListenersAndTheApplicationLayer) {
    MenuEventHandlerReset reset;
    ShellHarness shell;
    // As start-up wires it: the handler posts through the loop's proxy.
    const auto proxy = shell.loop->proxy();
    // The proxy is captured by value, so the handler holds its own copy and does not refer back to
    // this variable.
    setMenuEventHandler([proxy](const std::string& id) { proxy.post(MenuEvent{id}); });

    // Both forms of ampersand are used at once: the first is only a mnemonic mark, the doubled one
    // is shown, hence "Sync & Save" below. The key is given as "S" but pressed as "s" later, since
    // key equivalents are in lower case.
    CustomItem custom{nextMenuId(), "&Sync && Save", Accelerator({Modifier::Command}, "S"), true};
    const std::string customId = custom.id;
    auto submenu = makeSubmenu("Course", {custom});
    ASSERT_TRUE(submenu.ok());
    auto built = makeMenu({std::move(submenu).value()});
    ASSERT_TRUE(built.ok());
    Menu& menu = shell.state->menus.add(std::move(built).value());
    ASSERT_TRUE(installAppMenu(shell.app, menu).ok());
    EXPECT_EQ(titles(shell.app.mainMenu()->submenus[0]), Strings{"Sync & Save"});

    Strings heard;
    shell.state->menuListeners.addAppListener(
        [&](const AppHandle&, const MenuEvent& event) { heard.push_back("app " + event.itemId); });
    shell.state->menuListeners.setWindowListener(
        "main", [&](const std::string& label, const MenuEvent& event) { heard.push_back(label + " " + event.itemId); });
    // No window has this label, so the listener must stay silent; if it were called, its entry
    // would break the comparison at the end.
    shell.state->menuListeners.setWindowListener(
        "gone", [&](const std::string& label, const MenuEvent&) { heard.push_back("called for " + label); });
    // The posted menu event comes back from the loop as a user event. It is the last stop of the
    // path, so the application is ended here.
    shell.onEvent = [&](const RunEvent& event) {
        if (const auto* user = std::get_if<run_event::UserEvent>(&event)) {
            heard.push_back("user event " + std::get<MenuEvent>(user->message).itemId);
            shell.app.terminate();
        }
    };
    // The key press finds the item by key and mask. Its id then goes to the handler, through the
    // proxy into the loop, and from there to the listeners and to onEvent.
    shell.then([&] { EXPECT_TRUE(shell.app.pressKeyEquivalent("s", 1ull << 20)); });
    EXPECT_EQ(shell.run(), 0);
    // The order is part of the check: the application listener hears the event first, the window's
    // listener second and the run-event callback last.
    EXPECT_EQ(heard, (Strings{"app " + customId, "main " + customId, "user event " + customId}));
}

TEST(ApplicationMenu, MenuEventsWaitInAQueueWithoutAHandler) {
    MenuEventHandlerReset reset;
    setMenuEventHandler(nullptr);
    dispatchMenuEvent("7");
    dispatchMenuEvent("8");
    // Taking the events returns them oldest first and empties the queue, so the second call finds
    // nothing.
    EXPECT_EQ(takeQueuedMenuEvents(), (Strings{"7", "8"}));
    EXPECT_TRUE(takeQueuedMenuEvents().empty());
}

// The inner scope destroys the harness and its loop, while the handler with its copied proxy stays
// registered. The list of dropped ids lives outside that scope because the handler still writes to
// it afterwards.
TEST(ApplicationMenu, AMenuEventPostedAfterTheLoopEndedIsDropped) {
    MenuEventHandlerReset reset;
    Strings posted;
    {
        ShellHarness shell;
        const auto proxy = shell.loop->proxy();
        setMenuEventHandler([proxy, &posted](const std::string& id) {
            // After the loop is gone, post returns false, and that is how the handler learns that
            // the event was not delivered.
            if (!proxy.post(MenuEvent{id}))
                posted.push_back("dropped " + id);
        });
    }
    dispatchMenuEvent("9");
    EXPECT_EQ(posted, Strings{"dropped 9"});
    // An event passed to a handler counts as handled even if the post fails, so it is not put in
    // the queue as well.
    EXPECT_TRUE(takeQueuedMenuEvents().empty());
}

TEST(ApplicationMenu, CloseWindowFromTheMenuEndsLikeTheCloseButton) {
    // Each way gets a new harness, since the run ends the application.
    for (const char* way : {"File menu", "Command+W"}) {
        SCOPED_TRACE(way);
        ShellHarness shell;
        shell.installDefaultMenu();
        shell.then([&] {
            // The conversion to std::string makes this a comparison of text and not of pointers.
            const bool chosen = std::string(way) == "File menu"
                                    ? shell.app.chooseMenuAction(platform::MenuAction::PerformClose)
                                    : shell.app.pressKeyEquivalent("w", 1ull << 20);
            EXPECT_TRUE(chosen);
        });
        EXPECT_EQ(shell.run(), 0);
        // Closing the only window goes through the whole sequence: the request, the destruction of
        // the window, then the exit request and the exit. Command+Q, tested next, skips everything
        // but Exit.
        EXPECT_EQ(shell.events, (Strings{"Ready", "WindowEvent main CloseRequested", "WindowEvent main Destroyed",
                                         "ExitRequested none", "Exit"}));
    }
}

// A window without a close button still closes from the menu and by its
// shortcut; its missing button closes nothing.
TEST(ApplicationMenu, CloseWindowClosesAWindowWithoutACloseButton) {
    for (const char* way : {"close button", "File menu", "Command+W"}) {
        SCOPED_TRACE(way);
        auto bundle = testing::testSettings();
        bundle.record.app.windows.front().closable = false;
        ShellHarness shell(std::move(bundle));
        shell.installDefaultMenu();
        shell.then([&] {
            const std::string chosen = way;
            if (chosen == "close button") {
                shell.window().pressCloseButton();
                shell.app.terminate();
            } else if (chosen == "File menu") {
                EXPECT_TRUE(shell.app.chooseMenuAction(platform::MenuAction::PerformClose));
            } else {
                EXPECT_TRUE(shell.app.pressKeyEquivalent("w", 1ull << 20));
            }
            // Ends the run should the window stay open.
            shell.then([&] { shell.app.terminate(); });
        });
        EXPECT_EQ(shell.run(), 0);
        if (std::string(way) == "close button")
            EXPECT_EQ(shell.events, (Strings{"Ready", "Exit"}));
        else
            EXPECT_EQ(shell.events, (Strings{"Ready", "WindowEvent main CloseRequested", "WindowEvent main Destroyed",
                                             "ExitRequested none", "Exit"}));
    }
}

TEST(ApplicationMenu, CommandQReportsOnlyExit) {
    ShellHarness shell;
    shell.installDefaultMenu();
    shell.then([&] { EXPECT_TRUE(shell.app.pressCommandQ()); });
    EXPECT_EQ(shell.run(), 0);
    EXPECT_EQ(shell.events, (Strings{"Ready", "Exit"}));
    EXPECT_TRUE(shell.app.terminated);
}

}  // namespace
}  // namespace lexora::shell

namespace lexora::shell {
namespace {

TEST(ApplicationMenu, LinuxConventions) {
    ShellHarness shell;
    shell.app.desktopConventions = platform::Desktop::Linux;
    shell.installDefaultMenu();
    const platform::NativeMenu& menu = *shell.app.mainMenu();
    // The empty Help menu is not shown (nor registered); Zoom reads as Maximize.
    Strings shownMenus;
    for (const auto& submenu : menu.submenus)
        shownMenus.push_back(submenu.title);
    EXPECT_EQ(shownMenus, (Strings{"Ovrel Lexora LMS", "File", "Edit", "View", "Window"}));
    EXPECT_EQ(shell.app.helpMenuId, "");
    EXPECT_EQ(shell.app.windowsMenuId, "__veska_window_menu__");
    EXPECT_EQ(titles(menu.submenus[4]), (Strings{"Minimize", "Maximize", "---", "Close Window"}));
    EXPECT_EQ(nativeItem(menu, "Window", "Maximize")->action, platform::MenuAction::PerformZoom);
    // F11 toggles full screen, and the menu shows it; Super+Ctrl+F still
    // does; Escape leaves it.
    const auto* fullScreen = nativeItem(menu, "View", "Toggle Full Screen");
    ASSERT_NE(fullScreen, nullptr);
    EXPECT_EQ(fullScreen->keyEquivalent, "F11");
    EXPECT_EQ(fullScreen->modifierMask, 0u);
    EXPECT_EQ(fullScreen->alternateKeys, (std::vector<platform::AlternateKey>{
                                             {"f", platform::ModifierControl | platform::ModifierCommand, false}}));
    // Alt+Left and Alt+Right go back and forward, Alt+Home home, as in Linux browsers.
    for (const auto& [title, key] :
         {std::pair{"Back", "Left"}, std::pair{"Forward", "Right"}, std::pair{"Home", "Home"}}) {
        const auto* item = nativeItem(menu, "View", title);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->keyEquivalent, key);
        EXPECT_EQ(item->modifierMask, platform::ModifierOption);
        EXPECT_TRUE(item->alternateKeys.empty());
    }
    EXPECT_EQ(menu.fullScreenExitKey, "Escape");
    // F5 reloads besides Ctrl+R, Shift+F5 ignoring the cache, as in Linux browsers.
    EXPECT_EQ(nativeItem(menu, "View", "Reload")->alternateKeys,
              (std::vector<platform::AlternateKey>{{"F5", 0, false}}));
    EXPECT_EQ(nativeItem(menu, "View", "Reload Ignoring Cache")->alternateKeys,
              (std::vector<platform::AlternateKey>{{"F5", platform::ModifierShift, false}}));
}

TEST(ApplicationMenu, MacOSKeepsZoomHelpAndNoFullScreenKeysOfItsOwn) {
    ShellHarness shell;
    shell.installDefaultMenu();
    const platform::NativeMenu& menu = *shell.app.mainMenu();
    EXPECT_EQ(menu.submenus.back().title, "Help");
    EXPECT_EQ(shell.app.helpMenuId, "__veska_help_menu__");
    EXPECT_NE(nativeItem(menu, "Window", "Zoom"), nullptr);
    EXPECT_TRUE(nativeItem(menu, "View", "Toggle Full Screen")->alternateKeys.empty());
    // Command+[ and Command+] go back and forward; neither is enabled
    // before the page has a history.
    for (const auto& [title, key] : {std::pair{"Back", "["}, std::pair{"Forward", "]"}}) {
        const auto* item = nativeItem(menu, "View", title);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->keyEquivalent, key);
        EXPECT_EQ(item->modifierMask, platform::ModifierCommand);
        EXPECT_FALSE(item->enabled);
    }
    // Shift+Command+H goes home, always enabled; the page's address waits
    // for a web page, and browsers give it no key.
    const auto* home = nativeItem(menu, "View", "Home");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->keyEquivalent, "h");
    EXPECT_EQ(home->modifierMask, platform::ModifierShift | platform::ModifierCommand);
    EXPECT_TRUE(home->enabled);
    for (const auto& [submenu, title] : {std::pair{"Edit", "Copy Page Address"}, std::pair{"File", "Open Page in Browser"}}) {
        const auto* item = nativeItem(menu, submenu, title);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->keyEquivalent, "");
        EXPECT_FALSE(item->enabled);
    }
    EXPECT_TRUE(nativeItem(menu, "View", "Reload")->alternateKeys.empty());
    EXPECT_TRUE(nativeItem(menu, "View", "Reload Ignoring Cache")->alternateKeys.empty());
    EXPECT_EQ(menu.fullScreenExitKey, "");
}

TEST(ApplicationMenu, EveryMenuHasMnemonicsWithoutRepeats) {
    for (const platform::Desktop desktop : {platform::Desktop::MacOS, platform::Desktop::Linux}) {
        ShellHarness shell;
        shell.app.desktopConventions = desktop;
        shell.installDefaultMenu();
        const platform::NativeMenu& menu = *shell.app.mainMenu();
        const auto mnemonicOf = [](const std::string& text) -> char {
            for (std::size_t i = 0; i + 1 < text.size(); ++i) {
                if (text[i] == '&' && text[i + 1] == '&')
                    ++i;
                else if (text[i] == '&')
                    return char(std::tolower(static_cast<unsigned char>(text[i + 1])));
            }
            return 0;
        };
        std::set<char> bar;
        // The application menu's mnemonic is the package name's first letter.
        for (std::size_t i = 0; i < menu.submenus.size(); ++i) {
            const auto& submenu = menu.submenus[i];
            SCOPED_TRACE(submenu.title);
            EXPECT_EQ(applyMnemonicRule(submenu.mnemonicTitle), submenu.title);
            EXPECT_TRUE(bar.insert(mnemonicOf(submenu.mnemonicTitle)).second);
        }
        EXPECT_EQ(menu.submenus[0].mnemonicTitle, "&Ovrel Lexora LMS");
        for (const auto& submenu : menu.submenus) {
            std::set<char> letters;
            for (const auto& item : submenu.children) {
                // Items Linux leaves out share letters with the ones it shows.
                if (item.kind != platform::NativeMenuItemKind::Item ||
                    item.action == platform::MenuAction::HideOtherApplications)
                    continue;
                SCOPED_TRACE(item.mnemonicTitle);
                EXPECT_EQ(applyMnemonicRule(item.mnemonicTitle), item.title);
                const char letter = mnemonicOf(item.mnemonicTitle);
                EXPECT_NE(letter, 0);
                // Close Window is the same item in File and Window.
                EXPECT_TRUE(letters.insert(letter).second);
            }
        }
        EXPECT_EQ(nativeItem(menu, "File", "Close Window")->mnemonicTitle, "C&lose Window");
    }
}

TEST(ApplicationMenu, ZoomKeysIncludeEqualsAndTheKeypad) {
    ShellHarness shell;
    shell.installDefaultMenu();
    const platform::NativeMenu& menu = *shell.app.mainMenu();
    constexpr std::uint64_t command = 1ull << 20;
    using Keys = std::vector<platform::AlternateKey>;
    // These come on top of the item's own shortcut, which is "+" with Command. The "=" entry
    // covers keyboards where plus needs Shift on that key, and the last flag marks the keypad's
    // plus. Zoom Out and Actual Size need only the keypad form of their own key.
    EXPECT_EQ(nativeItem(menu, "View", "Zoom In")->alternateKeys, (Keys{{"=", command, false}, {"+", command, true}}));
    EXPECT_EQ(nativeItem(menu, "View", "Zoom Out")->alternateKeys, (Keys{{"-", command, true}}));
    EXPECT_EQ(nativeItem(menu, "View", "Actual Size")->alternateKeys, (Keys{{"0", command, true}}));
}

}  // namespace
}  // namespace lexora::shell
