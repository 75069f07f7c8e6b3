// Used only by scripts/macos-typecheck, included before every Objective-C++
// file it checks: GNUstep's AppKit and Foundation, then what they lack.
#pragma once
#import <Cocoa/Cocoa.h>

// Apple's nil is a null pointer constant that converts to any object
// pointer, as `error:nil` needs under ARC; GNUstep's is (id)0.
#undef nil
#define nil nullptr
