// Used only by scripts/macos-typecheck, through AppKit.h: drawing, colours,
// images (with the bitmap format names Apple deprecated in macOS 10.14) and
// the pasteboard, from Apple's documentation of NSGraphics, NSColor,
// NSImage, NSBitmapImageRep, NSGraphicsContext and NSPasteboard.
#pragma once

NS_ASSUME_NONNULL_BEGIN

typedef NS_ENUM(NSUInteger, NSCompositingOperation) {
    NSCompositingOperationClear = 0,
    NSCompositingOperationCopy = 1,
    NSCompositingOperationSourceOver = 2,
    NSCompositingOperationSourceIn = 3,
    NSCompositingOperationSourceOut = 4,
    NSCompositingOperationSourceAtop = 5,
    NSCompositingOperationDestinationOver = 6,
    NSCompositingOperationDestinationIn = 7,
    NSCompositingOperationDestinationOut = 8,
    NSCompositingOperationDestinationAtop = 9,
    NSCompositingOperationXOR = 10,
};

APPKIT_EXTERN void NSBeep(void);
APPKIT_EXTERN void NSRectFill(NSRect rect);
APPKIT_EXTERN void NSRectFillUsingOperation(NSRect rect, NSCompositingOperation op);
APPKIT_EXTERN void NSFrameRect(NSRect rect);

typedef NSString* NSColorSpaceName;
APPKIT_EXTERN NSColorSpaceName const NSCalibratedWhiteColorSpace;
APPKIT_EXTERN NSColorSpaceName const NSCalibratedRGBColorSpace;
APPKIT_EXTERN NSColorSpaceName const NSDeviceWhiteColorSpace;
APPKIT_EXTERN NSColorSpaceName const NSDeviceRGBColorSpace;
APPKIT_EXTERN NSColorSpaceName const NSDeviceCMYKColorSpace;

@interface NSGraphicsContext : NSObject
@property(class, nullable, strong) NSGraphicsContext* currentContext;
@end

@interface NSColor : NSObject <NSCopying, NSSecureCoding>
+ (NSColor*)colorWithSRGBRed:(CGFloat)red green:(CGFloat)green blue:(CGFloat)blue alpha:(CGFloat)alpha
    API_AVAILABLE(macos(10.7));
+ (NSColor*)colorWithWhite:(CGFloat)white alpha:(CGFloat)alpha API_AVAILABLE(macos(10.9));
@property(class, strong, readonly) NSColor* windowBackgroundColor;
@property(class, strong, readonly) NSColor* controlBackgroundColor;
@property(class, strong, readonly) NSColor* textColor;
@property(class, strong, readonly) NSColor* labelColor API_AVAILABLE(macos(10.10));
@property(class, strong, readonly) NSColor* separatorColor API_AVAILABLE(macos(10.14));
@property(class, strong, readonly) NSColor* clearColor;
@property(class, strong, readonly) NSColor* blackColor;
@property(class, strong, readonly) NSColor* whiteColor;
- (void)set;
- (void)setFill;
- (void)setStroke;
@end

@interface NSImageRep : NSObject <NSCopying, NSCoding>
@property NSSize size;
@end

typedef NS_OPTIONS(NSUInteger, NSBitmapFormat) {
    NSBitmapFormatAlphaFirst = 1 << 0,
    NSBitmapFormatAlphaNonpremultiplied = 1 << 1,
    NSBitmapFormatFloatingPointSamples = 1 << 2,
    NSBitmapFormatSixteenBitLittleEndian API_AVAILABLE(macos(10.10)) = 1 << 8,
    NSBitmapFormatThirtyTwoBitLittleEndian API_AVAILABLE(macos(10.10)) = 1 << 9,
    NSBitmapFormatSixteenBitBigEndian API_AVAILABLE(macos(10.10)) = 1 << 10,
    NSBitmapFormatThirtyTwoBitBigEndian API_AVAILABLE(macos(10.10)) = 1 << 11,
};
static const NSBitmapFormat NSAlphaFirstBitmapFormat
    API_DEPRECATED_WITH_REPLACEMENT("NSBitmapFormatAlphaFirst", macos(10.0, 10.14)) = NSBitmapFormatAlphaFirst;
static const NSBitmapFormat NSAlphaNonpremultipliedBitmapFormat
    API_DEPRECATED_WITH_REPLACEMENT("NSBitmapFormatAlphaNonpremultiplied", macos(10.0, 10.14)) =
        NSBitmapFormatAlphaNonpremultiplied;

@interface NSBitmapImageRep : NSImageRep <NSSecureCoding>
- (nullable instancetype)initWithBitmapDataPlanes:(unsigned char* _Nullable* _Nullable)planes
                                       pixelsWide:(NSInteger)width
                                       pixelsHigh:(NSInteger)height
                                    bitsPerSample:(NSInteger)bps
                                  samplesPerPixel:(NSInteger)spp
                                         hasAlpha:(BOOL)alpha
                                         isPlanar:(BOOL)isPlanar
                                   colorSpaceName:(NSColorSpaceName)colorSpaceName
                                     bitmapFormat:(NSBitmapFormat)bitmapFormat
                                      bytesPerRow:(NSInteger)rBytes
                                     bitsPerPixel:(NSInteger)pBits;
@property(nullable, readonly) unsigned char* bitmapData;
@end

@interface NSImage : NSObject <NSCopying, NSSecureCoding>
- (instancetype)initWithSize:(NSSize)size NS_DESIGNATED_INITIALIZER;
- (nullable instancetype)initWithData:(NSData*)data;
- (nullable instancetype)initWithContentsOfURL:(NSURL*)url;
- (void)addRepresentation:(NSImageRep*)imageRep;
@property NSSize size;
@end

APPKIT_EXTERN NSPasteboardType const NSPasteboardTypeString API_AVAILABLE(macos(10.6));
APPKIT_EXTERN NSPasteboardType const NSPasteboardTypeURL API_AVAILABLE(macos(10.13));
APPKIT_EXTERN NSPasteboardType const NSPasteboardTypeFileURL API_AVAILABLE(macos(10.13));
typedef NSString* NSPasteboardReadingOptionKey;
APPKIT_EXTERN NSPasteboardReadingOptionKey const NSPasteboardURLReadingFileURLsOnlyKey API_AVAILABLE(macos(10.6));

@interface NSPasteboard : NSObject
@property(class, readonly, strong) NSPasteboard* generalPasteboard;
- (NSInteger)clearContents API_AVAILABLE(macos(10.6));
- (BOOL)setString:(NSString*)string forType:(NSPasteboardType)dataType;
- (nullable NSString*)stringForType:(NSPasteboardType)dataType;
- (nullable NSArray*)readObjectsForClasses:(NSArray<Class>*)classArray
                                   options:(nullable NSDictionary<NSPasteboardReadingOptionKey, id>*)options
    API_AVAILABLE(macos(10.6));
@end

NS_ASSUME_NONNULL_END
