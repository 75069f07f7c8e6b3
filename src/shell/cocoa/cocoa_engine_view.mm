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
lexora::platform::ContextMenuEntry entryOf(NSMenuItem* item) {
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
    return entry ? static_cast<E>(entry.intValue) : E::Other;
}

}  // namespace

// The script world the press script runs in: the page's own scripts cannot
// reach it, nor change the DOM functions it calls.
NSString* const kPressWorld = @"lexora-presses";

@interface LXEngineView ()
- (void)noteOpenLinkChoice:(lexora::platform::NavigationOrigin)origin;
@end

// Stands between the engine's Open Link (or Open Link in New Window) item
// and its own action: the choice is noted on the view, with the origin of
// the request it makes, then the engine acts as it would.
@interface LXOpenLinkRelay : NSObject
- (instancetype)initWithView:(LXEngineView*)view
                      target:(id)target
                      action:(SEL)action
                      origin:(lexora::platform::NavigationOrigin)origin;
- (void)openLink:(id)sender;
@end

@implementation LXEngineView {
    std::uint64_t _gestures;
    BOOL _dragsTaken;
    // The relays of the menu that is open (a menu item holds its target weakly).
    NSMutableArray<LXOpenLinkRelay*>* _openLinkRelays;
    NSDate* _openLinkChosenAt;
    lexora::platform::NavigationOrigin _openLinkOrigin;
}

- (instancetype)initWithFrame:(NSRect)frame
                configuration:(WKWebViewConfiguration*)configuration
          dragsTakenByApplication:(BOOL)dragsTaken {
    self = [super initWithFrame:frame configuration:configuration];
    if (self)
        _dragsTaken = dragsTaken;
    return self;
}

- (void)noteOpenLinkChoice:(lexora::platform::NavigationOrigin)origin {
    _openLinkChosenAt = [NSDate date];
    _openLinkOrigin = origin;
}

- (lexora::platform::NavigationOrigin)takeOpenLinkChoice {
    NSDate* chosen = _openLinkChosenAt;
    _openLinkChosenAt = nil;
    if (chosen == nil || -chosen.timeIntervalSinceNow >= 5)
        return lexora::platform::NavigationOrigin::Page;
    return _openLinkOrigin;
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

// Every press of the user's, before the engine has it, with what the core's
// press script finds it hit (for a mouse button at the event's point, in
// the page's CSS pixels; for a key the focused element): the script is sent
// to the page's process before the press, so its answer usually comes
// before any navigation the press starts.
- (void)reportGesture:(NSEvent*)event atPoint:(BOOL)atPoint {
    if (!_input)
        return;
    const std::uint64_t gesture = ++_gestures;
    _input->userGesture({gesture});
    if (self.pressTargetScript.length == 0) {
        _input->pressTargetFound(gesture, std::nullopt);
        return;
    }
    NSString* arguments = @"(null, null)";
    if (atPoint) {
        const NSPoint point = [self topLeftPoint:event.locationInWindow];
        const CGFloat scale = self.pageZoom * self.magnification;
        arguments = [NSString stringWithFormat:@"(%.3f, %.3f)", point.x / scale, point.y / scale];
    }
    NSString* script = [NSString stringWithFormat:@"(%@)%@", self.pressTargetScript, arguments];
    __weak LXEngineView* weakSelf = self;
    [self evaluateJavaScript:script
                     inFrame:nil
              inContentWorld:[WKContentWorld worldWithName:kPressWorld]
           completionHandler:^(id _Nullable result, NSError* _Nullable error) {
             LXEngineView* view = weakSelf;
             if (!view || !view->_input)
                 return;
             // A script that failed (a page that is going) found no link.
             std::optional<std::string> link;
             if (!error && [result isKindOfClass:NSString.class])
                 link = lexora::cocoa::toStdString(static_cast<NSString*>(result));
             view->_input->pressTargetFound(gesture, link);
           }];
}

- (void)mouseDown:(NSEvent*)event {
    [self reportGesture:event atPoint:YES];
    [super mouseDown:event];
}

- (void)rightMouseDown:(NSEvent*)event {
    [self reportGesture:event atPoint:YES];
    [super rightMouseDown:event];
}

- (void)keyDown:(NSEvent*)event {
    [self reportGesture:event atPoint:NO];
    [super keyDown:event];
}

- (void)otherMouseDown:(NSEvent*)event {
    [self reportGesture:event atPoint:YES];
    if (![self offerOtherMouse:event down:true])
        [super otherMouseDown:event];
}

- (void)otherMouseUp:(NSEvent*)event {
    if (![self offerOtherMouse:event down:false])
        [super otherMouseUp:event];
}

// The engine's context menu, before it opens: its entries go to the core
// as data (the public interface names no link under the pointer), and each
// is kept, removed or made Open Link in Browser as the core's plan says.
- (void)willOpenMenu:(NSMenu*)menu withEvent:(NSEvent*)event {
    [super willOpenMenu:menu withEvent:event];
    if (!_ui)
        return;
    NSArray<NSMenuItem*>* engineItems = [menu.itemArray copy];
    std::vector<lexora::platform::ContextMenuItem> items;
    for (NSMenuItem* item in engineItems) {
        if (item.separatorItem)
            items.push_back({lexora::platform::ContextMenuEntry::Other,
                             lexora::platform::ContextMenuItemKind::Separator, std::nullopt});
        else
            items.push_back({entryOf(item), lexora::platform::ContextMenuItemKind::Action, std::nullopt});
    }
    const std::vector<lexora::platform::ContextMenuChange> plan = _ui->planContextMenu(items);
    // Open Link on a link aimed at a new window, and Open Link in New
    // Window, make the engine ask for a new window; the choice is noted so
    // that the core can open the link here, or in the browser.
    _openLinkRelays = [NSMutableArray array];
    _openLinkChosenAt = nil;
    const auto relay = [self](NSMenuItem* item, lexora::platform::NavigationOrigin origin) {
        if (!item.action)
            return;
        LXOpenLinkRelay* made = [[LXOpenLinkRelay alloc] initWithView:self
                                                               target:item.target
                                                               action:item.action
                                                               origin:origin];
        [_openLinkRelays addObject:made];
        item.target = made;
        item.action = @selector(openLink:);
    };
    for (NSUInteger i = 0; i < engineItems.count && i < plan.size(); ++i) {
        // An action whose identifier is not known here (Other) keeps its
        // place in the menu the core sees, for the separators around it, and
        // stays as the engine made it, whatever the plan says.
        if (items[i].kind == lexora::platform::ContextMenuItemKind::Action &&
            items[i].entry == lexora::platform::ContextMenuEntry::Other)
            continue;
        NSMenuItem* item = engineItems[i];
        switch (plan[i]) {
        case lexora::platform::ContextMenuChange::Remove:
            [menu removeItem:item];
            break;
        case lexora::platform::ContextMenuChange::OpenInBrowser:
            item.title = lexora::cocoa::toNSString(lexora::platform::OpenLinkInBrowserTitle);
            relay(item, lexora::platform::NavigationOrigin::OpenLinkInBrowserEntry);
            break;
        case lexora::platform::ContextMenuChange::Keep:
            if ([item.identifier isEqualToString:@"WKMenuItemIdentifierOpenLink"])
                relay(item, lexora::platform::NavigationOrigin::OpenLinkEntry);
            break;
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
    lexora::platform::NavigationOrigin _origin;
}

- (instancetype)initWithView:(LXEngineView*)view
                      target:(id)target
                      action:(SEL)action
                      origin:(lexora::platform::NavigationOrigin)origin {
    self = [super init];
    if (self) {
        _view = view;
        _target = target;
        _action = action;
        _origin = origin;
    }
    return self;
}

- (void)openLink:(id)sender {
    [_view noteOpenLinkChoice:_origin];
    [NSApp sendAction:_action to:_target from:sender];
}

@end
