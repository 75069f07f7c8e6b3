// Used only by scripts/macos-typecheck: Foundation (GNUstep's) and the
// AppKit declarations of AppKit/ beside this folder. On a Mac the SDK's own
// Cocoa.h is used.
#pragma once
#import <Foundation/Foundation.h>
#import <AppKit/AppKit.h>
