#pragma once
// The application handle: a cheap reference to the shared application state,
// handed to command groups, menus and window creation.

#include "shell/app_state.h"

namespace lexora {

class AppHandle {
public:
    explicit AppHandle(AppState& state) : state_(&state) {}

    AppState& state() const { return *state_; }

private:
    AppState* state_;
};

}  // namespace lexora
