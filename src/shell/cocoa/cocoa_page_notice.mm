// The web view's notice over the top of the page (LXNoticeBar), Back and
// Forward, and the menu's page items as the core enables them.

#include "base/main_thread.h"
#include "shell/cocoa/cocoa_content_view.h"
#include "shell/cocoa/cocoa_engine_view.h"
#include "shell/cocoa/cocoa_notice_bar.h"
#include "shell/cocoa/cocoa_strings.h"
#include "shell/cocoa/cocoa_web_view.h"
#include "shell/cocoa/cocoa_window.h"

namespace lexora::cocoa {

void CocoaWebView::showNotice(const platform::Notice& notice) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (!window_)
        return;
    notice_ = notice;
    if (!noticeBar_) {
        LXContentView* container = window_->contentView();
        noticeBar_ = [[LXNoticeBar alloc] initWithFrame:topBarFrame(container, 34)];
        // The bar's blocks are cleared when this object goes.
        CocoaWebView* owner = this;
        noticeBar_.onButton = ^(NSInteger index) {
          const auto& buttons = owner->notice_.buttons;
          if (index >= 0 && static_cast<std::size_t>(index) < buttons.size())
              owner->ui_.noticeActionChosen(owner->notice_.id, buttons[static_cast<std::size_t>(index)].action);
        };
        noticeBar_.onClose = ^{
          owner->ui_.noticeClosed(owner->notice_.id);
        };
        [container addSubview:noticeBar_ positioned:NSWindowAbove relativeTo:nil];
    }
    NSMutableArray<NSString*>* titles = [NSMutableArray array];
    for (const auto& button : notice.buttons)
        [titles addObject:toNSString(button.label)];
    // Not made first responder: the page keeps the focus.
    [noticeBar_ showText:toNSString(notice.text) address:toNSString(notice.address) buttons:titles];
}

void CocoaWebView::hideNotice() {
    LEXORA_ASSERT_MAIN_THREAD();
    if (!noticeBar_)
        return;
    NSResponder* responder = noticeBar_.window.firstResponder;
    const bool hadFocus = [responder isKindOfClass:[NSView class]] &&
                          [static_cast<NSView*>(responder) isDescendantOf:noticeBar_];
    noticeBar_.hidden = YES;
    if (hadFocus)
        focus();
}

void CocoaWebView::goBack() {
    LEXORA_ASSERT_MAIN_THREAD();
    [view_ goBack];
}

void CocoaWebView::goForward() {
    LEXORA_ASSERT_MAIN_THREAD();
    [view_ goForward];
}

void CocoaWebView::reportBackForward() { navigation_.backForwardListChanged(view_.canGoBack, view_.canGoForward); }

void CocoaWebView::setMenuActionEnabled(platform::MenuAction action, bool enabled) {
    LEXORA_ASSERT_MAIN_THREAD();
    // The menu does not enable its items by itself: every item that sends
    // that page command follows the core.
    NSMutableArray<NSMenu*>* menus = [NSMutableArray array];
    if (NSApp.mainMenu)
        [menus addObject:NSApp.mainMenu];
    for (NSUInteger next = 0; next < menus.count; ++next) {
        for (NSMenuItem* item in menus[next].itemArray) {
            if (item.submenu)
                [menus addObject:item.submenu];
            if (item.action == @selector(performPageCommand:) && item.tag == static_cast<NSInteger>(action))
                item.enabled = enabled;
        }
    }
}

}  // namespace lexora::cocoa
