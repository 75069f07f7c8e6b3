// Faults the macOS link must refuse, one per marked line. The test
// (link_faults_test.py) compiles and links this file alone against the
// stubs and expects the link to fail with the undefined symbol each FAULT
// names in brackets (placed on that line where the linker can place it),
// and with no other undefined symbol: the lines that are not marked link.
// The declarations stand for a header with a misspelling: the compiler
// accepts them, only the link can tell.
#import <Cocoa/Cocoa.h>

#include <memory_resource>

extern "C" void NSBeepTwice(void);
@interface NSWindowControler : NSObject
@end

__attribute__((objc_subclassing_restricted))
@interface PlantedPanel : NSWindow
@end
@implementation PlantedPanel
@end

int main() {
    NSBeep();
    NSRectFill(NSMakeRect(0, 0, 1, 1));
    NSWindow* window = [PlantedPanel new];
    [window orderOut:nil];
    NSBeepTwice();  // FAULT[_NSBeepTwice]: a C function of AppKit that does not exist
    id controller = [NSWindowControler new];  // FAULT[_OBJC_CLASS_$_NSWindowControler]: a class name misspelled
    std::pmr::memory_resource* resource = std::pmr::get_default_resource();  // FAULT[__ZNSt3__13pmr20get_default_resourceEv]: libc++ newer than macOS 12 (std::pmr, 14.0), unmarked in its headers
    return controller && resource ? 0 : 1;
}
