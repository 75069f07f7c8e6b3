#pragma once
// Which of the application's shortcuts the page may keep, and which act
// whatever the page does.
//
// - Reserved: Quit, Close Window, Back, Forward, Home, and leaving full
//   screen (its shortcut, or the full-screen exit key, while the window is
//   in full screen) act before the page sees the key, as a browser never
//   hands them to a page: a page that takes every key cannot trap the user.
// - The page's own: the editing shortcuts (copy, paste, undo, ...) are the
//   engine's commands in the page; the page sees them and nothing acts
//   without it.
// - Every other shortcut of the application's (its menus, the keys that open
//   the menu bar, zoom, find, print, reload, full screen): the page sees the
//   key first and may keep it; when its process neither gives the key back
//   nor shows that it is alive within ShortcutAnswerTime, the shortcut acts
//   without it; with the process gone, at once.

#include <chrono>
#include <optional>

#include "shell/platform/web_view.h"

namespace lexora::shell {

// How long a page may take to give back or answer a key before a shortcut
// acts without it.
inline constexpr std::chrono::milliseconds ShortcutAnswerTime{300};

enum class ShortcutClass { Reserved, PageFirst, PageOwn };

// The class of the shortcut of this action, pressed in a window in that mode.
ShortcutClass shortcutClass(platform::MenuAction action, platform::WindowMode mode);

enum class ContentProcess { Running, Gone };

// How a key press that is the shortcut of a menu action goes, before the
// page sees it.
struct ShortcutRoute {
    // Act at once; the page never sees the key.
    bool actNow = false;
    // Otherwise the page sees the key first; with a value, the action also
    // runs when the page's process has neither given the key back nor shown
    // that it is alive within that time.
    std::optional<std::chrono::milliseconds> actUnlessAnsweredWithin;
};

ShortcutRoute shortcutRoute(platform::MenuAction action, platform::WindowMode mode, ContentProcess process);

}  // namespace lexora::shell
