#include "shell/cocoa/cocoa_menu_bar.h"

#include <cstdlib>

#include "shell/cocoa/cocoa_strings.h"

// An item that reports its activation to the core by id (About, and any
// item of the application's own); it is its own target.
__attribute__((objc_subclassing_restricted))
@interface LXMenuItem : NSMenuItem
- (instancetype)initWithTitle:(NSString*)title
                keyEquivalent:(NSString*)keyEquivalent
                       itemId:(std::string)itemId
                       target:(lexora::platform::MenuTarget*)target;
- (void)fireMenuItemAction:(id)sender;
@end

@implementation LXMenuItem {
    std::string _itemId;
    lexora::platform::MenuTarget* _menuTarget;
}

- (instancetype)initWithTitle:(NSString*)title
                keyEquivalent:(NSString*)keyEquivalent
                       itemId:(std::string)itemId
                       target:(lexora::platform::MenuTarget*)target {
    self = [super initWithTitle:title action:@selector(fireMenuItemAction:) keyEquivalent:keyEquivalent];
    if (self) {
        _itemId = std::move(itemId);
        _menuTarget = target;
        self.target = self;
    }
    return self;
}

- (void)fireMenuItemAction:(id)sender {
    _menuTarget->fireMenuItemAction(_itemId);
}

@end

namespace lexora::cocoa {

namespace {

SEL selectorFor(platform::MenuAction action) {
    switch (action) {
    case platform::MenuAction::None:
    case platform::MenuAction::FireMenuItemAction:
    case platform::MenuAction::OpenMenuBar:
        return nullptr;
    case platform::MenuAction::Copy:
        return @selector(copy:);
    case platform::MenuAction::Cut:
        return @selector(cut:);
    case platform::MenuAction::Paste:
        return @selector(paste:);
    case platform::MenuAction::SelectAll:
        return @selector(selectAll:);
    case platform::MenuAction::Undo:
        return @selector(undo:);
    case platform::MenuAction::Redo:
        return @selector(redo:);
    case platform::MenuAction::PerformMiniaturize:
        return @selector(performMiniaturize:);
    case platform::MenuAction::PerformZoom:
        return @selector(performZoom:);
    case platform::MenuAction::ToggleFullScreen:
        return @selector(toggleFullScreen:);
    case platform::MenuAction::Hide:
        return @selector(hide:);
    case platform::MenuAction::HideOtherApplications:
        return @selector(hideOtherApplications:);
    case platform::MenuAction::UnhideAllApplications:
        return @selector(unhideAllApplications:);
    // The window's own action that asks the core (see cocoa_window.mm).
    case platform::MenuAction::PerformClose:
        return @selector(closeWindowThroughCore:);
    case platform::MenuAction::Terminate:
        return @selector(terminate:);
    case platform::MenuAction::ArrangeInFront:
        return @selector(arrangeInFront:);
    // The page commands (platform::pageCommandFor the item's tag), taken
    // by the window's content view; not WKWebView's own reload: and
    // reloadFromOrigin:, so that the core decides what a reload does.
    case platform::MenuAction::ActualSize:
    case platform::MenuAction::ZoomIn:
    case platform::MenuAction::ZoomOut:
    case platform::MenuAction::Find:
    case platform::MenuAction::FindNext:
    case platform::MenuAction::FindPrevious:
    case platform::MenuAction::Print:
    case platform::MenuAction::Reload:
    case platform::MenuAction::ReloadFromOrigin:
    case platform::MenuAction::GoBack:
    case platform::MenuAction::GoForward:
    case platform::MenuAction::GoHome:
    case platform::MenuAction::CopyPageAddress:
    case platform::MenuAction::OpenPageInBrowser:
        return @selector(performPageCommand:);
    }
    return nullptr;
}

// A key as a key equivalent: one character as it is, a named key
// ("F11", "Escape") as AppKit's character for it.
NSString* keyEquivalentOf(const std::string& key) {
    if (key == "Escape")
        return @"\x1b";
    if (key.size() > 1 && key[0] == 'F') {
        const int number = std::atoi(key.c_str() + 1);
        if (number >= 1 && number <= 35) {
            const unichar character = static_cast<unichar>(NSF1FunctionKey + number - 1);
            return [NSString stringWithCharacters:&character length:1];
        }
    }
    return toNSString(key);
}

NSMenu* makeMenu(NSString* title) {
    NSMenu* menu = [[NSMenu alloc] initWithTitle:title];
    menu.autoenablesItems = NO;
    return menu;
}

// The item of that id (its NSMenuItem's representedObject), nil for none.
NSMenuItem* itemWithId(NSMenu* menu, NSString* itemId) {
    for (NSMenuItem* item in menu.itemArray) {
        if (item.submenu) {
            if (NSMenuItem* found = itemWithId(item.submenu, itemId))
                return found;
            continue;
        }
        if ([item.representedObject isKindOfClass:NSString.class] && [item.representedObject isEqual:itemId])
            return item;
    }
    return nil;
}

}  // namespace

CocoaMenuBar::CocoaMenuBar(const platform::NativeMenu& menu, platform::MenuTarget& target) {
    // menu.fullScreenExitKey is empty for this desktop: AppKit's full screen
    // has its own way out.
    menu_ = makeMenu(@"");
    for (const platform::NativeMenuItem& submenu : menu.submenus) {
        NSMenuItem* item = makeItem(submenu, target);
        [menu_ addItem:item];
        if (item.submenu)
            submenus_[submenu.id] = item.submenu;
    }
}

NSMenu* CocoaMenuBar::submenu(const std::string& id) const {
    auto found = submenus_.find(id);
    return found == submenus_.end() ? nil : found->second;
}

NSMenuItem* CocoaMenuBar::makeItem(const platform::NativeMenuItem& item, platform::MenuTarget& target) {
    NSString* title = toNSString(item.title);
    NSString* key = keyEquivalentOf(item.keyEquivalent);
    NSMenuItem* made = nil;
    switch (item.kind) {
    case platform::NativeMenuItemKind::Separator:
        // GNUstep declares the separator as id<NSMenuItem>; AppKit as NSMenuItem.
        return (NSMenuItem*)[NSMenuItem separatorItem];
    case platform::NativeMenuItemKind::Submenu: {
        made = [[NSMenuItem alloc] initWithTitle:title action:nullptr keyEquivalent:@""];
        NSMenu* submenu = makeMenu(title);
        for (const platform::NativeMenuItem& child : item.children) {
            [submenu addItem:makeItem(child, target)];
            for (const platform::AlternateKey& alternate : child.alternateKeys)
                [submenu addItem:makeAlternate(child, alternate, target)];
        }
        made.submenu = submenu;
        break;
    }
    case platform::NativeMenuItemKind::Services: {
        made = [[NSMenuItem alloc] initWithTitle:title action:nullptr keyEquivalent:@""];
        NSMenu* services = [[NSMenu alloc] initWithTitle:title];
        made.submenu = services;
        NSApp.servicesMenu = services;
        break;
    }
    case platform::NativeMenuItemKind::Item:
        if (item.action == platform::MenuAction::FireMenuItemAction)
            made = [[LXMenuItem alloc] initWithTitle:title keyEquivalent:key itemId:item.id target:&target];
        else
            made = [[NSMenuItem alloc] initWithTitle:title action:selectorFor(item.action) keyEquivalent:key];
        made.keyEquivalentModifierMask = static_cast<NSEventModifierFlags>(item.modifierMask);
        // The menu action, from which the content view finds its page
        // command; the id, by which a key's menu choice finds the item.
        made.tag = static_cast<NSInteger>(item.action);
        made.representedObject = toNSString(item.id);
        break;
    }
    made.enabled = item.enabled;
    return made;
}

void performMenuChoice(const platform::MenuChoice& choice) {
    if (choice.itemId.empty())
        return;
    NSMenuItem* item = itemWithId(NSApp.mainMenu, toNSString(choice.itemId));
    if (!item || ![item isEnabled])
        return;
    NSMenu* menu = [item menu];
    // Last: Quit and Close Window may end the window and its web view.
    [menu performActionForItemAtIndex:[menu indexOfItem:item]];
}

bool carryOut(const platform::KeyAnswer& answer) {
    if (answer.route != platform::KeyRoute::Taken)
        return false;
    // Last: Quit and Close Window may end the window and its web view.
    if (answer.perform)
        performMenuChoice(*answer.perform);
    return true;
}

// A further key of an item: a hidden item with the same action whose key
// equivalent still works.
NSMenuItem* CocoaMenuBar::makeAlternate(const platform::NativeMenuItem& item, const platform::AlternateKey& alternate,
                                        platform::MenuTarget& target) {
    platform::NativeMenuItem copy = item;
    copy.keyEquivalent = alternate.keyEquivalent;
    copy.modifierMask = alternate.modifierMask;
    copy.alternateKeys.clear();
    NSMenuItem* made = makeItem(copy, target);
    if (alternate.keypad)
        made.keyEquivalentModifierMask |= NSEventModifierFlagNumericPad;
    made.hidden = YES;
    made.allowsKeyEquivalentWhenHidden = YES;
    return made;
}

}  // namespace lexora::cocoa
