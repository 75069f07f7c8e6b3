#pragma once
// WKDownloadDelegate for a download the core allowed: the engine asks it
// where to write the file. Objective-C++ only.

#import <WebKit/WebKit.h>

// Writes each download into the user's Downloads folder under the name the
// page suggested (its last path component), numbered when that file exists;
// WebKit writes only into a file that does not exist yet.
__attribute__((objc_subclassing_restricted))
@interface LXDownloadDelegate : NSObject <WKDownloadDelegate>
@end
