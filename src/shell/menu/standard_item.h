#pragma once
// The catalogue of standard menu items: label text, accelerator and the
// action the native item sends along the responder chain; and the label
// rules that turn a label text into what the menu shows.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/menu/accelerator.h"
#include "shell/platform/native_menu.h"

namespace lexora::shell {

enum class StandardItemKind {
    Separator,
    Copy,
    Cut,
    Paste,
    SelectAll,
    Undo,
    Redo,
    Minimize,
    Maximize,
    FullScreen,
    Hide,
    HideOthers,
    ShowAll,
    CloseWindow,
    Quit,
    About,
    Services,
    BringAllToFront,
    // Page commands.
    ActualSize,
    ZoomIn,
    ZoomOut,
    Find,
    FindNext,
    FindPrevious,
    Print,
    Reload,
    ReloadIgnoringCache,
    GoBack,
    GoForward,
    GoHome,
    CopyPageAddress,
    OpenPageInBrowser,
};

struct StandardItemInfo {
    StandardItemKind kind;
    // The stored text; "{}" stands for the application's name. Absent for a separator.
    std::optional<std::string_view> labelText;
    std::optional<Accelerator> accelerator;
    platform::MenuAction action;
    // Further keys that choose the item on every desktop.
    std::vector<platform::AlternateKey> alternateKeys = {};
};

// The catalogue entry of a kind.
const StandardItemInfo& standardItemInfo(StandardItemKind kind);

// "&&" stays one "&"; every other "&" is removed.
std::string applyMnemonicRule(std::string_view text);

// The label text before the mnemonic rule: the caller's text, or the kind's
// text with the application's name put in place of "{}" and white space
// trimmed at both ends.
std::string standardItemLabelText(StandardItemKind kind, const std::optional<std::string>& text,
                                  std::string_view applicationName);

// The label the menu shows: the label text after the mnemonic rule.
std::string standardItemLabel(StandardItemKind kind, const std::optional<std::string>& text,
                              std::string_view applicationName);

// "&" doubled, so that the mnemonic rule gives the text back unchanged.
std::string escapeMnemonics(std::string_view text);

// The text with its mnemonic on its first letter or digit (Alt+O opens a
// menu named "Ovrel Lexora LMS"), every other "&" doubled.
std::string withLeadingMnemonic(std::string_view text);

}  // namespace lexora::shell
