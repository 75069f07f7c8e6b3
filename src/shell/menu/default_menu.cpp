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

    auto window = LEXORA_TRY(makeStandardSubmenu("&Window", {K::Minimize, K::Maximize, K::Separator, K::CloseWindow},
                                                 std::string(WindowSubmenuId)));
    auto help = LEXORA_TRY(makeStandardSubmenu("&Help", {}, std::string(HelpSubmenuId)));

    std::vector<MenuItem> applicationItems;
    applicationItems.emplace_back(LEXORA_TRY(makeStandardItem(K::About, defaultAboutInfo(settings))));
    for (auto& item :
         LEXORA_TRY(makeItems({K::Separator, K::Services, K::Separator, K::Hide, K::HideOthers, K::Separator, K::Quit})))
        applicationItems.push_back(std::move(item));
    auto application = LEXORA_TRY(makeSubmenu(withLeadingMnemonic(settings.package.name), std::move(applicationItems)));

    auto file = LEXORA_TRY(
        makeStandardSubmenu("&File", {K::CloseWindow, K::Separator, K::Print, K::Separator, K::OpenPageInBrowser}));
    auto edit = LEXORA_TRY(makeStandardSubmenu("&Edit", {K::Undo, K::Redo, K::Separator, K::Cut, K::Copy, K::Paste,
                                                         K::SelectAll, K::Separator, K::CopyPageAddress, K::Separator,
                                                         K::Find, K::FindNext, K::FindPrevious}));
    auto view = LEXORA_TRY(makeStandardSubmenu("&View", {K::GoBack, K::GoForward, K::GoHome, K::Separator, K::Reload,
                                                         K::ReloadIgnoringCache, K::Separator, K::ActualSize,
                                                         K::ZoomIn, K::ZoomOut, K::Separator, K::FullScreen}));

    std::vector<Submenu> bar;
    bar.push_back(std::move(application));
    bar.push_back(std::move(file));
    bar.push_back(std::move(edit));
    bar.push_back(std::move(view));
    bar.push_back(std::move(window));
    bar.push_back(std::move(help));
    return makeMenu(std::move(bar));
}

}  // namespace lexora::shell
