#include "shell/menu/default_menu.h"

namespace lexora::shell {
namespace {

using K = StandardItemKind;

Result<std::vector<MenuItem>> makeItems(std::initializer_list<K> kinds) {
    std::vector<MenuItem> items;
    for (const K kind : kinds)
        items.emplace_back(LEXORA_TRY(makeStandardItem(kind)));
    return items;
}

Result<Submenu> makeStandardSubmenu(std::string title, std::initializer_list<K> kinds,
                                    std::optional<std::string> id = std::nullopt) {
    return makeSubmenu(std::move(title), LEXORA_TRY(makeItems(kinds)), std::move(id));
}

}  // namespace

Result<Menu> buildDefaultMenu(AppHandle& app) {
    const settings::SettingsBundle& settings = app.state().settings;

    auto window = makeStandardSubmenu("&Window", {K::Minimize, K::Maximize, K::Separator, K::CloseWindow},
                                      std::string(WindowSubmenuId));
    if (!window.ok())
        return window.takeError();
    auto help = makeStandardSubmenu("&Help", {}, std::string(HelpSubmenuId));
    if (!help.ok())
        return help.takeError();

    std::vector<MenuItem> applicationItems;
    auto about = makeStandardItem(K::About, defaultAboutInfo(settings));
    if (!about.ok())
        return about.takeError();
    applicationItems.emplace_back(std::move(about).value());
    auto rest = makeItems({K::Separator, K::Services, K::Separator, K::Hide, K::HideOthers, K::Separator, K::Quit});
    if (!rest.ok())
        return rest.takeError();
    for (auto& item : rest.value())
        applicationItems.push_back(std::move(item));
    auto application = makeSubmenu(escapeMnemonics(settings.package.name), std::move(applicationItems));
    if (!application.ok())
        return application.takeError();

    auto file = makeStandardSubmenu("&File", {K::CloseWindow, K::Separator, K::Print});
    if (!file.ok())
        return file.takeError();
    auto edit = makeStandardSubmenu("&Edit", {K::Undo, K::Redo, K::Separator, K::Cut, K::Copy, K::Paste, K::SelectAll,
                                              K::Separator, K::Find, K::FindNext, K::FindPrevious});
    if (!edit.ok())
        return edit.takeError();
    auto view = makeStandardSubmenu("&View", {K::Reload, K::ReloadIgnoringCache, K::Separator, K::ActualSize,
                                              K::ZoomIn, K::ZoomOut, K::Separator, K::FullScreen});
    if (!view.ok())
        return view.takeError();

    std::vector<Submenu> bar;
    bar.push_back(std::move(application).value());
    bar.push_back(std::move(file).value());
    bar.push_back(std::move(edit).value());
    bar.push_back(std::move(view).value());
    bar.push_back(std::move(window).value());
    bar.push_back(std::move(help).value());
    return makeMenu(std::move(bar));
}

}  // namespace lexora::shell
