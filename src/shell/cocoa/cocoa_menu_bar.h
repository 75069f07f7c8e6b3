#pragma once
// The core's menu tree as NSMenu and NSMenuItem objects. Objective-C++ only.

#import <Cocoa/Cocoa.h>

#include <map>
#include <string>

#include "shell/platform/key_press.h"
#include "shell/platform/native_menu.h"

namespace lexora::cocoa {

class CocoaMenuBar final {
public:
    // Builds the whole tree; items whose action is FireMenuItemAction send
    // their id to the target.
    CocoaMenuBar(const platform::NativeMenu& menu, platform::MenuTarget& target);
    CocoaMenuBar(const CocoaMenuBar&) = delete;
    CocoaMenuBar& operator=(const CocoaMenuBar&) = delete;

    NSMenu* menu() const { return menu_; }
    // The NSMenu of a top-level submenu, nil when there is none of that id.
    NSMenu* submenu(const std::string& id) const;

private:
    NSMenuItem* makeItem(const platform::NativeMenuItem& item, platform::MenuTarget& target);
    NSMenuItem* makeAlternate(const platform::NativeMenuItem& item, const platform::AlternateKey& alternate,
                              platform::MenuTarget& target);

    NSMenu* menu_ = nil;
    std::map<std::string, NSMenu*> submenus_;
};

// Carries out what the core matched a key press to, as the user's choice of
// the item in the main menu (NSMenu performActionForItemAtIndex:); nothing
// for a choice of no item or of a disabled one.
void performMenuChoice(const platform::MenuChoice& choice);
// What the core answered for a key press, carried out: with Taken, its
// choice is performed (if it has one) and the answer is true; otherwise
// the key goes on and the answer is false.
bool carryOut(const platform::KeyAnswer& answer);

}  // namespace lexora::cocoa
