#pragma once
// The notice a backend shows over the bottom edge of the page: one sentence
// of the application's own (a refusal of what the user's click asked for: a
// download, a new window, a link no desktop application opens, the page's
// own print(); a page that stopped answering), the address it is about, its
// buttons and a close button. It behaves as a control of the window: its
// buttons are reached with F6 and taken in the order shown, a screen reader
// announces it, and the core keeps it shown while the user is at it.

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
    Reload,         // the page again (a page that stopped answering is ended first)
    Wait,           // the page is left to finish what it is doing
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
    // In the order shown, left to right; the close button ("Close notice")
    // comes after them.
    std::vector<NoticeButton> buttons;
    bool operator==(const Notice&) const = default;
};

// Whether the user is at the notice: the keyboard focus is on one of its
// buttons, or the pointer is over it.
enum class Presence { Inside, Outside };

}  // namespace lexora::platform
