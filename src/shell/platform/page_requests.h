#pragma once
// What the page asks of the web view and the core answers: navigations and
// their responses, the user's presses, camera and microphone, the file
// chooser.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lexora::platform {

// A navigation the core hands to the desktop (a mail link) is answered
// Cancel: the core launches it itself (WebView::launch).
enum class NavigationPolicy { Allow, Cancel, Download };

// The frame a script message came from, as far as the engine tells.
enum class MessageFrame { Main, Other, Unknown };

// A user's press of a mouse button or a key in the web view, as the backend
// sees it before the engine does. Ids increase from one press to the next.
// What it hit comes later (InputClient::pressTargetFound).
struct UserGesture {
    std::uint64_t id = 0;
};

// Who asked for a navigation: the page (a link, a form, a script), or the
// user through the Open Link entry of the engine's context menu, or through
// the entry the core titled Open Link in Browser (ContextMenuChange::OpenInBrowser).
enum class NavigationOrigin { Page, OpenLinkEntry, OpenLinkInBrowserEntry };

struct NavigationAction {
    std::string url;  // absolute text of the request URL
    bool shouldPerformDownload = false;
    bool mainFrame = true;
    // The navigation comes from a user's click or key press (WKNavigationAction
    // has a user gesture; webkit_navigation_action_is_user_gesture).
    bool userGesture = false;
    // Page, or OpenLinkEntry when the user chose the context menu's Open
    // Link: that entry opens the link each time the user chooses it, so no
    // press is used up for it.
    NavigationOrigin origin = NavigationOrigin::Page;
};

struct NavigationResponse {
    bool canShowMimeType = true;
    bool mainFrame = true;
    // The response's Content-Disposition header as received (several fields
    // joined with ", "); absent without one.
    std::optional<std::string> contentDisposition;
};

enum class MediaCaptureType { Camera, Microphone, CameraAndMicrophone, Display };
// The core never leaves a capture request to a prompt of the engine's.
enum class PermissionDecision { Grant, Deny };

struct MediaCaptureRequest {
    std::string origin;       // of the requesting frame
    std::string frameUrl;     // URL of the requesting frame
    std::string topLevelUrl;  // URL of the web view's main frame
    bool mainFrame = true;
    MediaCaptureType type = MediaCaptureType::Camera;
};

struct OpenPanelParameters {
    bool allowsMultipleSelection = false;
    bool allowsDirectories = false;
    std::vector<std::string> acceptedTypes;  // the page's accept attribute
};

// How the backend runs the file chooser (NSOpenPanel runModal).
struct OpenPanelOptions {
    bool canChooseFiles = true;
    bool allowsMultipleSelection = false;
    bool canChooseDirectories = false;
    std::vector<std::string> allowedTypes;  // empty: every file
    bool modalForApplication = true;
};

}  // namespace lexora::platform
