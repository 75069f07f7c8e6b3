#pragma once
// A one-shot timer of the core's as a GLib timeout source on the main
// context.

#include <chrono>
#include <string_view>

#include <glib.h>

#include "shell/platform/timer.h"

namespace lexora::gtk {

class GtkTimer final : public platform::Timer {
public:
    // The source is named `name` (g_source_set_name), for profilers and
    // debuggers.
    GtkTimer(std::string_view name, std::chrono::milliseconds delay, platform::TimerCallback fired);
    ~GtkTimer() override;
    GtkTimer(const GtkTimer&) = delete;
    GtkTimer& operator=(const GtkTimer&) = delete;

private:
    static gboolean onTimeout(gpointer self);

    platform::TimerCallback fired_;
    // 0 once it has run out.
    guint source_ = 0;
};

}  // namespace lexora::gtk
