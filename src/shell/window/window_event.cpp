#include "shell/window/window_event.h"

#include <nlohmann/json.hpp>

#include "shell/run_event.h"

namespace lexora::shell {
namespace {

template <typename... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
// Spelled out for compilers without class template argument deduction for
// aggregates (clang before 17, which builds the fuzz and sanitizer targets).
template <typename... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

nlohmann::json positionJson(platform::DragPosition position) { return {{"x", position.x}, {"y", position.y}}; }

}  // namespace

std::string pageEventName(const WindowEvent& event) {
    return std::visit(
        Overloaded{
            [](const window_event::Resized&) -> std::string { return "veska://resize"; },
            [](const window_event::Moved&) -> std::string { return "veska://move"; },
            [](const window_event::CloseRequested&) -> std::string { return "veska://close-requested"; },
            [](const window_event::Destroyed&) -> std::string { return "veska://destroyed"; },
            [](const window_event::Focused& focused) -> std::string {
                return focused.focused ? "veska://focus" : "veska://blur";
            },
            [](const window_event::ScaleFactorChanged&) -> std::string { return "veska://scale-change"; },
            [](const window_event::DragDrop& drag) -> std::string {
                return std::visit(Overloaded{
                                      [](const drag_drop::Enter&) -> std::string { return "veska://drag-enter"; },
                                      [](const drag_drop::Over&) -> std::string { return "veska://drag-over"; },
                                      [](const drag_drop::Drop&) -> std::string { return "veska://drag-drop"; },
                                      [](const drag_drop::Leave&) -> std::string { return "veska://drag-leave"; },
                                  },
                                  drag.event);
            },
            [](const window_event::ThemeChanged&) -> std::string { return "veska://theme-changed"; },
        },
        event);
}

std::string pageEventPayload(const WindowEvent& event) {
    const nlohmann::json payload = std::visit(
        Overloaded{
            [](const window_event::Resized& resized) -> nlohmann::json {
                return {{"width", resized.innerSize.width}, {"height", resized.innerSize.height}};
            },
            [](const window_event::Moved& moved) -> nlohmann::json {
                return {{"x", moved.position.x}, {"y", moved.position.y}};
            },
            [](const window_event::CloseRequested&) -> nlohmann::json { return nullptr; },
            [](const window_event::Destroyed&) -> nlohmann::json { return nullptr; },
            [](const window_event::Focused& focused) -> nlohmann::json { return focused.focused; },
            [](const window_event::ScaleFactorChanged& scale) -> nlohmann::json {
                return {{"scaleFactor", scale.scaleFactor},
                        {"size", {{"width", scale.innerSize.width}, {"height", scale.innerSize.height}}}};
            },
            [](const window_event::DragDrop& drag) -> nlohmann::json {
                return std::visit(
                    Overloaded{
                        [](const drag_drop::Enter& enter) -> nlohmann::json {
                            return {{"paths", enter.paths}, {"position", positionJson(enter.position)}};
                        },
                        [](const drag_drop::Over& over) -> nlohmann::json {
                            return {{"position", positionJson(over.position)}};
                        },
                        [](const drag_drop::Drop& drop) -> nlohmann::json {
                            return {{"paths", drop.paths}, {"position", positionJson(drop.position)}};
                        },
                        [](const drag_drop::Leave&) -> nlohmann::json { return nullptr; },
                    },
                    drag.event);
            },
            [](const window_event::ThemeChanged& theme) -> nlohmann::json {
                return theme.theme == platform::Theme::Dark ? "dark" : "light";
            },
        },
        event);
    return payload.dump();
}

std::string runEventName(const RunEvent& event) {
    static constexpr const char* names[] = {"Ready",  "WindowEvent", "WebviewEvent",      "ExitRequested", "Exit",
                                            "Reopen", "Opened",      "MainEventsCleared", "Resumed",       "UserEvent"};
    static_assert(std::size(names) == std::variant_size_v<RunEvent>);
    return names[event.index()];
}

}  // namespace lexora::shell
