#include "shell/cocoa/cocoa_engine_view.h"

#include <optional>
#include <vector>

#include "shell/cocoa/cocoa_key_press.h"
#include "shell/cocoa/cocoa_menu_bar.h"
#include "shell/cocoa/cocoa_strings.h"

namespace {

lexora::platform::DragOperation toCore(NSDragOperation operation) {
    return operation == NSDragOperationNone ? lexora::platform::DragOperation::None
                                            : lexora::platform::DragOperation::Copy;
}

NSDragOperation toAppKit(lexora::platform::DragOperation operation) {
    return operation == lexora::platform::DragOperation::Copy ? NSDragOperationCopy : NSDragOperationNone;
}

// The engine's context-menu entries by the identifiers it gives their items.
// These are the values of WebKit's private _WKMenuItemIdentifier...
// constants, which its public interface does not publish: a WebKit that
// renames one makes that item unknown here (see docs/backends.md). One item
// opens (or downloads) a video or an audio file alike: it stands for the
// video entry, which the core decides as it does the audio one. No value:
// an item with no identifier or one not named here.
std::optional<lexora::platform::ContextMenuEntry> entryOf(NSMenuItem* item) {
    using E = lexora::platform::ContextMenuEntry;
    static NSDictionary<NSString*, NSNumber*>* const table = @{
        @"WKMenuItemIdentifierOpenLink" : @(static_cast<int>(E::OpenLink)),
        @"WKMenuItemIdentifierOpenLinkInNewWindow" : @(static_cast<int>(E::OpenLinkInNewWindow)),
        @"WKMenuItemIdentifierDownloadLinkedFile" : @(static_cast<int>(E::DownloadLinkedFile)),
        @"WKMenuItemIdentifierCopyLink" : @(static_cast<int>(E::CopyLink)),
        @"WKMenuItemIdentifierOpenImageInNewWindow" : @(static_cast<int>(E::OpenImageInNewWindow)),
        @"WKMenuItemIdentifierDownloadImage" : @(static_cast<int>(E::DownloadImage)),
        @"WKMenuItemIdentifierCopyImage" : @(static_cast<int>(E::CopyImage)),
        @"WKMenuItemIdentifierOpenFrameInNewWindow" : @(static_cast<int>(E::OpenFrameInNewWindow)),
        @"WKMenuItemIdentifierOpenMediaInNewWindow" : @(static_cast<int>(E::OpenVideoInNewWindow)),
        @"WKMenuItemIdentifierDownloadMedia" : @(static_cast<int>(E::DownloadVideo)),
        @"WKMenuItemIdentifierToggleFullScreen" : @(static_cast<int>(E::EnterVideoFullScreen)),
        @"WKMenuItemIdentifierToggleEnhancedFullScreen" : @(static_cast<int>(E::EnterVideoFullScreen)),
        @"WKMenuItemIdentifierGoBack" : @(static_cast<int>(E::GoBack)),
        @"WKMenuItemIdentifierGoForward" : @(static_cast<int>(E::GoForward)),
        @"WKMenuItemIdentifierReload" : @(static_cast<int>(E::Reload)),
        @"WKMenuItemIdentifierInspectElement" : @(static_cast<int>(E::InspectElement)),
    };
    NSNumber* entry = item.identifier ? table[item.identifier] : nil;
    if (!entry)
        return std::nullopt;
    return static_cast<E>(entry.intValue);
}

}  // namespace

@interface LXEngineView ()
- (void)noteOpenLinkChoice;
@end

// Stands between the engine's Open Link item and its own action: the
// choice is noted on the view, then the engine acts as it would.
@interface LXOpenLinkRelay : NSObject
- (instancetype)initWithView:(LXEngineView*)view target:(id)target action:(SEL)action;
- (void)openLink:(id)sender;
@end

@implementation LXEngineView {
    lexora::platform::InputClient* _input;
    lexora::platform::UiClient* _ui;
    std::uint64_t _gestures;
    BOOL _dragsTaken;
    // The relay of the menu that is open (a menu item holds its target weakly).
    LXOpenLinkRelay* _openLinkRelay;
    NSDate* _openLinkChosenAt;
}

- (instancetype)initWithFrame:(NSRect)frame
                configuration:(WKWebViewConfiguration*)configuration
                        input:(lexora::platform::InputClient*)input
                           ui:(lexora::platform::UiClient*)ui
          dragsTakenByApplication:(BOOL)dragsTaken {
    self = [super initWithFrame:frame configuration:configuration];
    if (self) {
        _input = input;
        _ui = ui;
        _dragsTaken = dragsTaken;
    }
    return self;
}

- (void)detach {
    _input = nullptr;
    _ui = nullptr;
}

- (void)noteOpenLinkChoice {
    _openLinkChosenAt = [NSDate date];
}

- (BOOL)takeOpenLinkChoice {
    NSDate* chosen = _openLinkChosenAt;
    _openLinkChosenAt = nil;
    return chosen != nil && -chosen.timeIntervalSinceNow < 5;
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
    if (!_dragsTaken || !_input)
        return [super draggingEntered:sender];
    return toAppKit(_input->draggingEntered([self draggedPaths:sender], [self dragPosition:sender]));
}

- (NSDragOperation)draggingUpdated:(id<NSDraggingInfo>)sender {
    if (!_dragsTaken || !_input) {
        NSDragOperation engine = [super draggingUpdated:sender];
        if (!_input)
            return engine;
        // The engine's own operation stays when the core keeps one.
        NSDragOperation adjusted = toAppKit(_input->adjustEngineDragOperation(toCore(engine)));
        return adjusted == NSDragOperationNone || engine == NSDragOperationNone ? adjusted : engine;
    }
    return toAppKit(_input->draggingUpdated([self dragPosition:sender]));
}

- (BOOL)performDragOperation:(id<NSDraggingInfo>)sender {
    if (!_dragsTaken || !_input)
        return [super performDragOperation:sender];
    return _input->performDragOperation([self draggedPaths:sender], [self dragPosition:sender]);
}

- (void)draggingExited:(id<NSDraggingInfo>)sender {
    if (!_dragsTaken || !_input) {
        [super draggingExited:sender];
        return;
    }
    _input->draggingExited();
}

// Buttons other than left and right: the core handles back and forward
// itself, and the engine sees only what it leaves.
- (BOOL)offerOtherMouse:(NSEvent*)event down:(bool)down {
    if (!_input)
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
    return _input->otherMouse(mouse);
}

// Every press of the user's is a gesture, which allows one desktop launch.
// The navigation action names its frame here, so the press needs no frame.
- (void)reportGesture {
    if (_input)
        _input->userGesture({++_gestures, lexora::platform::GestureFrame::Main});
}

- (void)mouseDown:(NSEvent*)event {
    [self reportGesture];
    [super mouseDown:event];
}

- (void)rightMouseDown:(NSEvent*)event {
    [self reportGesture];
    [super rightMouseDown:event];
}

- (void)keyDown:(NSEvent*)event {
    [self reportGesture];
    [super keyDown:event];
}

- (void)otherMouseDown:(NSEvent*)event {
    [self reportGesture];
    if (![self offerOtherMouse:event down:true])
        [super otherMouseDown:event];
}

- (void)otherMouseUp:(NSEvent*)event {
    if (![self offerOtherMouse:event down:false])
        [super otherMouseUp:event];
}

// The engine's context menu, before it opens: its entries go to the core
// as data (the public interface names no link under the pointer), and each
// is kept or removed as the core's plan says.
- (void)willOpenMenu:(NSMenu*)menu withEvent:(NSEvent*)event {
    [super willOpenMenu:menu withEvent:event];
    if (!_ui)
        return;
    NSArray<NSMenuItem*>* engineItems = [menu.itemArray copy];
    std::vector<lexora::platform::ContextMenuItem> items;
    // The items whose identifier is not known here: they keep their place
    // in the menu the core sees (as Other, for the separators around them)
    // and stay as the engine made them, whatever the plan says.
    std::vector<bool> unknown;
    for (NSMenuItem* item in engineItems) {
        const auto entry = entryOf(item);
        unknown.push_back(!item.separatorItem && !entry);
        if (item.separatorItem)
            items.push_back({lexora::platform::ContextMenuEntry::Other,
                             lexora::platform::ContextMenuItemKind::Separator, std::nullopt});
        else
            items.push_back({entry.value_or(lexora::platform::ContextMenuEntry::Other),
                             lexora::platform::ContextMenuItemKind::Action, std::nullopt});
    }
    const std::vector<lexora::platform::ContextMenuChange> plan = _ui->planContextMenu(items);
    for (NSUInteger i = 0; i < engineItems.count && i < plan.size(); ++i) {
        // OpenOnDesktop needs a link, which no entry here carries.
        if (plan[i] == lexora::platform::ContextMenuChange::Remove && !unknown[i])
            [menu removeItem:engineItems[i]];
    }
    // Open Link on a link aimed at a new window makes the engine ask for a
    // new window; the choice is noted so that the core can open it here.
    _openLinkRelay = nil;
    _openLinkChosenAt = nil;
    for (NSMenuItem* item in menu.itemArray) {
        if ([item.identifier isEqualToString:@"WKMenuItemIdentifierOpenLink"] && item.action) {
            _openLinkRelay = [[LXOpenLinkRelay alloc] initWithView:self target:item.target action:item.action];
            item.target = _openLinkRelay;
            item.action = @selector(openLink:);
        }
    }
}

// A key press with a modifier, before the engine has it: the core matches
// it to the menu and says whether it acts at once (the page never sees it:
// Quit, Close Window, and leaving full screen in full screen); otherwise
// the page first, as WebKit does.
- (BOOL)performKeyEquivalent:(NSEvent*)event {
    // Last when it is taken: Quit and Close Window may end this object.
    if (_input && lexora::cocoa::carryOut(_input->keyPressed(lexora::cocoa::keyPressOf(event),
                                                             lexora::cocoa::windowModeOf(self.window))))
        return YES;
    return [super performKeyEquivalent:event];
}

- (BOOL)acceptsFirstMouse:(NSEvent*)event {
    return _input ? _input->acceptsFirstMouse() : NO;
}

@end

@implementation LXOpenLinkRelay {
    __weak LXEngineView* _view;
    __weak id _target;
    SEL _action;
}

- (instancetype)initWithView:(LXEngineView*)view target:(id)target action:(SEL)action {
    self = [super init];
    if (self) {
        _view = view;
        _target = target;
        _action = action;
    }
    return self;
}

- (void)openLink:(id)sender {
    [_view noteOpenLinkChoice];
    [NSApp sendAction:_action to:_target from:sender];
}

@end
