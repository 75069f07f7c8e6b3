#include "shell/window/window_attributes.h"

namespace lexora::shell {
namespace {

platform::TitleBarStyle titleBarStyle(settings::TitleBarStyle style) {
    switch (style) {
    case settings::TitleBarStyle::Visible:
        return platform::TitleBarStyle::Visible;
    case settings::TitleBarStyle::Transparent:
        return platform::TitleBarStyle::Transparent;
    case settings::TitleBarStyle::Overlay:
        return platform::TitleBarStyle::Overlay;
    }
    return platform::TitleBarStyle::Visible;
}

}  // namespace

platform::WindowAttributes windowAttributes(const settings::WindowRecord& record, const Placement& placement,
                                            const std::uint8_t* iconRgba) {
    platform::WindowAttributes attributes;
    attributes.title = record.title;
    attributes.contentSize = placement.innerSize;
    attributes.position = placement.position;
    if (placement.minInnerSize)
        attributes.minContentSize = placement.minInnerSize;
    else if (record.minWidth && record.minHeight)
        attributes.minContentSize = platform::LogicalSize{*record.minWidth, *record.minHeight};
    if (record.maxWidth && record.maxHeight)
        attributes.maxContentSize = platform::LogicalSize{*record.maxWidth, *record.maxHeight};
    attributes.titled = record.decorations;
    attributes.closable = record.closable;
    attributes.miniaturizable = record.minimizable;
    attributes.resizable = record.resizable;
    attributes.titleBarStyle = titleBarStyle(record.titleBarStyle);
    attributes.fullSizeContentView = record.titleBarStyle == settings::TitleBarStyle::Overlay;
    attributes.zoomButtonEnabled = record.maximizable;
    attributes.hiddenTitle = record.hiddenTitle;
    if (record.trafficLightPosition)
        attributes.trafficLightPosition =
            platform::LogicalPosition{record.trafficLightPosition->x, record.trafficLightPosition->y};
    attributes.tabbingIdentifier = record.tabbingIdentifier;
    attributes.visible = record.visible;
    attributes.focus = record.focus;
    attributes.focusable = record.focusable;
    attributes.maximized = record.maximized;
    attributes.fullscreen = record.fullscreen;
    if (record.alwaysOnTop)
        attributes.level = platform::WindowLevel::AlwaysOnTop;
    else if (record.alwaysOnBottom)
        attributes.level = platform::WindowLevel::AlwaysOnBottom;
    attributes.visibleOnAllWorkspaces = record.visibleOnAllWorkspaces;
    attributes.contentProtected = record.contentProtected;
    attributes.shadow = record.shadow;
    attributes.backgroundColor = record.backgroundColor;
    if (record.theme)
        attributes.theme = *record.theme == settings::Theme::Dark ? platform::Theme::Dark : platform::Theme::Light;
    attributes.acceptsMouseMovedEvents = true;
    attributes.registersFileDrags = true;
    attributes.iconRgba = iconRgba;
    return attributes;
}

bool switchesOffAutomaticTabbing(const settings::WindowRecord& record) {
    return !record.tabbingIdentifier || record.transparent || !record.decorations;
}

}  // namespace lexora::shell
