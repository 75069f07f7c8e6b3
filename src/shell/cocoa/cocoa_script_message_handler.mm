#include "shell/cocoa/cocoa_script_message_handler.h"

#include "shell/cocoa/cocoa_strings.h"

@implementation LXScriptMessageHandler {
    lexora::platform::WebViewDelegate* _delegate;
}

- (instancetype)initWithDelegate:(lexora::platform::WebViewDelegate*)delegate {
    self = [super init];
    if (self)
        _delegate = delegate;
    return self;
}

- (void)detach {
    _delegate = nullptr;
}

- (void)userContentController:(WKUserContentController*)userContentController
      didReceiveScriptMessage:(WKScriptMessage*)message {
    if (!_delegate)
        return;
    std::optional<std::string> body;
    if ([message.body isKindOfClass:NSString.class])
        body = lexora::cocoa::toStdString(static_cast<NSString*>(message.body));
    // The URL and the kind of the frame that posted it, as the engine reports them.
    _delegate->didReceiveScriptMessage(lexora::cocoa::toStdString(message.name), body,
                                       lexora::cocoa::absoluteString(message.frameInfo.request.URL),
                                       message.frameInfo.mainFrame ? lexora::platform::MessageFrame::Main
                                                                   : lexora::platform::MessageFrame::Other);
}

@end
