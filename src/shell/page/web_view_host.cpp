#include "shell/page/web_view_host.h"

namespace lexora::shell {

WebViewHost::WebViewHost(EventLoopProxy proxy, PendingWebView pending)
    : pending_(std::move(pending)),
      recovery_(pending_.productName, pending_.windowOrigin),
      // The refusals' buttons are carried out by the UI part, made after them.
      notices_(notice_, [this](const NoticeCommand& command) { ui_.carryOut(command); }),
      responsiveness_(notice_, recovery_),
      launcher_(notices_, presses_),
      bridge_(proxy, pending_),
      shortcuts_(pending_.menuKeys, recovery_),
      navigation_(pending_, presses_, launcher_, notices_, recovery_, responsiveness_, bridge_, shortcuts_),
      ui_(pending_, recovery_, notice_, notices_, presses_, launcher_, navigation_),
      input_(std::move(proxy), pending_, presses_, launcher_, notices_, shortcuts_, recovery_, notice_,
             responsiveness_) {
    // The first load is under way from the moment the web view exists.
    if (pending_.configuration.urlToLoad)
        recovery_.didStartProvisional(*pending_.configuration.urlToLoad);
}

WebViewHost::~WebViewHost() {
    // Nothing reaches the native web view from here on.
    attachParts(nullptr);
}

void WebViewHost::attach(std::unique_ptr<platform::WebView> view) {
    view_ = std::move(view);
    attachParts(view_.get());
}

void WebViewHost::attachParts(platform::WebView* view) {
    recovery_.attach(view);
    notice_.attach(view);
    responsiveness_.attach(view);
    launcher_.attach(view);
    bridge_.attach(view);
    shortcuts_.attach(view);
    navigation_.attach(view);
    ui_.attach(view);
    input_.attach(view);
}

}  // namespace lexora::shell
