#include "shell/standard_item.h"

#include <array>

namespace lexora::shell {
namespace {

using M = Modifier;
using A = platform::MenuAction;

const std::array<StandardItemInfo, 20>& catalogue() {
    static const std::array<StandardItemInfo, 20> table{{
        {StandardItemKind::Separator, std::nullopt, std::nullopt, A::None},
        {StandardItemKind::Copy, "&Copy", Accelerator{{M::Command}, "C"}, A::Copy},
        {StandardItemKind::Cut, "Cu&t", Accelerator{{M::Command}, "X"}, A::Cut},
        {StandardItemKind::Paste, "&Paste", Accelerator{{M::Command}, "V"}, A::Paste},
        {StandardItemKind::SelectAll, "Select &All", Accelerator{{M::Command}, "A"}, A::SelectAll},
        {StandardItemKind::Undo, "Undo", Accelerator{{M::Command}, "Z"}, A::Undo},
        {StandardItemKind::Redo, "Redo", Accelerator{{M::Shift, M::Command}, "Z"}, A::Redo},
        {StandardItemKind::Minimize, "&Minimize", Accelerator{{M::Command}, "M"}, A::PerformMiniaturize},
        {StandardItemKind::Maximize, "Zoom", std::nullopt, A::PerformZoom},
        {StandardItemKind::FullScreen, "Toggle Full Screen", Accelerator{{M::Control, M::Command}, "F"},
         A::ToggleFullScreen},
        {StandardItemKind::Hide, "Hide {}", Accelerator{{M::Command}, "H"}, A::Hide},
        {StandardItemKind::HideOthers, "Hide Others", Accelerator{{M::Option, M::Command}, "H"},
         A::HideOtherApplications},
        {StandardItemKind::ShowAll, "Show All", std::nullopt, A::UnhideAllApplications},
        {StandardItemKind::CloseWindow, "C&lose Window", Accelerator{{M::Command}, "W"}, A::PerformClose},
        {StandardItemKind::Quit, "Quit {}", Accelerator{{M::Command}, "Q"}, A::Terminate},
        {StandardItemKind::About, "About {}", std::nullopt, A::FireMenuItemAction},
        {StandardItemKind::Services, "Services", std::nullopt, A::None},
        {StandardItemKind::BringAllToFront, "Bring All to Front", std::nullopt, A::ArrangeInFront},
        {StandardItemKind::Reload, "Reload", Accelerator{{M::Command}, "R"}, A::Reload, Accelerator{{}, "F5"}},
        {StandardItemKind::ReloadIgnoringCache, "Reload Ignoring Cache", Accelerator{{M::Shift, M::Command}, "R"},
         A::ReloadFromOrigin, Accelerator{{M::Shift}, "F5"}},
    }};
    return table;
}

// Strips ASCII white space from both ends and keeps it inside; text that is all white space
// becomes empty.
std::string trim(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

}  // namespace

// The kind must have a row in the table, as its value is used directly as the index. The reference
// stays valid until the program ends.
const StandardItemInfo& standardItemInfo(StandardItemKind kind) {
    return catalogue()[static_cast<std::size_t>(kind)];
}

// A single "&" is dropped and a pair becomes one literal "&": "Cu&t" gives "Cut" and "R&&D" gives
// "R&D". A lone "&" at the end disappears too.
std::string applyMnemonicRule(std::string_view text) {
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            shown += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '&') {
            shown += '&';
            // Skips the second of the pair, which would otherwise be taken as the start of another
            // marker.
            ++i;
        }
    }
    return shown;
}

std::string standardItemLabel(StandardItemKind kind, const std::optional<std::string>& text,
                              std::string_view applicationName) {
    const StandardItemInfo& info = standardItemInfo(kind);
    std::string label;
    if (text) {
        label = *text;
    } else if (info.labelText) {
        label = std::string(*info.labelText);
        if (const auto slot = label.find("{}"); slot != std::string::npos)
            label = trim(label.replace(slot, 2, applicationName));
    }
    return applyMnemonicRule(label);
}

}  // namespace lexora::shell
