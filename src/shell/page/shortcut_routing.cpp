#include "shell/page/shortcut_routing.h"

namespace lexora::shell {

using platform::MenuAction;

ShortcutClass shortcutClass(MenuAction action, platform::WindowMode mode) {
    switch (action) {
    case MenuAction::Terminate:
    case MenuAction::PerformClose:
    // Back, Forward and Home act before the page sees the key, as in a
    // browser: the engine keeps Alt+Left and Alt+Right for itself otherwise,
    // and a page that traps its history cannot keep the user with Home.
    case MenuAction::GoBack:
    case MenuAction::GoForward:
    case MenuAction::GoHome:
        return ShortcutClass::Reserved;
    case MenuAction::ToggleFullScreen:
        return mode == platform::WindowMode::FullScreen ? ShortcutClass::Reserved : ShortcutClass::PageFirst;
    case MenuAction::None:
    case MenuAction::Copy:
    case MenuAction::Cut:
    case MenuAction::Paste:
    case MenuAction::SelectAll:
    case MenuAction::Undo:
    case MenuAction::Redo:
        return ShortcutClass::PageOwn;
    default:
        return ShortcutClass::PageFirst;
    }
}

ShortcutRoute shortcutRoute(MenuAction action, platform::WindowMode mode, ContentProcess process) {
    switch (shortcutClass(action, mode)) {
    case ShortcutClass::Reserved:
        return {.actNow = true, .actUnlessAnsweredWithin = std::nullopt};
    case ShortcutClass::PageOwn:
        return {};
    case ShortcutClass::PageFirst:
        break;
    }
    if (process == ContentProcess::Gone)
        return {.actNow = true, .actUnlessAnsweredWithin = std::nullopt};
    return {.actNow = false, .actUnlessAnsweredWithin = ShortcutAnswerTime};
}

}  // namespace lexora::shell
