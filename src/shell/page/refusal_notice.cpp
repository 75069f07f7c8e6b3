#include "shell/page/refusal_notice.h"

#include <utility>

namespace lexora::shell {

using platform::NoticeAction;

bool isWebAddress(std::string_view url) {
    auto startsWithNoCase = [url](std::string_view prefix) {
        if (url.size() < prefix.size())
            return false;
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            char c = url[i];
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
            if (c != prefix[i])
                return false;
        }
        return true;
    };
    return startsWithNoCase("https://") || startsWithNoCase("http://");
}

platform::Notice refusalNotice(Refusal refusal, std::string_view url) {
    platform::Notice notice;
    const bool web = isWebAddress(url);
    switch (refusal) {
    case Refusal::Download:
        notice.text = DownloadNoticeText;
        if (web)
            notice.buttons.push_back({NoticeAction::OpenInBrowser, std::string(OpenInBrowserLabel)});
        break;
    case Refusal::NewWindow:
        notice.text = NewWindowNoticeText;
        if (web) {
            notice.buttons.push_back({NoticeAction::OpenHere, std::string(OpenHereLabel)});
            notice.buttons.push_back({NoticeAction::OpenInBrowser, std::string(OpenInBrowserLabel)});
        }
        break;
    case Refusal::NoDesktopHandler: {
        const std::size_t colon = url.find(':');
        std::string scheme(colon == std::string_view::npos ? url : url.substr(0, colon));
        for (char& c : scheme) {
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        }
        notice.text = "No application is set up to open " + scheme + ": links.";
        break;
    }
    }
    return notice;
}

void RefusalNotices::refused(Refusal refusal, const std::string& url, Gesture gesture) {
    if (gesture != Gesture::User || view_ == nullptr)
        return;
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
    // Only for a web address.
    if (view_ == nullptr || !isWebAddress(url))
        return;
    switch (action) {
    case NoticeAction::OpenInBrowser:
        view_->openInBrowser(url);
        return;
    case NoticeAction::OpenHere:
        view_->loadUrl(url);
        return;
    case NoticeAction::Reload:
    case NoticeAction::Wait:
        // Never offered by a refusal.
        return;
    }
}

void RefusalNotices::noticeGone() { url_.clear(); }

}  // namespace lexora::shell
