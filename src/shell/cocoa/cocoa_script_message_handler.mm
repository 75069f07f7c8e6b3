#include "shell/cocoa/cocoa_script_message_handler.h"

#include "base/request_limits.h"
#include "shell/cocoa/cocoa_strings.h"

@implementation LXScriptMessageHandler {
    lexora::platform::SchemeClient* _client;
}

- (instancetype)initWithClient:(lexora::platform::SchemeClient*)client {
    self = [super init];
    if (self)
        _client = client;
    return self;
}

- (void)detach {
    _client = nullptr;
}

- (void)userContentController:(WKUserContentController*)userContentController
      didReceiveScriptMessage:(WKScriptMessage*)message {
    if (!_client)
        return;
    // The URL and the kind of the frame that posted it, as the engine reports them.
    const std::string name = lexora::cocoa::toStdString(message.name);
    const std::string frameUrl = lexora::cocoa::absoluteString(message.frameInfo.request.URL);
    const auto frame =
        message.frameInfo.mainFrame ? lexora::platform::MessageFrame::Main : lexora::platform::MessageFrame::Other;
    std::optional<std::string> body;
    if ([message.body isKindOfClass:NSString.class]) {
        // The length (UTF-16 units, each at least a byte of UTF-8) first: a
        // string longer than the limit is never copied.
        auto* text = static_cast<NSString*>(message.body);
        if (text.length > lexora::kMaxRequestBodyBytes) {
            _client->didReceiveOversizedScriptMessage(name, frameUrl, frame);
            return;
        }
        body = lexora::cocoa::toStdString(text);
    }
    _client->didReceiveScriptMessage(name, body, frameUrl, frame);
}

@end
