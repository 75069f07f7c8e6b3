#pragma once
// The process-wide menu-event handler: set once at start-up; it receives the
// id of each activated item whose action is not a standard one. Until one is
// set, menu events wait in a process-wide queue.

#include <functional>
#include <string>
#include <vector>

namespace lexora::shell {

using MenuEventHandler = std::function<void(const std::string& itemId)>;

// Any thread. Replaces the handler.
void setMenuEventHandler(MenuEventHandler handler);

// Hands a menu event to the handler, or to the queue when there is none.
void dispatchMenuEvent(const std::string& itemId);

// Takes the events queued while no handler was set, oldest first.
std::vector<std::string> takeQueuedMenuEvents();

}  // namespace lexora::shell
