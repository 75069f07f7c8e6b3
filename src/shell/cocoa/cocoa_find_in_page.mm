// Find in page: the find bar over the page and the engine's search. The
// engine tells whether there is a match, not how many.

#include "shell/cocoa/cocoa_web_view.h"

#include "base/main_thread.h"
#include "shell/cocoa/cocoa_content_view.h"
#include "shell/cocoa/cocoa_engine_view.h"
#include "shell/cocoa/cocoa_find_bar.h"
#include "shell/cocoa/cocoa_strings.h"
#include "shell/cocoa/cocoa_window.h"

namespace lexora::cocoa {

void CocoaWebView::showFindBar(const platform::FindOptions& options) {
    LEXORA_ASSERT_MAIN_THREAD();
    findOptions_ = options;
    if (!findBar_) {
        LXContentView* container = window_->contentView();
        findBar_ = [[LXFindBar alloc] initWithFrame:topBarFrame(container, 30)];
        // The bar's blocks are cleared when this object goes.
        CocoaWebView* owner = this;
        findBar_.onSearch = ^(NSString* text, BOOL backwards, BOOL again) {
          if (again) {
              owner->ui_.performPageCommand(backwards ? platform::PageCommand::FindPrevious
                                                      : platform::PageCommand::FindNext);
          } else {
              owner->reportFindBar();
              owner->search(text, platform::FindDirection::Forward, owner->findOptions_);
          }
        };
        findBar_.onClose = ^{
          owner->hideFindBar();
        };
        [container addSubview:findBar_ positioned:NSWindowAbove relativeTo:view_];
    }
    findBar_.hidden = NO;
    [findBar_ focusAndSelect];
    reportFindBar();
}

void CocoaWebView::hideFindBar() {
    findBar_.hidden = YES;
    [findBar_ setMatchText:@""];
    reportFindBar();
    focus();
}

void CocoaWebView::reportFindBar() {
    ui_.findBarDidChange({findBar_ && !findBar_.hidden, findBar_ && findBar_.text.length > 0});
}

void CocoaWebView::findAgain(platform::FindDirection direction, const platform::FindOptions& options) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (!findBar_)
        return;
    findOptions_ = options;
    search(findBar_.text, direction, options);
}

// WebKit's interface tells whether there is a match, not how many: the bar
// shows the core's text for none, and nothing while there are matches.
void CocoaWebView::search(NSString* text, platform::FindDirection direction, const platform::FindOptions& options) {
    if (text.length == 0) {
        [findBar_ setMatchText:@""];
        return;
    }
    WKFindConfiguration* configuration = [WKFindConfiguration new];
    configuration.backwards = direction == platform::FindDirection::Backward;
    configuration.caseSensitive = !options.caseInsensitive;
    configuration.wraps = options.wrapAround;
    LXFindBar* bar = findBar_;
    platform::UiClient* ui = &ui_;
    [view_ findString:text
        withConfiguration:configuration
        completionHandler:^(WKFindResult* result) {
          // The web view may be gone by now; the bar is held by the block.
          if (bar.superview)
              [bar setMatchText:result.matchFound ? @"" : toNSString(ui->findMatchCountText(0))];
        }];
}

}  // namespace lexora::cocoa
