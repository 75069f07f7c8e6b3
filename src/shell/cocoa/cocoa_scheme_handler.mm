#include "shell/cocoa/cocoa_scheme_handler.h"

#include "shell/cocoa/cocoa_web_view.h"

@implementation LXSchemeHandler {
    std::string _scheme;
}

- (instancetype)initWithScheme:(std::string)scheme {
    self = [super init];
    if (self)
        _scheme = std::move(scheme);
    return self;
}

- (void)webView:(WKWebView*)webView startURLSchemeTask:(id<WKURLSchemeTask>)urlSchemeTask {
    if (_owner)
        _owner->startSchemeTask(_scheme, urlSchemeTask);
}

- (void)webView:(WKWebView*)webView stopURLSchemeTask:(id<WKURLSchemeTask>)urlSchemeTask {
    if (_owner)
        _owner->stopSchemeTask(urlSchemeTask);
}

@end
