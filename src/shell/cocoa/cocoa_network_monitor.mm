#include "shell/cocoa/cocoa_network_monitor.h"

namespace lexora::cocoa {

CocoaNetworkMonitor::CocoaNetworkMonitor(std::function<void(bool)> changed) : changed_(std::move(changed)) {
    monitor_ = nw_path_monitor_create();
    nw_path_monitor_set_queue(monitor_, dispatch_get_main_queue());
    // A report already queued when this object goes finds it gone.
    CocoaNetworkMonitor* owner = this;
    std::shared_ptr<bool> alive = alive_;
    nw_path_monitor_set_update_handler(monitor_, ^(nw_path_t path) {
      if (*alive)
          owner->update(nw_path_get_status(path) == nw_path_status_satisfied);
    });
    nw_path_monitor_start(monitor_);
}

CocoaNetworkMonitor::~CocoaNetworkMonitor() {
    *alive_ = false;
    nw_path_monitor_cancel(monitor_);
}

void CocoaNetworkMonitor::update(bool available) {
    const bool first = !available_;
    const bool changed = available_ != available;
    available_ = available;
    if (!first && changed)
        changed_(available);
}

}  // namespace lexora::cocoa
