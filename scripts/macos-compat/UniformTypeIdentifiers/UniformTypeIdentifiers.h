// Used only by scripts/macos-typecheck. The one UTType call the AppKit
// backend uses (a content type from a MIME type), declared from Apple's
// documentation. On a Mac the SDK's own header is used.
#pragma once
#import <Foundation/Foundation.h>

NS_ASSUME_NONNULL_BEGIN

__attribute__((availability(macos, introduced = 11.0)))
@interface UTType : NSObject <NSCopying, NSSecureCoding>
+ (nullable UTType*)typeWithMIMEType:(NSString*)mimeType;
@property(readonly) NSString* identifier;
@end

NS_ASSUME_NONNULL_END
