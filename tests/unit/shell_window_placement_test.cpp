// Window placement: target monitor, work area, centring with truncating
// division, fitting to a small work area, overflow prevention, and the
// attributes a record becomes.

#include <gtest/gtest.h>

#include "settings/settings_builder.h"
#include "shell/window/window_attributes.h"
#include "shell/window/window_placement.h"

namespace lexora::shell {
namespace {

using platform::LogicalPosition;
using platform::LogicalRect;
using platform::LogicalSize;
using platform::Monitor;

// A 1440x900 point screen at 2x with a 25-point menu bar and no Dock.
const Monitor Retina1440{LogicalRect{0, 0, 1440, 900}, LogicalRect{0, 25, 1440, 875}, 2.0, true};
// A 1280x800 point screen at 1x with a 25-point menu bar and a 60-point Dock
// at the bottom.
const Monitor Plain1280{LogicalRect{0, 0, 1280, 800}, LogicalRect{0, 25, 1280, 715}, 1.0, true};
// A 1728x1117 point screen at 2x with a 25-point menu bar: the main window fits.
const Monitor Large1728{LogicalRect{0, 0, 1728, 1117}, LogicalRect{0, 25, 1728, 1092}, 2.0, true};
// A 1366x768 laptop screen with a 32-pixel panel at the top.
const Monitor Laptop1366{LogicalRect{0, 0, 1366, 768}, LogicalRect{0, 32, 1366, 736}, 1.0, true};

// A title bar of 28 points and no borders; a title bar and an in-window menu
// bar of 52 pixels with 1-pixel borders.
const platform::FrameInsets TitleBar{28, 0, 0, 0};
const platform::FrameInsets TitleAndMenuBar{52, 1, 1, 1};

struct PlacementCase {
    const char* name;
    std::vector<Monitor> monitors;
    platform::FrameInsets frame;
    std::function<void(settings::WindowRecord&)> adjust;
    Placement expected;
};

void keep(settings::WindowRecord&) {}

TEST(WindowPlacement, CentringTheMainWindow) {
    const std::vector<PlacementCase> cases{
        // 1728x1117@2x, work area 1728x1092 points from y 0: the window fits with its frame.
        //   inner size 1440x920 points -> 2880x1840 px; work area 3456x2184 px at (0, 0).
        //   x = (3456 - 2880) / 2 = 288 px -> 144 pt; y = (2184 - 1840) / 2 = 172 px -> 86 pt
        {"1728x1117 at 2x", {Large1728}, TitleBar, keep, {{1440, 920}, LogicalPosition{144, 86}, std::nullopt}},
        // A work area exactly as tall as the window and its title bar: it fits, centred.
        //   y = 0 + (948 - 920) / 2 = 14
        {"fits exactly",
         {Monitor{LogicalRect{0, 0, 1440, 973}, LogicalRect{0, 25, 1440, 948}, 1.0, true}},
         TitleBar,
         keep,
         {{1440, 920}, LogicalPosition{0, 14}, std::nullopt}},
        // One pixel less: fitted in height, the title bar at the work area's top (25).
        //   height 947 - 28 = 919 at y 25 + 28 = 53; the minimum of 780 still fits.
        {"one pixel short",
         {Monitor{LogicalRect{0, 0, 1440, 972}, LogicalRect{0, 25, 1440, 947}, 1.0, true}},
         TitleBar,
         keep,
         {{1440, 919}, LogicalPosition{0, 53}, std::nullopt}},
        // 1440x900@2x: the width fits (x = 0), the height does not: 1840 + 56 > 1750 px.
        //   height 1750 - 56 = 1694 px -> 847 pt at y 50 + 56 = 106 px -> 53 pt
        {"1440x900 at 2x", {Retina1440}, TitleBar, keep, {{1440, 847}, LogicalPosition{0, 53}, std::nullopt}},
        // 1280x800@1x, work area 1280x715 (menu bar 25, Dock 60): fitted in both dimensions.
        //   width 1280 at x 0 (the minimum width of 1180 fits and stays);
        //   height 715 - 28 = 687 at y 53, and the minimum height gives way to 687.
        {"1280x800 at 1x", {Plain1280}, TitleBar, keep, {{1280, 687}, LogicalPosition{0, 53}, LogicalSize{1180, 687}}},
        // 1366x768 with a top panel of 32 and a frame of 52 + 1 + 1 + 1 pixels:
        //   width 1366 - 2 = 1364 at x 1; height 736 - 53 = 683 at y 32 + 52 = 84.
        {"1366x768 laptop with a panel",
         {Laptop1366},
         TitleAndMenuBar,
         keep,
         {{1364, 683}, LogicalPosition{1, 84}, LogicalSize{1180, 683}}},
        // A smaller window on the 2x screen: 1200x800 pt -> 2400x1600 px; 1600 + 56 fits in 1750.
        //   x = (2880 - 2400) / 2 = 240 px -> 120 pt; y = (1750 - 1600) / 2 = 75 px -> 37.5 pt
        {"smaller window",
         {Retina1440},
         TitleBar,
         [](settings::WindowRecord& r) {
             r.width = 1200;
             r.height = 800;
         },
         {{1200, 800}, LogicalPosition{120, 37.5}, std::nullopt}},
        // Below the minimum: clamped to 1180x780 first -> 2360x1560 px.
        //   x = (2880 - 2360) / 2 = 260 px -> 130 pt; y = (1750 - 1560) / 2 = 95 px -> 47.5 pt
        {"clamped to the minimum",
         {Retina1440},
         TitleBar,
         [](settings::WindowRecord& r) {
             r.width = 900;
             r.height = 600;
         },
         {{1180, 780}, LogicalPosition{130, 47.5}, std::nullopt}},
        // Odd differences truncate: on a 1x work area of 1921x1001 from y 0,
        //   x = (1921 - 1440) / 2 = 240; y = 0 + (1001 - 920) / 2 = 40
        {"odd differences truncate",
         {Monitor{LogicalRect{0, 0, 1921, 1026}, LogicalRect{0, 25, 1921, 1001}, 1.0, true}},
         TitleBar,
         keep,
         {{1440, 920}, LogicalPosition{240, 40}, std::nullopt}},
        // A secondary screen to the right holds the point (1500, 100) at 1x:
        //   visible frame 1280x775 at (1440, 25): fitted, width 1280 at x 1440,
        //   height 775 - 28 = 747 at y 25 + 28 = 53.
        {"record position picks the monitor",
         {Retina1440, Monitor{LogicalRect{1440, 0, 1280, 800}, LogicalRect{1440, 25, 1280, 775}, 1.0, false}},
         TitleBar,
         [](settings::WindowRecord& r) {
             r.x = 1500;
             r.y = 100;
         },
         {{1280, 747}, LogicalPosition{1440, 53}, LogicalSize{1180, 747}}},
        // Overflow prevention on the 1x screen: limits 1280x715 px; the inner
        // size is reduced to them and then centred at (0, 0).
        {"prevent overflow",
         {Plain1280},
         {},
         [](settings::WindowRecord& r) { r.preventOverflow = settings::PreventOverflow{true}; },
         {{1280, 715}, LogicalPosition{0, 0}, std::nullopt}},
        // With a 100x50 px margin: limits 1180x665 px.
        //   x = (1280 - 1180) / 2 = 50; y = (715 - 665) / 2 = 25
        {"prevent overflow with a margin",
         {Plain1280},
         {},
         [](settings::WindowRecord& r) { r.preventOverflow = settings::OverflowMargin{100, 50}; },
         {{1180, 665}, LogicalPosition{50, 25}, std::nullopt}},
        // Neither centring nor a position: the platform centres the window, even on a small screen.
        {"no placement",
         {Plain1280},
         TitleBar,
         [](settings::WindowRecord& r) { r.center = false; },
         {{1440, 920}, std::nullopt, std::nullopt}},
        // A position without centring is used as it is.
        {"record position",
         {Retina1440},
         TitleBar,
         [](settings::WindowRecord& r) {
             r.center = false;
             r.x = 10;
             r.y = 20;
         },
         {{1440, 920}, LogicalPosition{10, 20}, std::nullopt}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        auto record = settings::mainWindowRecord();
        testCase.adjust(record);
        EXPECT_EQ(placeWindow(record, testCase.monitors, testCase.frame), testCase.expected);
    }
}

TEST(WindowPlacement, WorkAreaIsTheVisibleFrameFromTheDisplaysTopEdge) {
    EXPECT_EQ(workArea(Retina1440), (WorkArea{0, 0, 2880, 1750}));
    // A Dock on the left moves the work area right but the top stays the display's.
    const Monitor leftDock{LogicalRect{0, 0, 1280, 800}, LogicalRect{70, 25, 1210, 775}, 1.0, true};
    EXPECT_EQ(workArea(leftDock), (WorkArea{70, 0, 1210, 775}));
}

TEST(WindowPlacement, PrimaryMonitorWithoutAPosition) {
    const Monitor secondary{LogicalRect{1440, 0, 1280, 800}, LogicalRect{1440, 25, 1280, 775}, 1.0, false};
    const std::vector<Monitor> monitors{secondary, Retina1440};
    const auto record = settings::mainWindowRecord();
    EXPECT_EQ(targetMonitor(record, monitors), &monitors[1]);
    EXPECT_EQ(targetMonitor(record, {}), nullptr);
}

TEST(WindowAttributes, MainWindowRecord) {
    const auto record = settings::mainWindowRecord();
    const Placement placement = placeWindow(record, {Large1728}, TitleBar);
    const std::uint8_t icon[4] = {};
    const auto attributes = windowAttributes(record, placement, icon);
    EXPECT_EQ(attributes.title, "Ovrel Lexora LMS");
    EXPECT_EQ(attributes.contentSize, (LogicalSize{1440, 920}));
    EXPECT_EQ(attributes.position, (LogicalPosition{144, 86}));
    EXPECT_EQ(attributes.minContentSize, (LogicalSize{1180, 780}));
    // On a small screen the fitted size and the lowered minimum are what the window gets.
    const auto small = windowAttributes(record, placeWindow(record, {Laptop1366}, TitleAndMenuBar), icon);
    EXPECT_EQ(small.contentSize, (LogicalSize{1364, 683}));
    EXPECT_EQ(small.position, (LogicalPosition{1, 84}));
    EXPECT_EQ(small.minContentSize, (LogicalSize{1180, 683}));
    EXPECT_FALSE(attributes.maxContentSize.has_value());
    EXPECT_TRUE(attributes.titled);
    EXPECT_TRUE(attributes.closable);
    EXPECT_TRUE(attributes.miniaturizable);
    EXPECT_TRUE(attributes.resizable);
    EXPECT_TRUE(attributes.zoomButtonEnabled);
    EXPECT_FALSE(attributes.fullSizeContentView);
    EXPECT_EQ(attributes.titleBarStyle, platform::TitleBarStyle::Visible);
    EXPECT_TRUE(attributes.visible);
    EXPECT_TRUE(attributes.focus);
    EXPECT_EQ(attributes.level, platform::WindowLevel::Normal);
    EXPECT_FALSE(attributes.theme.has_value());
    EXPECT_TRUE(attributes.registersFileDrags);
    EXPECT_EQ(attributes.iconRgba, icon);
    EXPECT_TRUE(switchesOffAutomaticTabbing(record));
}

TEST(WindowAttributes, RecordKeysBecomeStyleBitsAndLevels) {
    struct Case {
        const char* name;
        std::function<void(settings::WindowRecord&)> adjust;
        std::function<bool(const platform::WindowAttributes&)> holds;
    };
    const std::vector<Case> cases{
        {"not resizable", [](auto& r) { r.resizable = false; }, [](const auto& a) { return !a.resizable; }},
        {"not minimizable", [](auto& r) { r.minimizable = false; }, [](const auto& a) { return !a.miniaturizable; }},
        {"not closable", [](auto& r) { r.closable = false; }, [](const auto& a) { return !a.closable; }},
        {"not maximizable", [](auto& r) { r.maximizable = false; }, [](const auto& a) { return !a.zoomButtonEnabled; }},
        {"borderless", [](auto& r) { r.decorations = false; }, [](const auto& a) { return !a.titled; }},
        {"overlay title bar", [](auto& r) { r.titleBarStyle = settings::TitleBarStyle::Overlay; },
         [](const auto& a) { return a.fullSizeContentView && a.titleBarStyle == platform::TitleBarStyle::Overlay; }},
        {"always on top", [](auto& r) { r.alwaysOnTop = true; },
         [](const auto& a) { return a.level == platform::WindowLevel::AlwaysOnTop; }},
        {"always on bottom", [](auto& r) { r.alwaysOnBottom = true; },
         [](const auto& a) { return a.level == platform::WindowLevel::AlwaysOnBottom; }},
        {"dark theme", [](auto& r) { r.theme = settings::Theme::Dark; },
         [](const auto& a) { return a.theme == platform::Theme::Dark; }},
        {"maximum size", [](auto& r) {
             r.maxWidth = 2000;
             r.maxHeight = 1000;
         },
         [](const auto& a) { return a.maxContentSize == LogicalSize{2000, 1000}; }},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        auto record = settings::mainWindowRecord();
        testCase.adjust(record);
        EXPECT_TRUE(testCase.holds(windowAttributes(record, placeWindow(record, {Retina1440}, TitleBar), nullptr)));
    }
}

TEST(WindowAttributes, AutomaticTabbingStaysOnlyWithAnIdentifierOnADecoratedOpaqueWindow) {
    auto record = settings::mainWindowRecord();
    record.tabbingIdentifier = "courses";
    EXPECT_FALSE(switchesOffAutomaticTabbing(record));
    record.transparent = true;
    EXPECT_TRUE(switchesOffAutomaticTabbing(record));
    record.transparent = false;
    record.decorations = false;
    EXPECT_TRUE(switchesOffAutomaticTabbing(record));
}

}  // namespace
}  // namespace lexora::shell
