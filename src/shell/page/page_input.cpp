#include "shell/page/page_input.h"

#include "base/main_thread.h"
#include "shell/page/back_forward_script.h"
#include "shell/page/page_policy.h"

namespace lexora::shell {

void PageInput::userGesture(const platform::UserGesture& gesture) {
    LEXORA_ASSERT_MAIN_THREAD();
    recovery_.userActed();
    presses_.pressed(gesture.id, PressAttribution::Clock::now());
}

void PageInput::pressTargetFound(std::uint64_t gestureId, const std::optional<std::string>& link) {
    LEXORA_ASSERT_MAIN_THREAD();
    const PressAttribution::Released released =
        presses_.targetFound(gestureId, link, PressAttribution::Clock::now());
    if (released.refusal)
        notices_.show(released.refusal->refusal, released.refusal->url);
    if (released.launch)
        launcher_.launch(*released.launch);
}

platform::KeyAnswer PageInput::keyPressed(const platform::KeyPress& press, platform::WindowMode mode) {
    return shortcuts_.keyPressed(press, mode);
}

platform::KeyAnswer PageInput::keyLeftUnhandled(const platform::KeyPress& press, platform::WindowMode mode) {
    return shortcuts_.keyLeftUnhandled(press, mode);
}

void PageInput::heldKeyAnswered() { shortcuts_.heldKeyAnswered(); }

platform::DragOperation PageInput::draggingEntered(const std::vector<std::string>& paths,
                                                   platform::DragPosition position) {
    LEXORA_ASSERT_MAIN_THREAD();
    proxy_.postWindowEvent(pending_.windowLabel, window_event::DragDrop{drag_drop::Enter{paths, position}});
    return platform::DragOperation::Copy;
}

platform::DragOperation PageInput::draggingUpdated(platform::DragPosition position) {
    LEXORA_ASSERT_MAIN_THREAD();
    proxy_.postWindowEvent(pending_.windowLabel, window_event::DragDrop{drag_drop::Over{position}});
    return platform::DragOperation::Copy;
}

bool PageInput::performDragOperation(const std::vector<std::string>& paths, platform::DragPosition position) {
    LEXORA_ASSERT_MAIN_THREAD();
    proxy_.postWindowEvent(pending_.windowLabel, window_event::DragDrop{drag_drop::Drop{paths, position}});
    return true;
}

void PageInput::draggingExited() {
    LEXORA_ASSERT_MAIN_THREAD();
    proxy_.postWindowEvent(pending_.windowLabel, window_event::DragDrop{drag_drop::Leave{}});
}

platform::DragOperation PageInput::adjustEngineDragOperation(platform::DragOperation engineAnswer) {
    LEXORA_ASSERT_MAIN_THREAD();
    return engineDragOperation(engineAnswer);
}

bool PageInput::otherMouse(const platform::MouseButtonEvent& event) {
    LEXORA_ASSERT_MAIN_THREAD();
    const auto script = backForwardScript(event);
    if (!script)
        return false;
    // At once, not through the pending-script queue.
    if (view_)
        view_->evaluateJavaScript(*script);
    return true;
}

bool PageInput::acceptsFirstMouse() {
    LEXORA_ASSERT_MAIN_THREAD();
    return pending_.policies.acceptFirstMouse;
}

}  // namespace lexora::shell
