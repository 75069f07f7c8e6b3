// Used only by scripts/macos-typecheck. The one dispatch call the AppKit
// backend uses (the main queue, for the network path monitor), declared
// from Apple's documentation and libdispatch's public header: the main
// queue is the exported object _dispatch_main_q, and dispatch_get_main_queue
// an inline function that returns it. On a Mac the SDK's own header is used.
#pragma once
#import <Foundation/Foundation.h>

@protocol OS_dispatch_queue <NSObject>
@end
typedef NSObject<OS_dispatch_queue>* dispatch_queue_t;

extern "C" struct dispatch_queue_s _dispatch_main_q;
static inline __attribute__((always_inline)) dispatch_queue_t dispatch_get_main_queue(void) {
    return (__bridge dispatch_queue_t)(void*)&_dispatch_main_q;
}
