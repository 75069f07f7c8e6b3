#pragma once
// The core's menu tree as NSMenu and NSMenuItem objects. Objective-C++ only.

#import <Cocoa/Cocoa.h>

#include <map>
#include <string>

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

}  // namespace lexora::cocoa
