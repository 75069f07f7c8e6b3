#pragma once
// What the page asks of the web view and the core answers: navigations and
// their responses, the user's presses, camera and microphone, the file
// chooser.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lexora::platform {

// OpenExternally: the navigation is cancelled (the page stays as it is) and
// the URL is handed to the desktop's default handler for its scheme
// (NSWorkspace openURL:, g_app_info_launch_default_for_uri).
enum class NavigationPolicy { Allow, Cancel, Download, OpenExternally };

// The frame a script message came from, as far as the engine tells.
enum class MessageFrame { Main, Other, Unknown };

// Where a user's press landed: Main where the backend has no reason to think
// it was inside a child frame (the navigation's own frame then decides),
// Child inside a frame of the page, Pending while the backend finds out
// (it then calls gestureFrameFound).
enum class GestureFrame { Main, Child, Pending };

// A user's press of a mouse button or a key in the web view, as the backend
// sees it before the engine does. Ids increase from one press to the next.
struct UserGesture {
    std::uint64_t id = 0;
    GestureFrame frame = GestureFrame::Main;
};

// Who asked for a navigation: the page (a link, a form, a script), or the
// user through the Open Link entry of the engine's context menu.
enum class NavigationOrigin { Page, OpenLinkEntry };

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
