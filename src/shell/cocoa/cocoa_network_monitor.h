#pragma once
// Whether the network is usable, from the system's path monitor; reports
// each change on the main thread. Objective-C++ only.

#import <Network/Network.h>

#include <functional>
#include <memory>
#include <optional>

namespace lexora::cocoa {

class CocoaNetworkMonitor final {
public:
    explicit CocoaNetworkMonitor(std::function<void(bool available)> changed);
    CocoaNetworkMonitor(const CocoaNetworkMonitor&) = delete;
    CocoaNetworkMonitor& operator=(const CocoaNetworkMonitor&) = delete;
    ~CocoaNetworkMonitor();

private:
    void update(bool available);

    std::function<void(bool)> changed_;
    // The monitor's first report is the state at its start, not a change.
    std::optional<bool> available_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    nw_path_monitor_t monitor_ = nil;
};

}  // namespace lexora::cocoa
