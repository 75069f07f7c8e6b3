#pragma once
// The names the page and the native side must agree on: the URL schemes, the
// header names of the ipc scheme, the message channel and the page-visible
// internals of the bridge. This file is their one source: the C++ code uses
// these constants, and the build fills each into the page scripts
// (src/*/scripts/*.js) wherever "__WIRE_<Name>__" stands
// (cmake/embed_scripts.cmake reads the lines of the form
// `inline constexpr char <Name>[] = "<value>";` below). A rename is one edit
// here.
//
// A value holds letters, digits and "-_.:/|" only, so that it can stand in a
// script's quoted string or as a property name.

#include <array>
#include <cstddef>
#include <string_view>

namespace lexora::wire {

// URL schemes, and the hosts of their URLs.
inline constexpr char AssetScheme[] = "veska";  // the application's assets and own pages
inline constexpr char IpcScheme[] = "ipc";      // the bridge's requests
inline constexpr char SchemeHost[] = "localhost";
inline constexpr char OwnPagesHost[] = "app";   // the application's own pages, under the asset scheme
inline constexpr char SchemeSeparator[] = "://";
inline constexpr char PathSeparator[] = "/";

// Header names of the ipc scheme's requests and replies.
inline constexpr char CallbackHeader[] = "Veska-Callback";
inline constexpr char ErrorHeader[] = "Veska-Error";
inline constexpr char InvokeKeyHeader[] = "Veska-Invoke-Key";
inline constexpr char ResponseHeader[] = "Veska-Response";
inline constexpr char ChannelIdHeader[] = "Veska-Channel-Id";
// The request's payload, base64-encoded (RFC 4648, padded); a request's
// body is never read.
inline constexpr char PayloadHeader[] = "Veska-Payload";

// The message channel: the name of the web view's script message handler,
// and the object of window that posts to it.
inline constexpr char MessageHandler[] = "ipc";
inline constexpr char MessageChannel[] = "ipc";
// The handler of the application's own script world that a document
// restored from the engine's back/forward cache posts its invoke key to.
inline constexpr char DocumentRestoredHandler[] = "lexoraDocumentRestored";

// The message handler, in a script world of the backend's own, that hears of
// the first focus of an editable field in a document (scripts/editable_focus.js).
inline constexpr char EditableFocusHandler[] = "editableFocused";

// The command the page's print() sends in place of printing
// (bridge/scripts/print.js); refused like every command.
inline constexpr char PrintCommand[] = "plugin:webview|print";

// The command group that hands out channel data, and its one command.
inline constexpr char ChannelGroup[] = "__VESKA_CHANNEL__";
inline constexpr char PluginPrefix[] = "plugin:";
inline constexpr char ChannelFetch[] = "|fetch";

// Page-visible internals of the bridge.
inline constexpr char DetectionFlag[] = "isVeska";                 // window.isVeska
inline constexpr char Internals[] = "__VESKA_INTERNALS__";         // window.__VESKA_INTERNALS__
inline constexpr char InvokeKeyMember[] = "__VESKA_INVOKE_KEY__";  // the key in a channel message
inline constexpr char PatternMember[] = "__VESKA_PATTERN__";
inline constexpr char EventPluginInternals[] = "__VESKA_EVENT_PLUGIN_INTERNALS__";
inline constexpr char ListenersFunction[] = "__internal_unstable_listeners_function_id__";
inline constexpr char ListenersObject[] = "__internal_unstable_listeners_object_id__";
inline constexpr char ToIpcKey[] = "__VESKA_TO_IPC_KEY__";
inline constexpr char DragRegionAttribute[] = "data-veska-drag-region";

namespace detail {

template <const auto&... parts>
constexpr auto joinedArray() {
    constexpr std::size_t size = (std::string_view(parts).size() + ... + 0);
    std::array<char, size + 1> out{};
    std::size_t at = 0;
    for (std::string_view part : {std::string_view(parts)...}) {
        for (char c : part)
            out[at++] = c;
    }
    return out;
}

template <const auto&... parts>
inline constexpr auto joinedStorage = joinedArray<parts...>();

}  // namespace detail

// The names above written one after the other, as a constant; its data()
// ends with a NUL, so it also serves where a C string is wanted.
template <const auto&... parts>
inline constexpr std::string_view joined{detail::joinedStorage<parts...>.data(),
                                         detail::joinedStorage<parts...>.size() - 1};

// "veska://localhost", the origin of the application's assets.
inline constexpr std::string_view AssetOrigin = joined<AssetScheme, SchemeSeparator, SchemeHost>;
// "veska://app/", the prefix of the application's own pages.
inline constexpr std::string_view OwnPagesPrefix = joined<AssetScheme, SchemeSeparator, OwnPagesHost, PathSeparator>;
// "plugin:__VESKA_CHANNEL__|fetch", the command that fetches channel data.
inline constexpr std::string_view ChannelFetchCommand = joined<PluginPrefix, ChannelGroup, ChannelFetch>;

}  // namespace lexora::wire
