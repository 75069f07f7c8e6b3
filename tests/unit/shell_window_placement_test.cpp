// Window placement: target monitor, work area, centring with truncating
// division, overflow prevention, and the attributes a record becomes.

#include <gtest/gtest.h>

#include "settings/settings_builder.h"
#include "shell/window_attributes.h"
#include "shell/window_placement.h"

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
const Monitor Plain1280{LogicalRect{0, 0, 1280, 800}, LogicalRect{0, 60, 1280, 715}, 1.0, true};

struct PlacementCase {
    const char* name;
    std::vector<Monitor> monitors;
    std::function<void(settings::WindowRecord&)> adjust;
    Placement expected;
};

TEST(WindowPlacement, CentringTheMainWindow) {
    const std::vector<PlacementCase> cases{
        // 1440x900@2x, work area 1440x875 points from y 0:
        //   inner size 1440x920 points -> 2880x1840 px; work area 2880x1750 px at (0, 0).
        //   x = 0 + (2880 - 2880) / 2 = 0 px   -> 0 / 2 = 0 pt
        //   y = 0 + (1750 - 1840) / 2 = -45 px -> -45 / 2 = -22.5 pt
        {"1440x900 at 2x", {Retina1440}, [](settings::WindowRecord&) {}, {{1440, 920}, LogicalPosition{0, -22.5}}},
        // 1280x800@1x, work area 1280x715 points (menu bar 25, Dock 60):
        //   inner size 1440x920 px; work area 1280x715 px at (0, 0).
        //   x = 0 + (1280 - 1440) / 2 = -80 px
        //   y = 0 + (715 - 920) / 2 = -205 / 2 = -102 px (truncated toward zero, not -103)
        //   The window is not shrunk: no overflow prevention.
        {"1280x800 at 1x", {Plain1280}, [](settings::WindowRecord&) {}, {{1440, 920}, LogicalPosition{-80, -102}}},
        // A smaller window on the 2x screen: 1200x800 pt -> 2400x1600 px.
        //   x = (2880 - 2400) / 2 = 240 px -> 120 pt; y = (1750 - 1600) / 2 = 75 px -> 37.5 pt
        {"smaller window",
         {Retina1440},
         [](settings::WindowRecord& r) {
             r.width = 1200;
             r.height = 800;
         },
         {{1200, 800}, LogicalPosition{120, 37.5}}},
        // Below the minimum: clamped to 1180x780 first -> 2360x1560 px.
        //   x = (2880 - 2360) / 2 = 260 px -> 130 pt; y = (1750 - 1560) / 2 = 95 px -> 47.5 pt
        {"clamped to the minimum",
         {Retina1440},
         [](settings::WindowRecord& r) {
             r.width = 900;
             r.height = 600;
         },
         {{1180, 780}, LogicalPosition{130, 47.5}}},
        // A secondary screen to the right holds the point (1500, 100) at 1x:
        //   frame x 1440, visible x 1440; work area 1280x775 px at (1440, 0).
        //   x = 1440 + (1280 - 1440) / 2 = 1360; y = 0 + (775 - 920) / 2 = -72 (truncated)
        {"record position picks the monitor",
         {Retina1440, Monitor{LogicalRect{1440, 0, 1280, 800}, LogicalRect{1440, 25, 1280, 775}, 1.0, false}},
         [](settings::WindowRecord& r) {
             r.x = 1500;
             r.y = 100;
         },
         {{1440, 920}, LogicalPosition{1360, -72}}},
        // Overflow prevention on the 1x screen: limits 1280x715 px; the inner
        // size is reduced to them and then centred at (0, 0).
        {"prevent overflow",
         {Plain1280},
         [](settings::WindowRecord& r) { r.preventOverflow = settings::PreventOverflow{true}; },
         {{1280, 715}, LogicalPosition{0, 0}}},
        // With a 100x50 px margin: limits 1180x665 px.
        //   x = (1280 - 1180) / 2 = 50; y = (715 - 665) / 2 = 25
        {"prevent overflow with a margin",
         {Plain1280},
         [](settings::WindowRecord& r) { r.preventOverflow = settings::OverflowMargin{100, 50}; },
         {{1180, 665}, LogicalPosition{50, 25}}},
        // Neither centring nor a position: the platform centres the window.
        {"no placement", {Retina1440}, [](settings::WindowRecord& r) { r.center = false; }, {{1440, 920}, std::nullopt}},
        // A position without centring is used as it is.
        {"record position",
         {Retina1440},
         [](settings::WindowRecord& r) {
             r.center = false;
             r.x = 10;
             r.y = 20;
         },
         {{1440, 920}, LogicalPosition{10, 20}}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        auto record = settings::mainWindowRecord();
        testCase.adjust(record);
        EXPECT_EQ(placeWindow(record, testCase.monitors), testCase.expected);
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
    const Placement placement = placeWindow(record, {Retina1440});
    const std::uint8_t icon[4] = {};
    const auto attributes = windowAttributes(record, placement, icon);
    EXPECT_EQ(attributes.title, "Ovrel Lexora LMS");
    EXPECT_EQ(attributes.contentSize, (LogicalSize{1440, 920}));
    EXPECT_EQ(attributes.position, (LogicalPosition{0, -22.5}));
    EXPECT_EQ(attributes.minContentSize, (LogicalSize{1180, 780}));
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
        EXPECT_TRUE(testCase.holds(windowAttributes(record, placeWindow(record, {Retina1440}), nullptr)));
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
