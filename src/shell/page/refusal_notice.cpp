#include "shell/page/refusal_notice.h"

#include <utility>

#include "base/url.h"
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
        notice.text = "No application is set up to open " + urlScheme(url) + ": links.";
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

void RefusalNotices::show(Refusal refusal, const std::string& url) {
    platform::Notice notice = refusalNotice(refusal, url);
    if (const platform::Notice* shown = this->shown(); shown && url_ == url && shown->text == notice.text) {
        notice_.restartTime(*this);
        return;
    }
    url_ = url;
    notice_.show(std::move(notice), NoticeShownFor, *this);
}

void RefusalNotices::noticeActionChosen(NoticeAction action) {
    const std::string url = std::exchange(url_, {});
    // What each button hands on is checked again on the address itself.
    switch (action) {
    case NoticeAction::OpenInBrowser:
    case NoticeAction::OpenHere:
        if (isWebAddressToHandOn(url))
            carryOut_({action, url});
        return;
    case NoticeAction::CopyAddress:
        if (const auto copied = copiedAddress(url))
            carryOut_({action, *copied});
        return;
    case NoticeAction::Print:
        carryOut_({action, {}});
        return;
    case NoticeAction::Reload:
    case NoticeAction::Wait:
        // Never offered by a refusal.
        return;
    }
}

void RefusalNotices::noticeGone() { url_.clear(); }

}  // namespace lexora::shell
