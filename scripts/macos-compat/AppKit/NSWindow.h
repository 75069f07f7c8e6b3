// Used only by scripts/macos-typecheck, through AppKit.h: windows, their
// style masks (with the names Apple deprecated in macOS 10.12), buttons,
// levels, behaviours, sheets and the window delegate, from Apple's
// documentation of NSWindow and NSWindowDelegate. The modal responses are
// here too: sheets end with them.
#pragma once

NS_ASSUME_NONNULL_BEGIN

typedef NSInteger NSModalResponse;
static const NSModalResponse NSModalResponseOK API_AVAILABLE(macos(10.9)) = 1;
static const NSModalResponse NSModalResponseCancel API_AVAILABLE(macos(10.9)) = 0;
static const NSModalResponse NSModalResponseStop API_AVAILABLE(macos(10.9)) = -1000;
static const NSModalResponse NSModalResponseAbort API_AVAILABLE(macos(10.9)) = -1001;
static const NSModalResponse NSModalResponseContinue API_AVAILABLE(macos(10.9)) = -1002;

typedef NS_OPTIONS(NSUInteger, NSWindowStyleMask) {
    NSWindowStyleMaskBorderless = 0,
    NSWindowStyleMaskTitled = 1 << 0,
    NSWindowStyleMaskClosable = 1 << 1,
    NSWindowStyleMaskMiniaturizable = 1 << 2,
    NSWindowStyleMaskResizable = 1 << 3,
    NSWindowStyleMaskUtilityWindow = 1 << 4,
    NSWindowStyleMaskDocModalWindow = 1 << 6,
    NSWindowStyleMaskNonactivatingPanel = 1 << 7,
    NSWindowStyleMaskUnifiedTitleAndToolbar = 1 << 12,
    NSWindowStyleMaskHUDWindow = 1 << 13,
    NSWindowStyleMaskFullScreen API_AVAILABLE(macos(10.7)) = 1 << 14,
    NSWindowStyleMaskFullSizeContentView API_AVAILABLE(macos(10.10)) = 1 << 15,
};

#define LX_OLD_STYLE(old, name) \
    static const NSWindowStyleMask old API_DEPRECATED_WITH_REPLACEMENT(#name, macos(10.0, 10.12)) = name
LX_OLD_STYLE(NSBorderlessWindowMask, NSWindowStyleMaskBorderless);
LX_OLD_STYLE(NSTitledWindowMask, NSWindowStyleMaskTitled);
LX_OLD_STYLE(NSClosableWindowMask, NSWindowStyleMaskClosable);
LX_OLD_STYLE(NSMiniaturizableWindowMask, NSWindowStyleMaskMiniaturizable);
LX_OLD_STYLE(NSResizableWindowMask, NSWindowStyleMaskResizable);
LX_OLD_STYLE(NSFullScreenWindowMask, NSWindowStyleMaskFullScreen);
LX_OLD_STYLE(NSFullSizeContentViewWindowMask, NSWindowStyleMaskFullSizeContentView);
#undef LX_OLD_STYLE

typedef NS_ENUM(NSUInteger, NSBackingStoreType) {
    NSBackingStoreRetained API_DEPRECATED_WITH_REPLACEMENT("NSBackingStoreBuffered", macos(10.0, 10.13)) = 0,
    NSBackingStoreNonretained API_DEPRECATED_WITH_REPLACEMENT("NSBackingStoreBuffered", macos(10.0, 10.13)) = 1,
    NSBackingStoreBuffered = 2,
};

typedef NS_ENUM(NSUInteger, NSWindowButton) {
    NSWindowCloseButton,
    NSWindowMiniaturizeButton,
    NSWindowZoomButton,
    NSWindowToolbarButton,
    NSWindowDocumentIconButton,
    NSWindowDocumentVersionsButton API_AVAILABLE(macos(10.7)) = 6,
};

// The window levels are Core Graphics' (kCG...WindowLevel).
typedef NSInteger NSWindowLevel;
static const NSWindowLevel NSNormalWindowLevel = 0;
static const NSWindowLevel NSFloatingWindowLevel = 3;
static const NSWindowLevel NSSubmenuWindowLevel = 3;
static const NSWindowLevel NSTornOffMenuWindowLevel = 3;
static const NSWindowLevel NSModalPanelWindowLevel = 8;
static const NSWindowLevel NSMainMenuWindowLevel = 24;
static const NSWindowLevel NSStatusWindowLevel = 25;
static const NSWindowLevel NSPopUpMenuWindowLevel = 101;
static const NSWindowLevel NSScreenSaverWindowLevel = 1000;

typedef NS_OPTIONS(NSUInteger, NSWindowCollectionBehavior) {
    NSWindowCollectionBehaviorDefault = 0,
    NSWindowCollectionBehaviorCanJoinAllSpaces = 1 << 0,
    NSWindowCollectionBehaviorMoveToActiveSpace = 1 << 1,
    NSWindowCollectionBehaviorManaged API_AVAILABLE(macos(10.6)) = 1 << 2,
    NSWindowCollectionBehaviorTransient API_AVAILABLE(macos(10.6)) = 1 << 3,
    NSWindowCollectionBehaviorStationary API_AVAILABLE(macos(10.6)) = 1 << 4,
    NSWindowCollectionBehaviorParticipatesInCycle API_AVAILABLE(macos(10.6)) = 1 << 5,
    NSWindowCollectionBehaviorIgnoresCycle API_AVAILABLE(macos(10.6)) = 1 << 6,
    NSWindowCollectionBehaviorFullScreenPrimary API_AVAILABLE(macos(10.7)) = 1 << 7,
    NSWindowCollectionBehaviorFullScreenAuxiliary API_AVAILABLE(macos(10.7)) = 1 << 8,
    NSWindowCollectionBehaviorFullScreenNone API_AVAILABLE(macos(10.7)) = 1 << 9,
    NSWindowCollectionBehaviorFullScreenAllowsTiling API_AVAILABLE(macos(10.11)) = 1 << 11,
    NSWindowCollectionBehaviorFullScreenDisallowsTiling API_AVAILABLE(macos(10.11)) = 1 << 12,
};

typedef NS_ENUM(NSInteger, NSWindowTitleVisibility) {
    NSWindowTitleVisible = 0,
    NSWindowTitleHidden = 1,
} API_AVAILABLE(macos(10.10));

typedef NS_ENUM(NSUInteger, NSWindowSharingType) {
    NSWindowSharingNone = 0,
    NSWindowSharingReadOnly = 1,
    NSWindowSharingReadWrite API_DEPRECATED("Use NSWindowSharingReadOnly instead", macos(10.5, 14.0)) = 2,
};

typedef NS_ENUM(NSInteger, NSTitlebarSeparatorStyle) {
    NSTitlebarSeparatorStyleAutomatic,
    NSTitlebarSeparatorStyleNone,
    NSTitlebarSeparatorStyleLine,
    NSTitlebarSeparatorStyleShadow,
} API_AVAILABLE(macos(11.0));

typedef NSString* NSWindowTabbingIdentifier;

APPKIT_EXTERN NSNotificationName const NSWindowWillCloseNotification;
APPKIT_EXTERN NSNotificationName const NSWindowDidBecomeKeyNotification;
APPKIT_EXTERN NSNotificationName const NSWindowDidResignKeyNotification;
APPKIT_EXTERN NSString* const NSBackingPropertyOldScaleFactorKey API_AVAILABLE(macos(10.7));

@protocol NSWindowDelegate;

@interface NSWindow : NSResponder <NSAppearanceCustomization, NSUserInterfaceItemIdentification>
+ (NSRect)frameRectForContentRect:(NSRect)cRect styleMask:(NSWindowStyleMask)style;
+ (NSRect)contentRectForFrameRect:(NSRect)fRect styleMask:(NSWindowStyleMask)style;
- (NSRect)frameRectForContentRect:(NSRect)contentRect;
- (NSRect)contentRectForFrameRect:(NSRect)frameRect;
- (instancetype)initWithContentRect:(NSRect)contentRect
                          styleMask:(NSWindowStyleMask)style
                            backing:(NSBackingStoreType)backingStoreType
                              defer:(BOOL)flag NS_DESIGNATED_INITIALIZER;
- (instancetype)initWithContentRect:(NSRect)contentRect
                          styleMask:(NSWindowStyleMask)style
                            backing:(NSBackingStoreType)backingStoreType
                              defer:(BOOL)flag
                             screen:(nullable NSScreen*)screen;
@property(copy) NSString* title;
@property(nullable, strong) __kindof NSView* contentView;
@property(nullable, weak) id<NSWindowDelegate> delegate;
@property(readonly) NSInteger windowNumber;
@property NSWindowStyleMask styleMask;
@property(readonly) NSRect frame;
- (void)setFrame:(NSRect)frameRect display:(BOOL)flag;
- (void)setFrameOrigin:(NSPoint)point;
- (void)setContentSize:(NSSize)size;
- (void)center;
@property NSSize minSize;
@property NSSize maxSize;
@property NSSize contentMinSize;
@property NSSize contentMaxSize;
@property(readonly) CGFloat backingScaleFactor;
- (NSRect)convertRectToBacking:(NSRect)rect API_AVAILABLE(macos(10.7));
- (NSRect)convertRectFromBacking:(NSRect)rect API_AVAILABLE(macos(10.7));
@property(nullable, readonly, strong) NSScreen* screen;
@property(getter=isReleasedWhenClosed) BOOL releasedWhenClosed;
@property BOOL acceptsMouseMovedEvents;
- (BOOL)makeFirstResponder:(nullable NSResponder*)responder;
@property(nullable, readonly, weak) NSResponder* firstResponder;
- (void)sendEvent:(NSEvent*)event;
+ (nullable NSButton*)standardWindowButton:(NSWindowButton)b forStyleMask:(NSWindowStyleMask)styleMask;
- (nullable NSButton*)standardWindowButton:(NSWindowButton)b;
@property BOOL titlebarAppearsTransparent API_AVAILABLE(macos(10.10));
@property NSWindowTitleVisibility titleVisibility API_AVAILABLE(macos(10.10));
@property NSTitlebarSeparatorStyle titlebarSeparatorStyle API_AVAILABLE(macos(11.0));
@property(copy) NSWindowTabbingIdentifier tabbingIdentifier API_AVAILABLE(macos(10.12));
@property(class) BOOL allowsAutomaticWindowTabbing API_AVAILABLE(macos(10.12));
@property NSWindowLevel level;
@property NSWindowSharingType sharingType;
@property BOOL hasShadow;
@property(null_resettable, copy) NSColor* backgroundColor;
@property NSWindowCollectionBehavior collectionBehavior;
- (void)registerForDraggedTypes:(NSArray<NSPasteboardType>*)newTypes;
- (void)toggleFullScreen:(nullable id)sender API_AVAILABLE(macos(10.7));
- (void)makeKeyAndOrderFront:(nullable id)sender;
- (void)makeKeyWindow;
- (void)orderFront:(nullable id)sender;
- (void)orderBack:(nullable id)sender;
- (void)orderOut:(nullable id)sender;
- (void)orderFrontRegardless;
- (void)zoom:(nullable id)sender;
- (void)performZoom:(nullable id)sender;
- (void)miniaturize:(nullable id)sender;
- (void)deminiaturize:(nullable id)sender;
- (void)performMiniaturize:(nullable id)sender;
- (void)performClose:(nullable id)sender;
- (void)close;
@property(readonly, getter=isVisible) BOOL visible;
@property(readonly, getter=isKeyWindow) BOOL keyWindow;
@property(readonly, getter=isMainWindow) BOOL mainWindow;
@property(readonly, getter=isMiniaturized) BOOL miniaturized;
@property(readonly, getter=isZoomed) BOOL zoomed;
@property(readonly) BOOL canBecomeKeyWindow;
@property(readonly) BOOL canBecomeMainWindow;
// Sheets: the one shown, all of them, the window one is shown on; a sheet
// ends with a modal response that its completion handler receives.
@property(nullable, readonly, strong) NSWindow* attachedSheet;
@property(readonly, copy) NSArray<__kindof NSWindow*>* sheets API_AVAILABLE(macos(10.9));
@property(nullable, readonly, strong) NSWindow* sheetParent API_AVAILABLE(macos(10.9));
@property(readonly, getter=isSheet) BOOL sheet;
- (void)beginSheet:(NSWindow*)sheetWindow
    completionHandler:(void (^_Nullable)(NSModalResponse returnCode))handler API_AVAILABLE(macos(10.9));
- (void)endSheet:(NSWindow*)sheetWindow API_AVAILABLE(macos(10.9));
- (void)endSheet:(NSWindow*)sheetWindow returnCode:(NSModalResponse)returnCode API_AVAILABLE(macos(10.9));
@end

@protocol NSWindowDelegate <NSObject>
@optional
- (BOOL)windowShouldClose:(NSWindow*)sender;
- (NSSize)windowWillResize:(NSWindow*)sender toSize:(NSSize)frameSize;
- (void)windowWillClose:(NSNotification*)notification;
- (void)windowDidResize:(NSNotification*)notification;
- (void)windowDidMove:(NSNotification*)notification;
- (void)windowDidBecomeKey:(NSNotification*)notification;
- (void)windowDidResignKey:(NSNotification*)notification;
- (void)windowDidBecomeMain:(NSNotification*)notification;
- (void)windowDidResignMain:(NSNotification*)notification;
- (void)windowDidMiniaturize:(NSNotification*)notification;
- (void)windowDidDeminiaturize:(NSNotification*)notification;
- (void)windowDidChangeScreen:(NSNotification*)notification;
- (void)windowDidChangeBackingProperties:(NSNotification*)notification API_AVAILABLE(macos(10.7));
- (void)windowWillEnterFullScreen:(NSNotification*)notification API_AVAILABLE(macos(10.7));
- (void)windowDidEnterFullScreen:(NSNotification*)notification API_AVAILABLE(macos(10.7));
- (void)windowWillExitFullScreen:(NSNotification*)notification API_AVAILABLE(macos(10.7));
- (void)windowDidExitFullScreen:(NSNotification*)notification API_AVAILABLE(macos(10.7));
@end

NS_ASSUME_NONNULL_END
