#include "shell/cocoa/cocoa_next_turn.h"

#import <CoreFoundation/CoreFoundation.h>

namespace lexora::cocoa {

void releaseOnNextTurn(std::initializer_list<id> objects) {
    NSMutableArray* retired = [NSMutableArray arrayWithCapacity:objects.size()];
    for (id object : objects) {
        if (object)
            [retired addObject:object];
    }
    if (retired.count == 0)
        return;
    // The block holds the array; both go once the block has run.
    CFRunLoopPerformBlock(CFRunLoopGetMain(), kCFRunLoopCommonModes, ^{
      [retired removeAllObjects];
    });
    CFRunLoopWakeUp(CFRunLoopGetMain());
}

void performInDefaultMode(void (^block)(void)) {
    CFRunLoopPerformBlock(CFRunLoopGetMain(), kCFRunLoopDefaultMode, block);
    CFRunLoopWakeUp(CFRunLoopGetMain());
}

}  // namespace lexora::cocoa
