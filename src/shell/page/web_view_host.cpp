#include "shell/page/web_view_host.h"

namespace lexora::shell {

WebViewHost::WebViewHost(EventLoopProxy proxy, PendingWebView pending)
    : pending_(std::move(pending)),
      recovery_(pending_.productName, pending_.windowOrigin),
      launcher_(notices_, presses_),
      bridge_(proxy, pending_),
      shortcuts_(pending_.menuKeys, recovery_),
      navigation_(pending_, presses_, launcher_, notices_, recovery_, bridge_, shortcuts_),
      ui_(pending_, recovery_, notices_, presses_, launcher_, navigation_),
      input_(std::move(proxy), pending_, presses_, launcher_, notices_, shortcuts_, recovery_) {
    // The first load is under way from the moment the web view exists.
    if (pending_.configuration.urlToLoad)
        recovery_.didStartProvisional(*pending_.configuration.urlToLoad);
}

WebViewHost::~WebViewHost() {
    // Nothing reaches the native web view from here on.
    recovery_.attach(nullptr);
    notices_.attach(nullptr);
    launcher_.attach(nullptr);
    bridge_.attach(nullptr);
    shortcuts_.attach(nullptr);
    navigation_.attach(nullptr);
    ui_.attach(nullptr);
    input_.attach(nullptr);
}

void WebViewHost::attach(std::unique_ptr<platform::WebView> view) {
    view_ = std::move(view);
    recovery_.attach(view_.get());
    notices_.attach(view_.get());
    launcher_.attach(view_.get());
    bridge_.attach(view_.get());
    shortcuts_.attach(view_.get());
    navigation_.attach(view_.get());
    ui_.attach(view_.get());
    input_.attach(view_.get());
}

}  // namespace lexora::shell
