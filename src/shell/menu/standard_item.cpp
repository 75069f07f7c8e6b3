#include "shell/menu/standard_item.h"

#include <array>

namespace lexora::shell {
namespace {

using M = Modifier;
using A = platform::MenuAction;

constexpr std::uint64_t Cmd = platform::ModifierCommand;

// Labels carry the mnemonic a Linux menu shows (Alt+letter); the mnemonic
// rule removes it from what every menu shows.
const std::array<StandardItemInfo, 32>& catalogue() {
    static const std::array<StandardItemInfo, 32> table{{
        {StandardItemKind::Separator, std::nullopt, std::nullopt, A::None},
        {StandardItemKind::Copy, "&Copy", Accelerator{{M::Command}, "C"}, A::Copy},
        {StandardItemKind::Cut, "Cu&t", Accelerator{{M::Command}, "X"}, A::Cut},
        {StandardItemKind::Paste, "&Paste", Accelerator{{M::Command}, "V"}, A::Paste},
        {StandardItemKind::SelectAll, "Select &All", Accelerator{{M::Command}, "A"}, A::SelectAll},
        {StandardItemKind::Undo, "&Undo", Accelerator{{M::Command}, "Z"}, A::Undo},
        {StandardItemKind::Redo, "&Redo", Accelerator{{M::Shift, M::Command}, "Z"}, A::Redo},
        {StandardItemKind::Minimize, "&Minimize", Accelerator{{M::Command}, "M"}, A::PerformMiniaturize},
        {StandardItemKind::Maximize, "&Zoom", std::nullopt, A::PerformZoom},
        {StandardItemKind::FullScreen, "Toggle &Full Screen", Accelerator{{M::Control, M::Command}, "F"},
         A::ToggleFullScreen},
        {StandardItemKind::Hide, "&Hide {}", Accelerator{{M::Command}, "H"}, A::Hide},
        {StandardItemKind::HideOthers, "Hide &Others", Accelerator{{M::Option, M::Command}, "H"},
         A::HideOtherApplications},
        {StandardItemKind::ShowAll, "&Show All", std::nullopt, A::UnhideAllApplications},
        {StandardItemKind::CloseWindow, "C&lose Window", Accelerator{{M::Command}, "W"}, A::PerformClose},
        {StandardItemKind::Quit, "&Quit {}", Accelerator{{M::Command}, "Q"}, A::Terminate},
        {StandardItemKind::About, "&About {}", std::nullopt, A::FireMenuItemAction},
        {StandardItemKind::Services, "&Services", std::nullopt, A::None},
        {StandardItemKind::BringAllToFront, "&Bring All to Front", std::nullopt, A::ArrangeInFront},
        {StandardItemKind::ActualSize, "&Actual Size", Accelerator{{M::Command}, "0"}, A::ActualSize,
         {{"0", Cmd, true}}},
        // Plus is Shift+= on most keyboards: Command+= zooms in too.
        {StandardItemKind::ZoomIn, "Zoom &In", Accelerator{{M::Command}, "+"}, A::ZoomIn,
         {{"=", Cmd, false}, {"+", Cmd, true}}},
        {StandardItemKind::ZoomOut, "Zoom &Out", Accelerator{{M::Command}, "-"}, A::ZoomOut, {{"-", Cmd, true}}},
        {StandardItemKind::Find, "&Find\u2026", Accelerator{{M::Command}, "F"}, A::Find},
        {StandardItemKind::FindNext, "Find &Next", Accelerator{{M::Command}, "G"}, A::FindNext},
        {StandardItemKind::FindPrevious, "Find Pre&vious", Accelerator{{M::Shift, M::Command}, "G"},
         A::FindPrevious},
        {StandardItemKind::Print, "&Print\u2026", Accelerator{{M::Command}, "P"}, A::Print},
        {StandardItemKind::Reload, "&Reload", Accelerator{{M::Command}, "R"}, A::Reload},
        {StandardItemKind::ReloadIgnoringCache, "Reload Ignoring &Cache", Accelerator{{M::Shift, M::Command}, "R"},
         A::ReloadFromOrigin},
        {StandardItemKind::GoBack, "&Back", Accelerator{{M::Command}, "["}, A::GoBack},
        {StandardItemKind::GoForward, "For&ward", Accelerator{{M::Command}, "]"}, A::GoForward},
        {StandardItemKind::GoHome, "&Home", Accelerator{{M::Shift, M::Command}, "H"}, A::GoHome},
        // Browsers give these no shortcut.
        {StandardItemKind::CopyPageAddress, "Copy Page A&ddress", std::nullopt, A::CopyPageAddress},
        {StandardItemKind::OpenPageInBrowser, "Open Page in &Browser", std::nullopt, A::OpenPageInBrowser},
    }};
    return table;
}

std::string trim(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

}  // namespace

const StandardItemInfo& standardItemInfo(StandardItemKind kind) {
    return catalogue()[static_cast<std::size_t>(kind)];
}

std::string applyMnemonicRule(std::string_view text) {
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            shown += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '&') {
            shown += '&';
            ++i;
        }
    }
    return shown;
}

std::string standardItemLabelText(StandardItemKind kind, const std::optional<std::string>& text,
                                  std::string_view applicationName) {
    if (text)
        return *text;
    const StandardItemInfo& info = standardItemInfo(kind);
    if (!info.labelText)
        return {};
    std::string label(*info.labelText);
    if (const auto slot = label.find("{}"); slot != std::string::npos)
        label = trim(label.replace(slot, 2, applicationName));
    return label;
}

std::string standardItemLabel(StandardItemKind kind, const std::optional<std::string>& text,
                              std::string_view applicationName) {
    return applyMnemonicRule(standardItemLabelText(kind, text, applicationName));
}

std::string escapeMnemonics(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        escaped += c;
        if (c == '&')
            escaped += '&';
    }
    return escaped;
}

std::string withLeadingMnemonic(std::string_view text) {
    std::string marked;
    bool placed = false;
    for (const char c : text) {
        const bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!placed && alnum) {
            marked += '&';
            placed = true;
        }
        marked += c;
        if (c == '&')
            marked += '&';
    }
    return marked;
}

}  // namespace lexora::shell
