// Used only by scripts/macos-typecheck, in place of GNUstep's AppKit (whose
// headers the check never reads). Declares, from Apple's documentation, the
// part of AppKit the backend uses as the macOS SDK declares it:
// - nullability (every header is an assume-nonnull region; what may be nil
//   is marked nullable), so that nil passed where AppKit wants an object is
//   an error (-Wnonnull);
// - the delegate protocols with their @optional methods and the weak
//   delegate properties that take them, so that a delegate method of the
//   wrong signature and a delegate released at once are errors;
// - availability and deprecation (API_AVAILABLE, API_DEPRECATED), so that a
//   call newer than the deployment target without @available, and a
//   constant or method Apple marks deprecated, are errors;
// - every enumeration and option set as the SDK types it: NS_ENUM types (an
//   integer in their place is an error in C++), NS_OPTIONS integers, and the
//   typed constants (NSModalResponse, NSWindowLevel, string keys).
// A name the backend uses that is not declared here fails the check: the
// list is complete for the backend by construction. On a Mac none of this
// is read.
#pragma once
#import <Foundation/Foundation.h>
#include <os/availability.h>

#ifdef __cplusplus
#define APPKIT_EXTERN extern "C"
#else
#define APPKIT_EXTERN extern
#endif

@class NSApplication, NSButton, NSColor, NSEvent, NSGraphicsContext, NSImage, NSMenu, NSMenuItem, NSPasteboard,
    NSScreen, NSText, NSTextView, NSView, NSWindow;

#import <AppKit/NSEvent.h>
#import <AppKit/NSView.h>
#import <AppKit/NSWindow.h>
#import <AppKit/NSApplication.h>
#import <AppKit/NSMenu.h>
#import <AppKit/NSControl.h>
#import <AppKit/NSPanel.h>
#import <AppKit/NSGraphics.h>
