#pragma once
// The fixed answers the web view gives the page: navigation, responses, new
// windows, camera and microphone, the file chooser, script dialogs, drags
// and first mouse clicks.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/url.h"
#include "shell/platform/web_view.h"

namespace lexora::shell {

enum class DownloadHandler { Absent, Present };

// Mail, phone and text-message links: the schemes the desktop's own handler
// opens, and no other.
inline constexpr std::array<std::string_view, 3> DesktopHandledSchemes{"mailto", "tel", "sms"};

// True for a scheme of DesktopHandledSchemes, given in lower case (as urlScheme
// and Url::scheme give it).
bool isDesktopHandledScheme(std::string_view scheme);

// The schemes the engine shows itself, besides the web view's own.
inline constexpr std::array<std::string_view, 7> EngineSchemes{"http",  "https", "about",     "data",
                                                               "blob",  "file",  "javascript"};

// The answer for a navigation by its URL's scheme, before the navigation
// check: a navigation to a scheme neither the engine nor the web view
// (customSchemes) shows is cancelled, so the page stays as it is (a mail link
// the user opens is launched by the core besides, opensOnDesktop). Absent for
// the schemes that are shown (and for text with no scheme): the navigation
// goes on to navigationActionPolicy.
std::optional<platform::NavigationPolicy> navigationSchemePolicy(const platform::NavigationAction& action,
                                                                 const std::vector<std::string>& customSchemes);

// A navigation of the main frame (not a download), with a user's gesture, to a scheme of
// DesktopHandledSchemes: one the desktop's handler may open (when the
// user's press asked for it, PressAttribution).
bool opensOnDesktop(const platform::NavigationAction& action);

// Asks whether a navigation to the URL may go on (the application layer's
// navigation handler).
using NavigationCheck = std::function<bool(const Url& url)>;

// A download request is cancelled (answered Download only with a download
// handler); every other navigation is allowed, unparseable URLs included,
// unless the navigation check refuses it.
platform::NavigationPolicy navigationActionPolicy(const platform::NavigationAction& action,
                                                  DownloadHandler downloads, const NavigationCheck& check);

// An attachment (Content-Disposition other than inline, in the main frame or
// in a frame) is never shown as a page: it is a download, so without a
// download handler it is cancelled and the page stays as it was. A response the
// engine cannot show is cancelled too (the page stays where it was), or
// Download with a download handler; any other response is allowed.
platform::NavigationPolicy navigationResponsePolicy(const platform::NavigationResponse& response,
                                                    DownloadHandler downloads);

// Camera and microphone: granted without a prompt when the top-level page
// has the LMS site's origin (same scheme, host and port as the base URL),
// frames inside such a page included; denied for any other top-level page.
// Screen capture is always denied.
platform::PermissionDecision mediaCapturePolicy(const platform::MediaCaptureRequest& request, const Url& siteUrl);

// The open panel for a file chooser: files, several only for `multiple`,
// directories only when allowed, every file type, modal for the application.
platform::OpenPanelOptions openPanelPolicy(const platform::OpenPanelParameters& parameters);

// Downloads the engine starts on its own: cancelled before anything is
// written, unless there is a download handler.
bool allowsDownload(DownloadHandler downloads);

// Script dialogs are never shown; the page gets the answers of an absent
// handler: alert returns, confirm is false, prompt is null.
platform::ScriptDialogAnswer scriptDialogPolicy(platform::ScriptDialogKind kind);

// Entries of the engine's context menu that stay: not those for what the
// page can never have (new windows, downloads, the inspector, video full
// screen); Reload and the rest stay. contextMenuPlan turns OpenLinkInNewWindow
// into Open Link in Browser (or removes it) before this table is asked.
bool contextMenuEntryKept(platform::ContextMenuEntry entry);

// With drags passed to the engine: an engine answer of no operation becomes copy.
platform::DragOperation engineDragOperation(platform::DragOperation engineAnswer);

}  // namespace lexora::shell
