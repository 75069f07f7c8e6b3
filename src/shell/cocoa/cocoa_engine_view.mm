#include "shell/cocoa/cocoa_engine_view.h"

#include <vector>

#include "shell/cocoa/cocoa_strings.h"

namespace {

lexora::platform::DragOperation toCore(NSDragOperation operation) {
    return operation == NSDragOperationNone ? lexora::platform::DragOperation::None
                                            : lexora::platform::DragOperation::Copy;
}

NSDragOperation toAppKit(lexora::platform::DragOperation operation) {
    return operation == lexora::platform::DragOperation::Copy ? NSDragOperationCopy : NSDragOperationNone;
}

// The engine's context-menu entries by the identifiers it gives their items,
// and the core's entries each stands for (all of them must be kept).
struct MenuEntry {
    NSString* identifier;
    std::vector<lexora::platform::ContextMenuEntry> entries;
};

const std::vector<MenuEntry>& contextMenuEntries() {
    using E = lexora::platform::ContextMenuEntry;
    static const std::vector<MenuEntry> table{
        {@"WKMenuItemIdentifierOpenLink", {E::OpenLink}},
        {@"WKMenuItemIdentifierOpenLinkInNewWindow", {E::OpenLinkInNewWindow}},
        {@"WKMenuItemIdentifierDownloadLinkedFile", {E::DownloadLinkedFile}},
        {@"WKMenuItemIdentifierCopyLink", {E::CopyLink}},
        {@"WKMenuItemIdentifierOpenImageInNewWindow", {E::OpenImageInNewWindow}},
        {@"WKMenuItemIdentifierDownloadImage", {E::DownloadImage}},
        {@"WKMenuItemIdentifierCopyImage", {E::CopyImage}},
        {@"WKMenuItemIdentifierOpenFrameInNewWindow", {E::OpenFrameInNewWindow}},
        {@"WKMenuItemIdentifierOpenMediaInNewWindow", {E::OpenVideoInNewWindow, E::OpenAudioInNewWindow}},
        {@"WKMenuItemIdentifierDownloadMedia", {E::DownloadVideo, E::DownloadAudio}},
        {@"WKMenuItemIdentifierToggleFullScreen", {E::EnterVideoFullScreen}},
        {@"WKMenuItemIdentifierToggleEnhancedFullScreen", {E::EnterVideoFullScreen}},
        {@"WKMenuItemIdentifierGoBack", {E::GoBack}},
        {@"WKMenuItemIdentifierGoForward", {E::GoForward}},
        {@"WKMenuItemIdentifierReload", {E::Reload}},
        {@"WKMenuItemIdentifierInspectElement", {E::InspectElement}},
    };
    return table;
}

std::vector<lexora::platform::ContextMenuEntry> entriesOf(NSMenuItem* item) {
    for (const MenuEntry& entry : contextMenuEntries()) {
        if ([item.identifier isEqualToString:entry.identifier])
            return entry.entries;
    }
    return {lexora::platform::ContextMenuEntry::Other};
}

// Whether the item's key equivalent is the event, as AppKit matches them:
// the character the key gives with Shift (charactersIgnoringModifiers keeps
// Shift), so that Zoom In's "+" is Command-Shift-= on a US keyboard. Shift
// is then part of the character, not a modifier to compare, except for a
// letter, whose upper case stands for Shift. An item marked for the numeric
// keypad takes only keys from the keypad.
bool matchesKeyEquivalent(NSMenuItem* item, NSEvent* event) {
    NSString* equivalent = item.keyEquivalent;
    NSString* typed = event.charactersIgnoringModifiers;
    if (equivalent.length == 0 || typed.length == 0)
        return false;
    const NSEventModifierFlags itemFlags = item.keyEquivalentModifierMask;
    const NSEventModifierFlags eventFlags = event.modifierFlags;
    if ((itemFlags & NSEventModifierFlagNumericPad) && !(eventFlags & NSEventModifierFlagNumericPad))
        return false;
    const NSEventModifierFlags compared =
        NSEventModifierFlagControl | NSEventModifierFlagOption | NSEventModifierFlagCommand;
    if ((itemFlags & compared) != (eventFlags & compared))
        return false;
    NSCharacterSet* letters = NSCharacterSet.letterCharacterSet;
    if ([letters characterIsMember:[equivalent characterAtIndex:0]]) {
        const bool itemShift = (itemFlags & NSEventModifierFlagShift) ||
                               ![equivalent isEqualToString:equivalent.lowercaseString];
        const bool eventShift = (eventFlags & NSEventModifierFlagShift) != 0;
        return itemShift == eventShift && [equivalent.lowercaseString isEqualToString:typed.lowercaseString];
    }
    return [equivalent isEqualToString:typed];
}

// The menu item whose key equivalent the event is.
NSMenuItem* menuItemFor(NSMenu* menu, NSEvent* event) {
    for (NSMenuItem* item in menu.itemArray) {
        if (item.submenu) {
            if (NSMenuItem* found = menuItemFor(item.submenu, event))
                return found;
            continue;
        }
        if (matchesKeyEquivalent(item, event))
            return item;
    }
    return nil;
}

}  // namespace

@implementation LXEngineView {
    lexora::platform::WebViewDelegate* _delegate;
    BOOL _dragsTaken;
}

- (instancetype)initWithFrame:(NSRect)frame
                configuration:(WKWebViewConfiguration*)configuration
                     delegate:(lexora::platform::WebViewDelegate*)delegate
          dragsTakenByApplication:(BOOL)dragsTaken {
    self = [super initWithFrame:frame configuration:configuration];
    if (self) {
        _delegate = delegate;
        _dragsTaken = dragsTaken;
    }
    return self;
}

- (void)detach {
    _delegate = nullptr;
}

// A point of the window in this view, from the top-left corner.
- (NSPoint)topLeftPoint:(NSPoint)windowPoint {
    NSPoint point = [self convertPoint:windowPoint fromView:nil];
    if (!self.isFlipped)
        point.y = self.bounds.size.height - point.y;
    return point;
}

- (lexora::platform::DragPosition)dragPosition:(id<NSDraggingInfo>)info {
    NSPoint point = [self convertPoint:info.draggingLocation fromView:nil];
    const CGFloat height = self.bounds.size.height;
    return lexora::platform::dragPosition(point.x, self.isFlipped ? height - point.y : point.y, height);
}

- (std::vector<std::string>)draggedPaths:(id<NSDraggingInfo>)info {
    std::vector<std::string> paths;
    NSArray<NSURL*>* urls = [info.draggingPasteboard readObjectsForClasses:@[ NSURL.class ]
                                                                   options:@{NSPasteboardURLReadingFileURLsOnlyKey : @YES}];
    for (NSURL* url in urls)
        paths.push_back(lexora::cocoa::toStdString(url.path));
    return paths;
}

- (NSDragOperation)draggingEntered:(id<NSDraggingInfo>)sender {
    if (!_dragsTaken || !_delegate)
        return [super draggingEntered:sender];
    return toAppKit(_delegate->draggingEntered([self draggedPaths:sender], [self dragPosition:sender]));
}

- (NSDragOperation)draggingUpdated:(id<NSDraggingInfo>)sender {
    if (!_dragsTaken || !_delegate) {
        NSDragOperation engine = [super draggingUpdated:sender];
        if (!_delegate)
            return engine;
        // The engine's own operation stays when the core keeps one.
        NSDragOperation adjusted = toAppKit(_delegate->adjustEngineDragOperation(toCore(engine)));
        return adjusted == NSDragOperationNone || engine == NSDragOperationNone ? adjusted : engine;
    }
    return toAppKit(_delegate->draggingUpdated([self dragPosition:sender]));
}

- (BOOL)performDragOperation:(id<NSDraggingInfo>)sender {
    if (!_dragsTaken || !_delegate)
        return [super performDragOperation:sender];
    return _delegate->performDragOperation([self draggedPaths:sender], [self dragPosition:sender]);
}

- (void)draggingExited:(id<NSDraggingInfo>)sender {
    if (!_dragsTaken || !_delegate) {
        [super draggingExited:sender];
        return;
    }
    _delegate->draggingExited();
}

// Buttons other than left and right: the core handles back and forward
// itself, and the engine sees only what it leaves.
- (BOOL)offerOtherMouse:(NSEvent*)event down:(bool)down {
    if (!_delegate)
        return NO;
    NSPoint point = [self topLeftPoint:event.locationInWindow];
    lexora::platform::MouseButtonEvent mouse;
    mouse.down = down;
    mouse.buttonNumber = int(event.buttonNumber);
    mouse.x = point.x;
    mouse.y = point.y;
    mouse.clickCount = int(event.clickCount);
    mouse.modifierFlags = event.modifierFlags;
    mouse.pressedButtons = NSEvent.pressedMouseButtons;
    return _delegate->otherMouse(mouse);
}

- (void)otherMouseDown:(NSEvent*)event {
    if (![self offerOtherMouse:event down:true])
        [super otherMouseDown:event];
}

- (void)otherMouseUp:(NSEvent*)event {
    if (![self offerOtherMouse:event down:false])
        [super otherMouseUp:event];
}

// The engine's context menu, before it opens: each entry the core does not
// keep goes, then every separator left at an end or beside another.
- (void)willOpenMenu:(NSMenu*)menu withEvent:(NSEvent*)event {
    [super willOpenMenu:menu withEvent:event];
    if (!_delegate)
        return;
    for (NSMenuItem* item in [menu.itemArray copy]) {
        if (item.separatorItem)
            continue;
        for (lexora::platform::ContextMenuEntry entry : entriesOf(item)) {
            if (!_delegate->keepsContextMenuEntry(entry)) {
                [menu removeItem:item];
                break;
            }
        }
    }
    NSMenuItem* previous = nil;
    for (NSMenuItem* item in [menu.itemArray copy]) {
        if (item.separatorItem && (!previous || previous.separatorItem))
            [menu removeItem:item];
        else
            previous = item;
    }
    NSMenuItem* last = menu.itemArray.lastObject;
    if (last.separatorItem)
        [menu removeItem:last];
}

// A menu shortcut: at once when the core says so (the page never sees it),
// otherwise the page first, as WebKit does.
- (BOOL)performKeyEquivalent:(NSEvent*)event {
    if (_delegate) {
        if (NSMenuItem* item = menuItemFor(NSApp.mainMenu, event)) {
            const auto action = static_cast<lexora::platform::MenuAction>(item.tag);
            if (_delegate->routeShortcut(action).actNow && [NSApp.mainMenu performKeyEquivalent:event])
                return YES;
        }
    }
    return [super performKeyEquivalent:event];
}

- (BOOL)acceptsFirstMouse:(NSEvent*)event {
    return _delegate ? _delegate->acceptsFirstMouse() : NO;
}

@end
