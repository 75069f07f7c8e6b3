// Used only by scripts/macos-typecheck. The one dispatch call the AppKit
// backend uses (the main queue, for the network path monitor), declared
// from Apple's documentation. On a Mac the SDK's own header is used.
#pragma once
#import <Foundation/Foundation.h>

@protocol OS_dispatch_queue <NSObject>
@end
typedef NSObject<OS_dispatch_queue>* dispatch_queue_t;

extern "C" dispatch_queue_t dispatch_get_main_queue(void);
