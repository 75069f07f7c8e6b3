#include "shell/page/shortcut_router.h"

#include "base/main_thread.h"
#include "shell/page/shortcut_routing.h"

namespace lexora::shell {
namespace {

// Presses let through that are remembered until the engine gives them back.
constexpr std::size_t RememberedPresses = 8;

}  // namespace

ShortcutRouter::ShortcutRouter(const MenuKeys* keys, PageRecovery& recovery)
    : keys_(keys), recovery_(recovery), answerTimer_(AnswerTimer, [this] { actWithoutPage(); }) {}

void ShortcutRouter::attach(platform::WebView* view) {
    view_ = view;
    if (view_ != nullptr)
        return;
    answerTimer_.cancel();
    held_.reset();
    recent_.clear();
}

std::optional<platform::MenuChoice> ShortcutRouter::resolve(const platform::KeyPress& press,
                                                            platform::WindowMode mode) const {
    if (keys_ == nullptr)
        return std::nullopt;
    return keys_->resolve(press, mode, [this](platform::MenuAction action, bool itemEnabled) {
        const auto found = enabled_.find(action);
        return found == enabled_.end() ? itemEnabled : found->second;
    });
}

platform::KeyAnswer ShortcutRouter::keyPressed(const platform::KeyPress& press, platform::WindowMode mode) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (const Routed* known = find(press.stamp)) {
        switch (known->stage) {
        case Stage::Resent:
            // Sent again so that it is the toolkit's current event.
            return {platform::KeyRoute::Taken, known->choice};
        case Stage::RanWithoutPage:
            // Given back after it acted: it does not act twice.
            take(press.stamp);
            return {platform::KeyRoute::Taken, std::nullopt};
        case Stage::WithPage:
        case Stage::Held:
            // Given back: it goes on to the menu (keyLeftUnhandled).
            return {};
        }
    }
    const std::optional<platform::MenuChoice> choice = resolve(press, mode);
    if (!choice) {
        remember({press.stamp, std::nullopt, Stage::WithPage});
        return {};
    }
    const ShortcutRoute route = shortcutRoute(
        choice->action, mode, recovery_.contentProcessGone() ? ContentProcess::Gone : ContentProcess::Running);
    if (route.actNow)
        return {platform::KeyRoute::Taken, choice};
    if (!route.actUnlessAnsweredWithin || !press.canAskPage) {
        remember({press.stamp, choice, Stage::WithPage});
        return {};
    }
    // One press is held at a time: the one before goes on as any press
    // with the page.
    if (held_)
        stopHolding();
    held_ = Routed{press.stamp, choice, Stage::Held};
    answerTimer_.start(view_, *route.actUnlessAnsweredWithin);
    return {platform::KeyRoute::ToEngineHeld, std::nullopt};
}

platform::KeyAnswer ShortcutRouter::keyLeftUnhandled(const platform::KeyPress& press, platform::WindowMode mode) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (held_ && held_->stamp == press.stamp)
        stopHolding();
    if (const std::optional<Routed> known = take(press.stamp)) {
        switch (known->stage) {
        case Stage::WithPage:
        case Stage::Held:
            if (known->choice)
                return {platform::KeyRoute::Taken, known->choice};
            return {};
        case Stage::RanWithoutPage:
            return {platform::KeyRoute::Taken, std::nullopt};
        case Stage::Resent:
            return {};
        }
    }
    // A press that never reached the page (another widget had the focus):
    // no page to wait for.
    if (const std::optional<platform::MenuChoice> choice = resolve(press, mode))
        return {platform::KeyRoute::Taken, choice};
    return {};
}

void ShortcutRouter::heldKeyAnswered() {
    LEXORA_ASSERT_MAIN_THREAD();
    if (!held_)
        return;
    // The page handled the key and did not give it back: it kept it.
    answerTimer_.cancel();
    held_.reset();
    if (view_ != nullptr)
        view_->releaseHeldKey();
}

void ShortcutRouter::contentProcessEnded() {
    LEXORA_ASSERT_MAIN_THREAD();
    // No page is left to answer.
    if (held_)
        actWithoutPage();
}

void ShortcutRouter::setActionEnabled(platform::MenuAction action, bool enabled) { enabled_[action] = enabled; }

void ShortcutRouter::stopHolding() {
    answerTimer_.cancel();
    Routed routed = *held_;
    held_.reset();
    routed.stage = Stage::WithPage;
    remember(routed);
    if (view_ != nullptr)
        view_->releaseHeldKey();
}

void ShortcutRouter::actWithoutPage() {
    answerTimer_.cancel();
    if (!held_ || view_ == nullptr)
        return;
    Routed routed = *held_;
    held_.reset();
    const platform::MenuChoice choice = *routed.choice;
    recovery_.pageDidNotAnswer();
    if (choice.action == platform::MenuAction::OpenMenuBar) {
        // A menu opens only for the toolkit's current event: the backend
        // sends the press again, and keyPressed answers with the choice.
        routed.stage = Stage::Resent;
        remember(routed);
        view_->performHeldKey(choice);
        if (std::optional<Routed> resent = take(routed.stamp)) {
            resent->stage = Stage::RanWithoutPage;
            remember(*resent);
        }
        return;
    }
    routed.stage = Stage::RanWithoutPage;
    remember(routed);
    // Last: Quit and Close Window may end this object.
    view_->performHeldKey(choice);
}

const ShortcutRouter::Routed* ShortcutRouter::find(const platform::KeyStamp& stamp) const {
    if (held_ && held_->stamp == stamp)
        return &*held_;
    for (auto routed = recent_.rbegin(); routed != recent_.rend(); ++routed) {
        if (routed->stamp == stamp)
            return &*routed;
    }
    return nullptr;
}

std::optional<ShortcutRouter::Routed> ShortcutRouter::take(const platform::KeyStamp& stamp) {
    for (auto routed = recent_.rbegin(); routed != recent_.rend(); ++routed) {
        if (routed->stamp == stamp) {
            Routed taken = *routed;
            recent_.erase(std::next(routed).base());
            return taken;
        }
    }
    return std::nullopt;
}

void ShortcutRouter::remember(Routed routed) {
    recent_.push_back(std::move(routed));
    if (recent_.size() > RememberedPresses)
        recent_.pop_front();
}

}  // namespace lexora::shell
