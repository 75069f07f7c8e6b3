#include "shell/cocoa/cocoa_download_delegate.h"

namespace {

// "report.pdf", "report 2.pdf", "report 3.pdf", ... in folder: the first
// that does not exist; nil when none of the first hundred is free.
NSURL* freeDestination(NSURL* folder, NSString* suggested) {
    NSString* name = suggested.lastPathComponent;
    // No name, or a hidden file's: a visible one.
    if (name.length == 0 || [name isEqualToString:@"/"])
        name = @"download";
    else if ([name hasPrefix:@"."])
        name = [@"download" stringByAppendingString:name];
    NSString* stem = name.stringByDeletingPathExtension;
    NSString* extension = name.pathExtension;
    NSFileManager* files = NSFileManager.defaultManager;
    for (int number = 1; number <= 100; ++number) {
        NSString* candidate = number == 1 ? name : [NSString stringWithFormat:@"%@ %d", stem, number];
        if (number > 1 && extension.length)
            candidate = [candidate stringByAppendingPathExtension:extension];
        NSURL* url = [folder URLByAppendingPathComponent:candidate];
        if (![files fileExistsAtPath:url.path])
            return url;
    }
    return nil;
}

}  // namespace

@implementation LXDownloadDelegate

- (void)download:(WKDownload*)download
    decideDestinationUsingResponse:(NSURLResponse*)response
                 suggestedFilename:(NSString*)suggestedFilename
                 completionHandler:(void (^)(NSURL* _Nullable destination))completionHandler {
    NSURL* folder = [NSFileManager.defaultManager URLsForDirectory:NSDownloadsDirectory
                                                         inDomains:NSUserDomainMask].firstObject;
    // nil cancels the download: no folder, or no free name in it.
    completionHandler(folder ? freeDestination(folder, suggestedFilename) : nil);
}

- (void)download:(WKDownload*)download didFailWithError:(NSError*)error resumeData:(NSData*)resumeData {
    NSLog(@"download failed: %@", error.localizedDescription);
}

@end
