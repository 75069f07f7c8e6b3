#pragma once
// The user's input in one web view before the engine has it: presses and
// the links they hit (what a press may launch or be told of,
// PressAttribution), key presses (routed as shortcuts by the shortcut
// router), drags (taken by the application and posted as window events)
// and the back and forward mouse buttons.

#include <string>
#include <vector>

#include "shell/event_loop_proxy.h"
#include "shell/page/desktop_launcher.h"
#include "shell/page/page_recovery.h"
#include "shell/page/press_attribution.h"
#include "shell/page/refusal_notice.h"
#include "shell/page/shortcut_router.h"
#include "shell/page/web_view_preparation.h"
#include "shell/platform/web_view_clients.h"

namespace lexora::shell {

class PageInput final : public platform::InputClient {
public:
    // Every reference outlives this object.
    PageInput(EventLoopProxy proxy, const PendingWebView& pending, PressAttribution& presses,
              DesktopLauncher& launcher, RefusalNotices& notices, ShortcutRouter& shortcuts, PageRecovery& recovery)
        : proxy_(std::move(proxy)),
          pending_(pending),
          presses_(presses),
          launcher_(launcher),
          notices_(notices),
          shortcuts_(shortcuts),
          recovery_(recovery) {}
    PageInput(const PageInput&) = delete;
    PageInput& operator=(const PageInput&) = delete;

    // The native web view; null once it is gone.
    void attach(platform::WebView* view) { view_ = view; }

    // platform::InputClient
    void userGesture(const platform::UserGesture& gesture) override;
    void pressTargetFound(std::uint64_t gestureId, const std::optional<std::string>& link) override;
    platform::KeyAnswer keyPressed(const platform::KeyPress& press, platform::WindowMode mode) override;
    platform::KeyAnswer keyLeftUnhandled(const platform::KeyPress& press, platform::WindowMode mode) override;
    void heldKeyAnswered() override;
    platform::DragOperation draggingEntered(const std::vector<std::string>& paths,
                                            platform::DragPosition position) override;
    platform::DragOperation draggingUpdated(platform::DragPosition position) override;
    bool performDragOperation(const std::vector<std::string>& paths, platform::DragPosition position) override;
    void draggingExited() override;
    platform::DragOperation adjustEngineDragOperation(platform::DragOperation engineAnswer) override;
    bool otherMouse(const platform::MouseButtonEvent& event) override;
    bool acceptsFirstMouse() override;

private:
    EventLoopProxy proxy_;
    const PendingWebView& pending_;
    PressAttribution& presses_;
    DesktopLauncher& launcher_;
    RefusalNotices& notices_;
    ShortcutRouter& shortcuts_;
    // Told of each press: a page ended for its memory comes back once more.
    PageRecovery& recovery_;
    platform::WebView* view_ = nullptr;
};

}  // namespace lexora::shell
