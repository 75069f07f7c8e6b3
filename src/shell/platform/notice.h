#pragma once
// The notice a backend shows with the page when the application refused
// what the user's click asked for (a download, a new window, a link no
// desktop application opens, the page's own print()): one sentence, the
// address it is about, its buttons and a close button.

#include <cstdint>
#include <string>
#include <vector>

namespace lexora::platform {

// What a button of the notice does; the core carries it out.
enum class NoticeAction {
    OpenInBrowser,  // the address goes to the desktop's default web browser
    OpenHere,       // the address loads in this window
    CopyAddress,    // the address goes to the clipboard
    Print,          // the application's own Print command
};

struct NoticeButton {
    NoticeAction action = NoticeAction::OpenInBrowser;
    std::string label;
    bool operator==(const NoticeButton&) const = default;
};

struct Notice {
    // Counts the notices of one web view: a button of an earlier notice
    // that the backend reports late is ignored.
    std::uint64_t id = 0;
    std::string text;
    // The address the notice is about, as the core shows it (a host, a mail
    // address; ASCII only), on a line of its own under the sentence; empty:
    // no such line.
    std::string address;
    std::vector<NoticeButton> buttons;
    bool operator==(const Notice&) const = default;
};

}  // namespace lexora::platform
