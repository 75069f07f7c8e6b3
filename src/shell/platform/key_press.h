#pragma once
// A key press as a backend reports it to the core (InputClient), which
// matches it to the menu's shortcuts once and routes it, and what the
// backend then does with it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/platform/native_menu.h"

namespace lexora::platform {

// One reading of a press: the key as the menu names keys (one character,
// letters in lower case; or the toolkit's name of the key: "F11",
// "Escape", "Left") with the modifiers held (Modifier* bits).
struct KeyChord {
    std::string key;
    std::uint64_t modifiers = 0;
    // The key of that name on the numeric keypad.
    bool keypad = false;
    bool operator==(const KeyChord&) const = default;
};

// What tells one press from another, as the toolkit gives it (the event's
// time, hardware key code, key value and modifier state, uninterpreted):
// the same press, given back by the engine or sent through the toolkit
// again, comes with the same stamp.
struct KeyStamp {
    std::uint64_t time = 0;
    std::uint32_t keycode = 0;
    std::uint32_t keyval = 0;
    std::uint64_t state = 0;
    bool operator==(const KeyStamp&) const = default;
};

struct KeyPress {
    KeyStamp stamp;
    // The readings the press is matched by, in order: as typed; then,
    // where the toolkit tells, without the modifiers the key itself used up
    // ("+" typed with Shift); then as the same key reads in the keyboard's
    // other layouts. Empty for a press no menu key can be (a modifier held
    // that no menu key has).
    std::vector<KeyChord> readings;
    // The toolkit's own key that opens the menu bar for the keyboard (GTK's
    // gtk-menu-bar-accel, F10).
    bool opensMenuBar = false;
    // Whether the backend can ask the page's process if it has handled the
    // press (KeyRoute::ToEngineHeld); without, a shortcut the page may keep
    // goes to the page with no time limit.
    bool canAskPage = true;
};

enum class KeyRoute {
    // The engine and the page have the press, as any key's.
    ToEngine,
    // The same, and the core holds the press until the page answers: the
    // backend keeps a copy of it and asks the page's process whether it is
    // alive (a script the process runs only after it has handled the key);
    // the answer goes to InputClient::heldKeyAnswered.
    ToEngineHeld,
    // Kept from the engine and from the toolkit's other handlers.
    Taken,
};

struct KeyAnswer {
    KeyRoute route = KeyRoute::ToEngine;
    // With Taken: performed by the backend before it returns, as the
    // user's choice of that item.
    std::optional<MenuChoice> perform;
    bool operator==(const KeyAnswer&) const = default;
};

}  // namespace lexora::platform
