#include "shell/gtk/gtk_timer.h"

#include <string>

#include "base/main_thread.h"

namespace lexora::gtk {

GtkTimer::GtkTimer(std::string_view name, std::chrono::milliseconds delay, platform::TimerCallback fired)
    : fired_(std::move(fired)) {
    LEXORA_ASSERT_MAIN_THREAD();
    source_ = g_timeout_add(guint(delay.count()), onTimeout, this);
    g_source_set_name_by_id(source_, std::string(name).c_str());
}

GtkTimer::~GtkTimer() {
    if (source_ != 0)
        g_source_remove(source_);
}

gboolean GtkTimer::onTimeout(gpointer data) {
    auto* self = static_cast<GtkTimer*>(data);
    // This source ends with this call; the callback may destroy the timer.
    self->source_ = 0;
    platform::TimerCallback fired = std::move(self->fired_);
    fired();
    return G_SOURCE_REMOVE;
}

}  // namespace lexora::gtk
