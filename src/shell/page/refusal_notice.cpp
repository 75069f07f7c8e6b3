#include "shell/page/refusal_notice.h"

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

void RefusalNotices::attach(platform::WebView* view) {
    view_ = view;
    if (view_ == nullptr)
        hideTimer_.cancel();
}

void RefusalNotices::refused(Refusal refusal, const std::string& url, Gesture gesture) {
    if (gesture != Gesture::User || view_ == nullptr)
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

void RefusalNotices::actionChosen(std::uint64_t noticeId, NoticeAction action) {
    if (!shown_ || shown_->id != noticeId || view_ == nullptr)
        return;
    bool offered = false;
    for (const auto& button : shown_->buttons)
        offered = offered || button.action == action;
    const std::string url = url_;
    hide();
    // Only what the notice offered, and only for a web address.
    if (!offered || !isWebAddress(url))
        return;
    switch (action) {
    case NoticeAction::OpenInBrowser:
        view_->openInBrowser(url);
        return;
    case NoticeAction::OpenHere:
        view_->loadUrl(url);
        return;
    }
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
