// Used only by scripts/macos-typecheck, included before every Objective-C++
// file it checks: GNUstep's Foundation, then what Apple's Foundation has
// and GNUstep's lacks for the backend (the SDK's availability macros, the
// browsing activity, a response's header fields, the user's folders), and
// Apple's nil, YES and NO, declared from Apple's documentation. AppKit is
// not read here: a file sees it only by importing it (AppKit/ beside this
// file), as on a Mac. On a Mac none of this is read.
#pragma once
#include <os/availability.h>
#import <Foundation/Foundation.h>

// Apple's nil is a null pointer constant that converts to any object
// pointer, as `error:nil` needs under ARC; GNUstep's is (id)0. Apple's YES
// and NO are the literals that @YES and @NO box.
#undef nil
#define nil nullptr
#undef YES
#define YES __objc_yes
#undef NO
#define NO __objc_no

NS_ASSUME_NONNULL_BEGIN

// NSUserActivity
@protocol NSUserActivityRestoring <NSObject>
- (void)restoreUserActivityState:(NSUserActivity*)userActivity;
@end
FOUNDATION_EXPORT NSString* const NSUserActivityTypeBrowsingWeb;
@interface NSUserActivity (LexoraCheckAdditions)
@property(readonly, copy) NSString* activityType;
@property(nullable, copy) NSURL* webpageURL;
@end

// NSHTTPURLResponse
@interface NSHTTPURLResponse (LexoraCheckAdditions)
- (nullable NSString*)valueForHTTPHeaderField:(NSString*)field API_AVAILABLE(macos(10.15));
@end

// NSFileManager
@interface NSFileManager (LexoraCheckAdditions)
- (NSArray<NSURL*>*)URLsForDirectory:(NSSearchPathDirectory)directory inDomains:(NSSearchPathDomainMask)domainMask;
@end

NS_ASSUME_NONNULL_END
