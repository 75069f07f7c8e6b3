#pragma once
// The key presses of one web view: each matched to the menu once
// (MenuKeys) and routed by its class (shortcut_routing.h): acted on at once,
// left to the page, or left to the page while the core holds it until the
// page's process answers or the answer time runs out. A press the page gives
// back goes on to the menu as the choice it was matched to.

#include <deque>
#include <map>
#include <optional>

#include "shell/menu/menu_keys.h"
#include "shell/page/page_recovery.h"
#include "shell/page/page_timer.h"
#include "shell/platform/key_press.h"
#include "shell/platform/web_view.h"

namespace lexora::shell {

class ShortcutRouter {
public:
    // The name of the timer that runs while a press is held.
    static constexpr const char* AnswerTimer = "shortcut answer";

    // `keys` (null: no menu, no shortcut) and `recovery` outlive the router.
    ShortcutRouter(const MenuKeys* keys, PageRecovery& recovery);
    ShortcutRouter(const ShortcutRouter&) = delete;
    ShortcutRouter& operator=(const ShortcutRouter&) = delete;

    // The native web view; null once it is gone (nothing is held then).
    void attach(platform::WebView* view);

    // As InputClient::keyPressed, keyLeftUnhandled and heldKeyAnswered.
    platform::KeyAnswer keyPressed(const platform::KeyPress& press, platform::WindowMode mode);
    platform::KeyAnswer keyLeftUnhandled(const platform::KeyPress& press, platform::WindowMode mode);
    void heldKeyAnswered();
    // The content process ended: a held press acts without the page. Quit
    // and Close Window may end this object inside the call.
    void contentProcessEnded();
    // The items of that action are enabled or not from now on, whatever the
    // menu said (Back and Forward follow the page's history).
    void setActionEnabled(platform::MenuAction action, bool enabled);

private:
    enum class Stage {
        // Let through to the page, which may give it back.
        WithPage,
        // Let through, and held until the page answers.
        Held,
        // Held too long, and being sent through the toolkit again.
        Resent,
        // Held too long, and acted on without the page.
        RanWithoutPage,
    };
    struct Routed {
        platform::KeyStamp stamp;
        // What the press was matched to; none: no shortcut.
        std::optional<platform::MenuChoice> choice;
        Stage stage = Stage::WithPage;
    };

    std::optional<platform::MenuChoice> resolve(const platform::KeyPress& press, platform::WindowMode mode) const;
    std::optional<Routed> take(const platform::KeyStamp& stamp);
    const Routed* find(const platform::KeyStamp& stamp) const;
    void remember(Routed routed);
    // The held press goes on as a press with the page.
    void stopHolding();
    void actWithoutPage();

    const MenuKeys* keys_;
    PageRecovery& recovery_;
    platform::WebView* view_ = nullptr;
    std::map<platform::MenuAction, bool> enabled_;
    std::optional<Routed> held_;
    // The latest presses let through, oldest first: the engine gives a
    // press back after it has handled the ones before it, and a few more
    // may have come meanwhile.
    std::deque<Routed> recent_;
    PageTimer answerTimer_;
};

}  // namespace lexora::shell
