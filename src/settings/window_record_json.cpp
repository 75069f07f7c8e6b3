/*
 * Writes a window record as a JSON object whose members follow the order of the assignments,
 * because ordered_json keeps insertion order. Unset optional values are written as null rather
 * than left out, so the set of keys is the same for every record. Enumerations go through small
 * name functions, since the JSON library would otherwise write them as numbers.
 */
#include "settings/window_record_json.h"

namespace lexora::settings {
namespace {

// Both branches build a JSON value explicitly so that the conditional has one type. A set value of
// false or 0 is still written as itself, because only the presence of a value is tested.
template <typename T>
nlohmann::ordered_json optional(const std::optional<T>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

// Anything other than Light is written as "dark", so a further theme would need its own case here.
const char* themeName(Theme theme) { return theme == Theme::Light ? "light" : "dark"; }

const char* titleBarStyleName(TitleBarStyle style) {
    switch (style) {
    case TitleBarStyle::Visible: return "Visible";
    case TitleBarStyle::Transparent: return "Transparent";
    case TitleBarStyle::Overlay: return "Overlay";
    }
    // Reached only by a value outside the enumerators; it falls back to the default style of a
    // window record.
    return "Visible";
}

const char* throttlingName(BackgroundThrottling value) {
    switch (value) {
    case BackgroundThrottling::Disabled: return "disabled";
    case BackgroundThrottling::Suspend: return "suspend";
    case BackgroundThrottling::Throttle: return "throttle";
    }
    return "disabled";
}

}  // namespace

nlohmann::ordered_json toJson(const WindowRecord& r) {
    nlohmann::ordered_json j;
    j["label"] = r.label;
    j["create"] = r.create;
    // Both alternatives become a plain string, so the output does not record whether it was an
    // application path or an external URL.
    j["url"] = std::holds_alternative<AppPath>(r.url) ? std::get<AppPath>(r.url).path : std::get<ExternalUrl>(r.url).url;
    j["userAgent"] = optional(r.userAgent);
    j["dragDropEnabled"] = r.dragDropEnabled;
    j["center"] = r.center;
    j["x"] = optional(r.x);
    j["y"] = optional(r.y);
    j["width"] = r.width;
    j["height"] = r.height;
    j["minWidth"] = optional(r.minWidth);
    j["minHeight"] = optional(r.minHeight);
    j["maxWidth"] = optional(r.maxWidth);
    j["maxHeight"] = optional(r.maxHeight);
    // This key takes three shapes: null when unset, true or false for the plain switch, and an
    // object for a margin.
    if (!r.preventOverflow)
        j["preventOverflow"] = nullptr;
    else if (const bool* flag = std::get_if<bool>(&*r.preventOverflow))
        j["preventOverflow"] = *flag;
    else {
        const auto& margin = std::get<OverflowMargin>(*r.preventOverflow);
        // A braced list of pairs that each start with a string becomes an object, so a margin of
        // 10 by 20 gives {"width":10,"height":20}.
        j["preventOverflow"] = {{"width", margin.width}, {"height", margin.height}};
    }
    j["resizable"] = r.resizable;
    j["maximizable"] = r.maximizable;
    j["minimizable"] = r.minimizable;
    j["closable"] = r.closable;
    j["title"] = r.title;
    j["fullscreen"] = r.fullscreen;
    j["focus"] = r.focus;
    j["focusable"] = r.focusable;
    j["transparent"] = r.transparent;
    j["maximized"] = r.maximized;
    j["visible"] = r.visible;
    j["decorations"] = r.decorations;
    j["alwaysOnBottom"] = r.alwaysOnBottom;
    j["alwaysOnTop"] = r.alwaysOnTop;
    j["visibleOnAllWorkspaces"] = r.visibleOnAllWorkspaces;
    j["contentProtected"] = r.contentProtected;
    j["skipTaskbar"] = r.skipTaskbar;
    j["windowClassname"] = optional(r.windowClassname);
    j["theme"] = r.theme ? nlohmann::ordered_json(themeName(*r.theme)) : nlohmann::ordered_json(nullptr);
    j["titleBarStyle"] = titleBarStyleName(r.titleBarStyle);
    // Written as an object with x and y when set, by the same pair rule as the overflow margin.
    j["trafficLightPosition"] = r.trafficLightPosition
                                    ? nlohmann::ordered_json{{"x", r.trafficLightPosition->x}, {"y", r.trafficLightPosition->y}}
                                    : nlohmann::ordered_json(nullptr);
    j["hiddenTitle"] = r.hiddenTitle;
    j["acceptFirstMouse"] = r.acceptFirstMouse;
    j["tabbingIdentifier"] = optional(r.tabbingIdentifier);
    j["additionalBrowserArgs"] = optional(r.additionalBrowserArgs);
    j["shadow"] = r.shadow;
    // WindowEffects has no fields, so a set value becomes an empty object, which still differs
    // from the null of an unset one.
    j["windowEffects"] = r.windowEffects ? nlohmann::ordered_json::object() : nlohmann::ordered_json(nullptr);
    j["incognito"] = r.incognito;
    j["parent"] = optional(r.parent);
    j["proxyUrl"] = optional(r.proxyUrl);
    j["zoomHotkeysEnabled"] = r.zoomHotkeysEnabled;
    j["browserExtensionsEnabled"] = r.browserExtensionsEnabled;
    j["useHttpsScheme"] = r.useHttpsScheme;
    j["devtools"] = optional(r.devtools);
    // These four elements are not key and value pairs, so the braces give an array, in the order
    // red, green, blue, alpha. Changing the order would change the meaning for a reader of the
    // JSON.
    j["backgroundColor"] = r.backgroundColor
                               ? nlohmann::ordered_json{r.backgroundColor->red, r.backgroundColor->green,
                                                        r.backgroundColor->blue, r.backgroundColor->alpha}
                               : nlohmann::ordered_json(nullptr);
    j["backgroundThrottling"] = r.backgroundThrottling ? nlohmann::ordered_json(throttlingName(*r.backgroundThrottling))
                                                       : nlohmann::ordered_json(nullptr);
    j["javascriptDisabled"] = r.javascriptDisabled;
    j["allowLinkPreview"] = r.allowLinkPreview;
    j["disableInputAccessoryView"] = r.disableInputAccessoryView;
    j["dataDirectory"] = optional(r.dataDirectory);
    // A set identifier becomes an array of 16 numbers, one for each byte, not a string.
    j["dataStoreIdentifier"] = optional(r.dataStoreIdentifier);
    j["scrollBarStyle"] = r.scrollBarStyle == ScrollBarStyle::Default ? "default" : "fluentOverlay";
    return j;
}

}  // namespace lexora::settings
