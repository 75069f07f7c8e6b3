#include "shell/page/refusal_notice.h"

#include <algorithm>

#include "shell/page/notice_address.h"

namespace lexora::shell {

using platform::NoticeAction;

namespace {

void offer(platform::Notice& notice, NoticeAction action, std::string_view label) {
    notice.buttons.push_back({action, std::string(label)});
}

}  // namespace

platform::Notice refusalNotice(Refusal refusal, std::string_view url) {
    platform::Notice notice;
    notice.address = shownAddress(url);
    const bool web = isWebAddressToHandOn(url);
    switch (refusal) {
    case Refusal::Download:
        notice.text = DownloadNoticeText;
        if (web)
            offer(notice, NoticeAction::OpenInBrowser, OpenInBrowserLabel);
        break;
    case Refusal::NewWindow:
        notice.text = NewWindowNoticeText;
        if (web) {
            offer(notice, NoticeAction::OpenHere, OpenHereLabel);
            offer(notice, NoticeAction::OpenInBrowser, OpenInBrowserLabel);
        }
        break;
    case Refusal::NoDesktopHandler:
        notice.text = "No application is set up to open " + addressScheme(url) + ": links.";
        if (copiedAddress(url))
            offer(notice, NoticeAction::CopyAddress, CopyAddressLabel);
        break;
    case Refusal::PagePrint:
        notice.text = PagePrintNoticeText;
        notice.address.clear();
        offer(notice, NoticeAction::Print, PrintLabel);
        break;
    }
    return notice;
}

void RefusalNotices::attach(platform::WebView* view) {
    view_ = view;
    if (view_ == nullptr)
        hideTimer_.cancel();
}

void RefusalNotices::show(Refusal refusal, const std::string& url) {
    if (view_ == nullptr)
        return;
    platform::Notice notice = refusalNotice(refusal, url);
    hideTimer_.start(view_, NoticeShownFor);
    if (shown_ && url_ == url && shown_->text == notice.text)
        return;
    notice.id = ++lastId_;
    shown_ = notice;
    url_ = url;
    view_->showNotice(notice);
}

std::optional<NoticeCommand> RefusalNotices::actionChosen(std::uint64_t noticeId, NoticeAction action) {
    if (!shown_ || shown_->id != noticeId)
        return std::nullopt;
    const bool offered = std::any_of(shown_->buttons.begin(), shown_->buttons.end(),
                                     [action](const platform::NoticeButton& button) { return button.action == action; });
    const std::string url = url_;
    hide();
    if (!offered)
        return std::nullopt;
    // What each button hands on is checked again on the address itself.
    switch (action) {
    case NoticeAction::OpenInBrowser:
    case NoticeAction::OpenHere:
        if (!isWebAddressToHandOn(url))
            return std::nullopt;
        return NoticeCommand{action, url};
    case NoticeAction::CopyAddress:
        if (const auto copied = copiedAddress(url))
            return NoticeCommand{action, *copied};
        return std::nullopt;
    case NoticeAction::Print:
        return NoticeCommand{action, {}};
    }
    return std::nullopt;
}

void RefusalNotices::closed(std::uint64_t noticeId) {
    if (shown_ && shown_->id == noticeId)
        hide();
}

void RefusalNotices::hide() {
    hideTimer_.cancel();
    if (!shown_)
        return;
    shown_.reset();
    url_.clear();
    if (view_ != nullptr)
        view_->hideNotice();
}

}  // namespace lexora::shell
