// Used only by scripts/macos-typecheck, through AppKit.h: menus, menu items
// and the menu delegate, from Apple's documentation of NSMenu, NSMenuItem
// and NSMenuDelegate.
#pragma once

NS_ASSUME_NONNULL_BEGIN

@protocol NSMenuDelegate;

@interface NSMenu : NSObject <NSCopying, NSCoding, NSUserInterfaceItemIdentification>
- (instancetype)initWithTitle:(NSString*)title NS_DESIGNATED_INITIALIZER;
- (instancetype)initWithCoder:(NSCoder*)coder NS_DESIGNATED_INITIALIZER;
@property(copy) NSString* title;
@property(nullable, readonly, assign) NSMenu* supermenu;
- (void)insertItem:(NSMenuItem*)newItem atIndex:(NSInteger)index;
- (void)addItem:(NSMenuItem*)newItem;
- (NSMenuItem*)addItemWithTitle:(NSString*)string action:(nullable SEL)selector keyEquivalent:(NSString*)charCode;
- (void)removeItem:(NSMenuItem*)item;
- (void)removeItemAtIndex:(NSInteger)index;
- (void)removeAllItems API_AVAILABLE(macos(10.6));
@property(copy) NSArray<NSMenuItem*>* itemArray;
@property(readonly) NSInteger numberOfItems;
- (nullable NSMenuItem*)itemWithTag:(NSInteger)tag;
- (nullable NSMenuItem*)itemAtIndex:(NSInteger)index;
- (NSInteger)indexOfItem:(NSMenuItem*)item;
- (BOOL)performKeyEquivalent:(NSEvent*)event;
- (void)performActionForItemAtIndex:(NSInteger)index;
@property BOOL autoenablesItems;
@property(nullable, weak) id<NSMenuDelegate> delegate;
@end

@protocol NSMenuDelegate <NSObject>
@optional
- (void)menuNeedsUpdate:(NSMenu*)menu;
- (void)menuWillOpen:(NSMenu*)menu;
- (void)menuDidClose:(NSMenu*)menu;
@end

@interface NSMenuItem : NSObject <NSCopying, NSCoding, NSUserInterfaceItemIdentification>
+ (NSMenuItem*)separatorItem;
- (instancetype)initWithTitle:(NSString*)string
                       action:(nullable SEL)selector
                keyEquivalent:(NSString*)charCode NS_DESIGNATED_INITIALIZER;
- (instancetype)initWithCoder:(NSCoder*)coder NS_DESIGNATED_INITIALIZER;
@property(nullable, assign) NSMenu* menu;
@property(readonly) BOOL hasSubmenu;
@property(nullable, strong) NSMenu* submenu;
@property(copy) NSString* title;
@property(readonly, getter=isSeparatorItem) BOOL separatorItem;
@property(copy) NSString* keyEquivalent;
@property NSEventModifierFlags keyEquivalentModifierMask;
@property(nullable, strong) NSImage* image;
@property(getter=isEnabled) BOOL enabled;
@property(getter=isHidden) BOOL hidden API_AVAILABLE(macos(10.5));
@property(getter=isAlternate) BOOL alternate;
@property BOOL allowsKeyEquivalentWhenHidden API_AVAILABLE(macos(10.13));
@property(nullable, weak) id target;
@property(nullable) SEL action;
@property NSInteger tag;
@property(nullable, strong) id representedObject;
@end

NS_ASSUME_NONNULL_END
