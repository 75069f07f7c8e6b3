#include "shell/page_policy.h"

namespace lexora::shell {
platform::NavigationPolicy navigationActionPolicy(const platform::NavigationAction& action,
                                                  DownloadHandler downloads, const NavigationCheck& check) {
    // Decided before the URL is parsed, so the navigation check is not asked about downloads.
    if (action.shouldPerformDownload)
        return downloads == DownloadHandler::Present ? platform::NavigationPolicy::Download
                                                     : platform::NavigationPolicy::Cancel;
    const auto url = Url::parse(action.url);
    // Calling an empty std::function would throw, so a missing check is handled here together with
    // a URL that does not parse.
    if (!url.ok() || !check)
        return platform::NavigationPolicy::Allow;
    return check(url.value()) ? platform::NavigationPolicy::Allow : platform::NavigationPolicy::Cancel;
}

platform::NavigationPolicy navigationResponsePolicy(const platform::NavigationResponse& response,
                                                    DownloadHandler downloads) {
    if (response.canShowMimeType)
        return platform::NavigationPolicy::Allow;
    return downloads == DownloadHandler::Present ? platform::NavigationPolicy::Download
                                                 : platform::NavigationPolicy::Cancel;
}

bool opensNewWindow(const platform::NavigationAction&) { return false; }

platform::PermissionDecision mediaCapturePolicy(const platform::MediaCaptureRequest& request, const Url& siteUrl) {
    // Tested before the origin, so even the site's own pages are refused.
    if (request.type == platform::MediaCaptureType::Display)
        return platform::PermissionDecision::Deny;
    const auto topLevel = Url::parse(request.topLevelUrl);
    // Looks at the top-level page, not at the frame that asks. A URL that does not parse is
    // denied, and ok() has to be tested before value() is read.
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
    // Reached only by a value outside the enumerators. Without a default label, compilers can warn
    // when a new kind has no case.
    return {};
}

platform::DragOperation engineDragOperation(platform::DragOperation engineAnswer) {
    return engineAnswer == platform::DragOperation::None ? platform::DragOperation::Copy : engineAnswer;
}

}  // namespace lexora::shell
