#pragma once
// The engine's context menu as a backend hands it to the core, and what the
// core answers for each of its entries.

#include <optional>
#include <string>

namespace lexora::platform {

// The entries of the engine's own context menu that the core decides on;
// Other is every entry not named here.
enum class ContextMenuEntry {
    OpenLink,
    OpenLinkInNewWindow,
    DownloadLinkedFile,
    CopyLink,
    OpenImageInNewWindow,
    DownloadImage,
    CopyImage,
    CopyImageAddress,
    OpenFrameInNewWindow,
    OpenVideoInNewWindow,
    OpenAudioInNewWindow,
    DownloadVideo,
    DownloadAudio,
    EnterVideoFullScreen,
    GoBack,
    GoForward,
    Stop,
    Reload,
    InspectElement,
    Other,
};

// One entry of the engine's context menu, as the backend hands it to the
// core: what the entry is, whether it is a separator, and the link it acts
// on (absent when the entry is not about a link, or the engine does not
// tell).
enum class ContextMenuItemKind { Action, Separator };
struct ContextMenuItem {
    ContextMenuEntry entry = ContextMenuEntry::Other;
    ContextMenuItemKind kind = ContextMenuItemKind::Action;
    std::optional<std::string> link;
    bool operator==(const ContextMenuItem&) const = default;
};

// What becomes of one entry: it stays as the engine made it, goes, or (for
// OpenLinkInNewWindow only) stays as the engine's entry titled
// OpenLinkInBrowserMnemonicTitle, whose choice makes the engine ask for a new window
// for its link: that request comes with origin OpenLinkInBrowserEntry, and
// the core hands the link to the desktop's web browser.
enum class ContextMenuChange { Keep, Remove, OpenInBrowser };

// The title of an OpenInBrowser entry in both forms NativeMenuItem carries:
// with its mnemonic ("&" marks it, "&&" is a literal "&"), and as menus
// without mnemonics show it.
inline constexpr const char* OpenLinkInBrowserMnemonicTitle = "Open Link in &Browser";
inline constexpr const char* OpenLinkInBrowserTitle = "Open Link in Browser";

}  // namespace lexora::platform
