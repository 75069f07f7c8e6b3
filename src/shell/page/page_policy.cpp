#include "shell/page/page_policy.h"

#include <algorithm>

#include "shell/page/content_disposition.h"

namespace lexora::shell {
namespace {

template <typename List>
bool listed(const List& list, std::string_view scheme) {
    return std::find(list.begin(), list.end(), scheme) != list.end();
}

}  // namespace

bool isDesktopHandledScheme(std::string_view scheme) { return listed(DesktopHandledSchemes, scheme); }

std::optional<platform::NavigationPolicy> navigationSchemePolicy(const platform::NavigationAction& action,
                                                                 const std::vector<std::string>& customSchemes) {
    // By the scheme alone: a link of any scheme is classified, whether or
    // not the rest of it is a valid URL.
    const std::string scheme = urlScheme(action.url);
    if (scheme.empty() || listed(EngineSchemes, scheme) || listed(customSchemes, scheme))
        return std::nullopt;
    return platform::NavigationPolicy::Cancel;
}

bool opensOnDesktop(const platform::NavigationAction& action) {
    return !action.shouldPerformDownload && action.userGesture && action.mainFrame &&
           isDesktopHandledScheme(urlScheme(action.url));
}

bool contextMenuEntryKept(platform::ContextMenuEntry entry) {
    using E = platform::ContextMenuEntry;
    switch (entry) {
    case E::OpenLinkInNewWindow:
    case E::OpenImageInNewWindow:
    case E::OpenFrameInNewWindow:
    case E::OpenVideoInNewWindow:
    case E::OpenAudioInNewWindow:
    case E::DownloadLinkedFile:
    case E::DownloadImage:
    case E::DownloadVideo:
    case E::DownloadAudio:
    case E::InspectElement:
    case E::EnterVideoFullScreen:
        return false;
    default:
        return true;
    }
}

platform::NavigationPolicy navigationActionPolicy(const platform::NavigationAction& action,
                                                  DownloadHandler downloads, const NavigationCheck& check) {
    if (action.shouldPerformDownload)
        return downloads == DownloadHandler::Present ? platform::NavigationPolicy::Download
                                                     : platform::NavigationPolicy::Cancel;
    const auto url = Url::parse(action.url);
    if (!url.ok() || !check)
        return platform::NavigationPolicy::Allow;
    return check(url.value()) ? platform::NavigationPolicy::Allow : platform::NavigationPolicy::Cancel;
}

platform::NavigationPolicy navigationResponsePolicy(const platform::NavigationResponse& response,
                                                    DownloadHandler downloads) {
    // Shown inline, an attachment would run as a page of the origin that
    // served it (an uploaded file on the LMS site, with its cookies and the
    // bridge's local origin); sites mark such files as attachments for that
    // reason.
    if (response.contentDisposition && isAttachmentDisposition(*response.contentDisposition))
        return downloads == DownloadHandler::Present ? platform::NavigationPolicy::Download
                                                     : platform::NavigationPolicy::Cancel;
    if (response.canShowMimeType)
        return platform::NavigationPolicy::Allow;
    // A response the engine cannot show is not shown: the page stays where
    // it was (allowing it would show its raw bytes on some engines).
    return downloads == DownloadHandler::Present ? platform::NavigationPolicy::Download
                                                 : platform::NavigationPolicy::Cancel;
}

platform::PermissionDecision mediaCapturePolicy(const platform::MediaCaptureRequest& request, const Url& siteUrl) {
    if (request.type == platform::MediaCaptureType::Display)
        return platform::PermissionDecision::Deny;
    const auto topLevel = Url::parse(request.topLevelUrl);
    if (topLevel.ok() && topLevel.value().sameOrigin(siteUrl))
        return platform::PermissionDecision::Grant;
    return platform::PermissionDecision::Deny;
}

platform::OpenPanelOptions openPanelPolicy(const platform::OpenPanelParameters& parameters) {
    platform::OpenPanelOptions options;
    options.canChooseFiles = true;
    options.allowsMultipleSelection = parameters.allowsMultipleSelection;
    options.canChooseDirectories = parameters.allowsDirectories;
    options.allowedTypes.clear();
    options.modalForApplication = true;
    return options;
}

bool allowsDownload(DownloadHandler downloads) { return downloads == DownloadHandler::Present; }

platform::ScriptDialogAnswer scriptDialogPolicy(platform::ScriptDialogKind kind) {
    switch (kind) {
    case platform::ScriptDialogKind::Alert:
        return {false, false, std::nullopt};
    case platform::ScriptDialogKind::Confirm:
        return {false, false, std::nullopt};
    case platform::ScriptDialogKind::Prompt:
        return {false, false, std::nullopt};
    case platform::ScriptDialogKind::BeforeUnload:
        // No handler: the page may be left.
        return {false, true, std::nullopt};
    }
    return {};
}

platform::DragOperation engineDragOperation(platform::DragOperation engineAnswer) {
    return engineAnswer == platform::DragOperation::None ? platform::DragOperation::Copy : engineAnswer;
}

}  // namespace lexora::shell
