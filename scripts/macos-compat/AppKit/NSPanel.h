// Used only by scripts/macos-typecheck, through AppKit.h: panels, alerts,
// the save and open panels (with the panel results and the file-type list
// Apple deprecated), printing, from Apple's documentation of NSPanel,
// NSAlert, NSSavePanel, NSOpenPanel, NSPrintInfo and NSPrintOperation.
#pragma once

NS_ASSUME_NONNULL_BEGIN

@interface NSPanel : NSWindow
@end

typedef NS_ENUM(NSUInteger, NSAlertStyle) {
    NSAlertStyleWarning = 0,
    NSAlertStyleInformational = 1,
    NSAlertStyleCritical = 2,
};

static const NSModalResponse NSAlertFirstButtonReturn = 1000;
static const NSModalResponse NSAlertSecondButtonReturn = 1001;
static const NSModalResponse NSAlertThirdButtonReturn = 1002;

@interface NSAlert : NSObject
@property(copy) NSString* messageText;
@property(copy) NSString* informativeText;
@property NSAlertStyle alertStyle;
- (NSButton*)addButtonWithTitle:(NSString*)title;
@property(readonly, copy) NSArray<NSButton*>* buttons;
@property(nullable, strong) NSView* accessoryView;
@property(readonly, strong) NSWindow* window;
- (NSModalResponse)runModal;
- (void)beginSheetModalForWindow:(NSWindow*)sheetWindow
               completionHandler:(void (^_Nullable)(NSModalResponse returnCode))handler API_AVAILABLE(macos(10.9));
@end

static const NSModalResponse NSFileHandlingPanelCancelButton
    API_DEPRECATED_WITH_REPLACEMENT("NSModalResponseCancel", macos(10.0, 10.13)) = NSModalResponseCancel;
static const NSModalResponse NSFileHandlingPanelOKButton
    API_DEPRECATED_WITH_REPLACEMENT("NSModalResponseOK", macos(10.0, 10.13)) = NSModalResponseOK;

@class UTType;

@interface NSSavePanel : NSPanel
+ (NSSavePanel*)savePanel;
@property(nullable, readonly, copy) NSURL* URL;
@property(nullable, copy) NSURL* directoryURL API_AVAILABLE(macos(10.6));
@property(copy) NSArray<UTType*>* allowedContentTypes API_AVAILABLE(macos(11.0));
@property(nullable, copy) NSArray<NSString*>* allowedFileTypes
    API_DEPRECATED("Use -allowedContentTypes instead", macos(10.3, 12.0));
@property BOOL allowsOtherFileTypes;
@property BOOL canCreateDirectories;
@property(null_resettable, copy) NSString* prompt;
@property(null_resettable, copy) NSString* message;
- (NSModalResponse)runModal;
- (void)beginSheetModalForWindow:(NSWindow*)window
               completionHandler:(void (^)(NSModalResponse result))handler API_AVAILABLE(macos(10.6));
- (void)beginWithCompletionHandler:(void (^)(NSModalResponse result))handler API_AVAILABLE(macos(10.6));
- (void)ok:(nullable id)sender;
- (void)cancel:(nullable id)sender;
@end

@interface NSOpenPanel : NSSavePanel
+ (NSOpenPanel*)openPanel;
@property(readonly, copy) NSArray<NSURL*>* URLs;
@property BOOL resolvesAliases;
@property BOOL canChooseDirectories;
@property BOOL allowsMultipleSelection;
@property BOOL canChooseFiles;
@end

@interface NSPrintInfo : NSObject <NSCopying, NSCoding>
@property(class, strong) NSPrintInfo* sharedPrintInfo;
@end

@interface NSPrintOperation : NSObject
+ (NSPrintOperation*)printOperationWithView:(NSView*)view printInfo:(NSPrintInfo*)printInfo;
@property(nullable, readonly, strong) NSView* view;
@property BOOL showsPrintPanel;
@property BOOL showsProgressPanel;
- (BOOL)runOperation;
- (void)runOperationModalForWindow:(NSWindow*)docWindow
                          delegate:(nullable id)delegate
                    didRunSelector:(nullable SEL)didRunSelector
                       contextInfo:(nullable void*)contextInfo;
@end

NS_ASSUME_NONNULL_END
