#include "shell/page/web_view_preparation.h"

#include <algorithm>
#include <array>

#include "base/ascii.h"
#include "shell/page/asset_scheme.h"
#include "shell/page/content_process_memory.h"
#include "shell/embedded_scripts.h"
#include "shell/page/page_url.h"
#include "shell/page/recovery_page.h"

namespace lexora::shell {
namespace {

std::optional<int> inactiveSchedulingPolicy(const std::optional<settings::BackgroundThrottling>& throttling) {
    if (!throttling)
        return std::nullopt;
    switch (*throttling) {
    case settings::BackgroundThrottling::Suspend:
        return 0;
    case settings::BackgroundThrottling::Throttle:
        return 1;
    case settings::BackgroundThrottling::Disabled:
        return 2;
    }
    return std::nullopt;
}

std::optional<std::string> policyText(const std::optional<settings::ContentSecurityPolicy>& policy) {
    if (!policy)
        return std::nullopt;
    if (const auto* text = std::get_if<std::string>(&*policy))
        return *text;
    std::string joined;
    for (const auto& [directive, sources] : std::get<1>(*policy)) {
        if (!joined.empty())
            joined += "; ";
        joined += directive;
        for (const auto& source : sources)
            joined += " " + source;
    }
    return joined;
}

// Schemes the engine serves itself; a handler for one of them is refused, as
// the engines refuse it.
bool isEngineScheme(std::string_view scheme) {
    constexpr std::array reserved{"http", "https", "file", "about", "data", "blob", "javascript", "ws", "wss", "ftp"};
    return std::any_of(reserved.begin(), reserved.end(),
                       [scheme](std::string_view name) { return equalsIgnoringAsciiCase(name, scheme); });
}

}  // namespace

bool SchemeRegistrations::addIfAbsent(std::string scheme, SchemeHandler handler) {
    if (find(scheme) != nullptr)
        return false;
    registrations_.push_back(SchemeRegistration{std::move(scheme), std::move(handler)});
    return true;
}

const SchemeHandler* SchemeRegistrations::find(const std::string& scheme) const {
    for (const auto& registration : registrations_) {
        if (registration.scheme == scheme)
            return &registration.handler;
    }
    return nullptr;
}

std::vector<std::string> SchemeRegistrations::names() const {
    std::vector<std::string> names;
    for (const auto& registration : registrations_)
        names.push_back(registration.scheme);
    return names;
}

platform::WebViewConfiguration webViewConfiguration(const settings::WindowRecord& record) {
    platform::WebViewConfiguration configuration;
    configuration.label = record.label;
    if (record.incognito)
        configuration.dataStore = platform::DataStoreKind::NonPersistent;
    else if (record.dataStoreIdentifier)
        configuration.dataStore = platform::DataStoreKind::Identifier;
    else
        configuration.dataStore = platform::DataStoreKind::Default;
    configuration.dataStoreIdentifier = record.incognito ? std::nullopt : record.dataStoreIdentifier;
    configuration.messageHandlerName = MessageHandlerName;
    // Fixed settings: no record key changes them.
    configuration.mediaCaptureEnabled = true;
    configuration.mediaPlaybackRequiresUserAction = false;
    configuration.allowsPictureInPicture = true;
    configuration.tabFocusesLinks = true;
    configuration.backForwardGestures = false;
    configuration.magnificationGestures = false;
    configuration.inspectable = false;
    configuration.developerExtras = false;
    configuration.elementFullscreen = false;
    configuration.spellChecking = true;
    configuration.contentProcessMemoryLimitMiB = ContentProcessMemoryLimitMiB;
    configuration.memoryCheckInterval = ContentProcessMemoryCheckInterval;
    // The record's web view keys.
    configuration.javascriptEnabled = !record.javascriptDisabled;
    configuration.allowsLinkPreview = record.allowLinkPreview;
    configuration.customUserAgent = record.userAgent;
    configuration.underPageBackgroundColor = record.backgroundColor;
    configuration.inactiveSchedulingPolicy = inactiveSchedulingPolicy(record.backgroundThrottling);
    configuration.dragDropTakenByApplication = record.dragDropEnabled;
    configuration.ownPagesUrl = OwnPagesUrl;
    configuration.pressTargetScript = std::string(embedded::press_target);
    configuration.editableFocusScript = std::string(embedded::editable_focus);
    return configuration;
}

Result<PendingWebView> prepareWebView(AppState& state, const settings::WindowRecord& record,
                                      const WebViewBridge& bridge, std::vector<SchemeRegistration> applicationSchemes) {
    if (state.labels.hasWebView(record.label))
        return makeError("a webview with label `" + record.label + "` already exists");
    std::string pageUrl = LEXORA_TRY(resolvePageUrl(record.url, state.settings.record.build.frontendLocation));

    PendingWebView pending{.label = record.label,
                           .documentScripts = {},
                           .documentKeys = bridge.documentKeys,
                           .productName = state.settings.package.name,
                           .windowLabel = record.label,
                           .pageUrl = pageUrl,
                           .windowOrigin = windowOrigin(pageUrl),
                           .configuration = webViewConfiguration(record),
                           .schemes = {},
                           .messageHandler = bridge.messageHandler,
                           .messageErrorsFlush = bridge.messageErrorsFlush,
                           .pageLoadHooks = bridge.pageLoadHooks,
                           .navigationChecks = bridge.navigationChecks,
                           .policies = {}};

    pending.documentScripts = [messageChannel = bridge.messageChannelScript, scriptList = bridge.scriptList,
                               record](const std::string& invokeKey) {
        // First, before any page script: window.close() does nothing.
        std::vector<platform::UserScript> scripts{platform::UserScript{std::string(embedded::window_close_guard)},
                                                  platform::UserScript{messageChannel}};
        if (scriptList) {
            for (auto& script : scriptList(record, invokeKey))
                scripts.push_back(std::move(script));
        }
        return scripts;
    };
    pending.configuration.userScripts = pending.documentScripts(state.invokeKey);
    pending.configuration.applicationMessageHandlerName = wire::DocumentRestoredHandler;

    for (auto& registration : applicationSchemes)
        pending.schemes.addIfAbsent(std::move(registration.scheme), std::move(registration.handler));
    const settings::SecuritySettings& security = state.settings.record.app.security;
    AssetSchemeContext assets{
        .lookup = [&table = state.settings.assets](std::string_view path) { return table.find(path); },
        .windowOrigin = pending.windowOrigin,
        .contentSecurityPolicy = policyText(security.contentSecurityPolicy),
        .securityHeaders = {},
    };
    if (security.extraResponseHeaders) {
        for (const auto& [name, value] : *security.extraResponseHeaders)
            assets.securityHeaders.emplace(name, value);
    }
    pending.schemes.addIfAbsent(AssetScheme, [assets = std::move(assets)](const std::string&,
                                                                          const platform::SchemeRequest& request,
                                                                          SchemeResponder responder) {
        responder(answerAssetRequest(assets, request));
    });
    pending.schemes.addIfAbsent(IpcScheme, bridge.ipcSchemeHandler);
    pending.configuration.urlSchemes = pending.schemes.names();
    for (const std::string& scheme : pending.configuration.urlSchemes) {
        if (isEngineScheme(scheme))
            return makeError("Failed to register URL scheme: " + scheme);
    }

    if (!loadsNothing(pending.pageUrl))
        pending.configuration.urlToLoad = pending.pageUrl;

    pending.policies.downloads = DownloadHandler::Absent;
    pending.policies.dragDropEnabled = record.dragDropEnabled;
    pending.policies.acceptFirstMouse = record.acceptFirstMouse;
    if (const auto& frontend = state.settings.record.build.frontendLocation) {
        if (const auto* url = std::get_if<Url>(&*frontend))
            pending.policies.siteUrl = *url;
    }
    if (const Menu* menu = state.menus.appMenu())
        pending.menuKeys = &menu->installedKeys();
    return pending;
}

}  // namespace lexora::shell
