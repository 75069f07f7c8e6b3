// Used only by scripts/macos-typecheck, included before every Objective-C++
// file it checks: GNUstep's AppKit and Foundation, then the names of
// Apple's AppKit and Foundation that GNUstep lacks and the AppKit backend
// uses, declared from Apple's documentation. Declarations newer than the
// deployment target carry their availability, so that an unguarded use is
// reported. On a Mac none of this is read.
#pragma once
// appkit_strict.h: first its renames, then (after GNUstep's headers) its
// strict declarations.
#include "appkit_strict.h"
#import <Cocoa/Cocoa.h>
#include "appkit_strict.h"

// Apple's nil is a null pointer constant that converts to any object
// pointer, as `error:nil` needs under ARC; GNUstep's is (id)0. Apple's YES
// and NO are the literals that @YES and @NO box.
#undef nil
#define nil nullptr
#undef YES
#define YES __objc_yes
#undef NO
#define NO __objc_no

#define LX_MACOS(version) __attribute__((availability(macos, introduced = version)))

// The SDK's API_AVAILABLE(macos(x)) for the backend's own declarations.
#define LX_AVAILABLE_macos(version) macos, introduced = version
#define API_AVAILABLE(platform) __attribute__((availability(LX_AVAILABLE_##platform)))

NS_ASSUME_NONNULL_BEGIN

// NSEvent (the event types are in appkit_strict.h)
enum : NSEventModifierFlags {
    NSEventModifierFlagShift = 1 << 17,
    NSEventModifierFlagControl = 1 << 18,
    NSEventModifierFlagOption = 1 << 19,
    NSEventModifierFlagCommand = 1 << 20,
    NSEventModifierFlagNumericPad = 1 << 21,
};

// NSApplication
typedef NSString* NSAboutPanelOptionKey;
APPKIT_EXPORT NSAboutPanelOptionKey const NSAboutPanelOptionCredits;
APPKIT_EXPORT NSAboutPanelOptionKey const NSAboutPanelOptionApplicationName;
APPKIT_EXPORT NSAboutPanelOptionKey const NSAboutPanelOptionApplicationIcon;
APPKIT_EXPORT NSAboutPanelOptionKey const NSAboutPanelOptionVersion;
APPKIT_EXPORT NSAboutPanelOptionKey const NSAboutPanelOptionApplicationVersion;

@interface NSApplication (LexoraCheckAdditions)
- (void)activate LX_MACOS(14.0);
@property(nullable, strong) NSMenu* helpMenu;
@property(nullable, strong) NSAppearance* appearance;
@end

// NSUserActivity (Foundation)
@protocol NSUserActivityRestoring <NSObject>
- (void)restoreUserActivityState:(NSUserActivity*)userActivity;
@end
FOUNDATION_EXPORT NSString* const NSUserActivityTypeBrowsingWeb;
@interface NSUserActivity (LexoraCheckAdditions)
@property(readonly, copy) NSString* activityType;
@property(nullable, copy) NSURL* webpageURL;
@end

// NSHTTPURLResponse (Foundation)
@interface NSHTTPURLResponse (LexoraCheckAdditions)
- (nullable NSString*)valueForHTTPHeaderField:(NSString*)field LX_MACOS(10.15);
@end

// NSFileManager (Foundation)
@interface NSFileManager (LexoraCheckAdditions)
- (NSArray<NSURL*>*)URLsForDirectory:(NSSearchPathDirectory)directory inDomains:(NSSearchPathDomainMask)domainMask;
@end

// NSWindow
typedef NSInteger NSWindowLevel;
typedef NS_ENUM(NSInteger, NSWindowTitleVisibility) {
    NSWindowTitleVisible,
    NSWindowTitleHidden,
};
typedef NS_ENUM(NSUInteger, NSWindowSharingType) {
    NSWindowSharingNone,
    NSWindowSharingReadOnly,
};
APPKIT_EXPORT NSString* const NSBackingPropertyOldScaleFactorKey;

@interface NSWindow (LexoraCheckAdditions)
@property(class) BOOL allowsAutomaticWindowTabbing;
@property(readonly, getter=isVisible) BOOL visible;
@property(readonly, getter=isMiniaturized) BOOL miniaturized;
@property BOOL titlebarAppearsTransparent;
@property NSWindowTitleVisibility titleVisibility;
@property(copy) NSString* tabbingIdentifier;
@property NSWindowSharingType sharingType;
@property NSWindowCollectionBehavior collectionBehavior;
@property NSTitlebarSeparatorStyle titlebarSeparatorStyle LX_MACOS(11.0);
- (void)toggleFullScreen:(nullable id)sender;
- (NSRect)convertRectToBacking:(NSRect)rect;
@end

// NSMenuItem
@interface NSMenuItem (LexoraCheckAdditions)
@property(readonly, getter=isSeparatorItem) BOOL separatorItem;
@property(getter=isHidden) BOOL hidden;
@property BOOL allowsKeyEquivalentWhenHidden;
@property(nullable, copy) NSString* identifier;
@end

// NSView
@interface NSView (LexoraCheckAdditions)
@property(getter=isHidden) BOOL hidden;
- (void)willOpenMenu:(NSMenu*)menu withEvent:(NSEvent*)event;
@property(readonly, strong) NSAppearance* effectiveAppearance;
@property BOOL needsLayout;
- (void)layout;
- (void)viewDidChangeEffectiveAppearance;
// NSAccessibility (macOS 10.10)
- (void)setAccessibilityLabel:(nullable NSString*)accessibilityLabel;
@end

// NSAppearance
typedef NSString* NSAppearanceName;
APPKIT_EXPORT NSAppearanceName const NSAppearanceNameAqua;
APPKIT_EXPORT NSAppearanceName const NSAppearanceNameDarkAqua;
@interface NSAppearance (LexoraCheckAdditions)
+ (nullable NSAppearance*)appearanceNamed:(NSAppearanceName)name;
@end

// NSPasteboard
APPKIT_EXPORT NSString* const NSPasteboardTypeFileURL;
typedef NSString* NSPasteboardReadingOptionKey;
APPKIT_EXPORT NSPasteboardReadingOptionKey const NSPasteboardURLReadingFileURLsOnlyKey;
@interface NSPasteboard (LexoraCheckAdditions)
- (nullable NSArray*)readObjectsForClasses:(NSArray<Class>*)classArray
                                   options:(nullable NSDictionary<NSPasteboardReadingOptionKey, id>*)options;
@end

// NSBitmapImageRep
static const NSBitmapFormat NSBitmapFormatAlphaNonpremultiplied = NSAlphaNonpremultipliedBitmapFormat;

// NSButton, NSSearchField, NSPrintOperation, NSWindow ordering
static const NSBezelStyle NSBezelStyleRounded = NSRoundedBezelStyle;
@interface NSPrintOperation (LexoraCheckAdditions)
@property(readonly, nullable) NSView* view;
@end

// NSAlert, NSOpenPanel
@interface NSAlert (LexoraCheckAdditions)
@property(nullable, strong) NSView* accessoryView;
@end
@class UTType;
@interface NSSavePanel (LexoraCheckAdditions)
@property(copy) NSArray<UTType*>* allowedContentTypes LX_MACOS(11.0);
@end

NS_ASSUME_NONNULL_END

#undef LX_MACOS
