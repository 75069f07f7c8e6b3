#pragma once
// A one-shot prevent channel handed out with CloseRequested and
// ExitRequested. A listener sends the prevent signal before it returns; the
// loop reads the channel once, without waiting, right after the listeners
// return, and a later send has no effect. Main thread only (the listeners are
// called there and the loop reads it there): no lock.

#include <memory>

#include "base/main_thread.h"

namespace lexora::shell {

class PreventHandle {
public:
    // A fresh, open channel.
    PreventHandle() : channel_(std::make_shared<Channel>()) {}

    // Listener side: asks that the close or exit does not happen. Ignored once
    // the loop has read the channel.
    void prevent() const {
        LEXORA_ASSERT_MAIN_THREAD();
        if (!channel_->read)
            channel_->prevented = true;
    }

    // Loop side: reads the channel once and closes it; true when a prevent
    // signal was sent before.
    bool readPrevented() const {
        LEXORA_ASSERT_MAIN_THREAD();
        channel_->read = true;
        return channel_->prevented;
    }

private:
    struct Channel {
        bool prevented = false;
        bool read = false;
    };
    // Shared by the sender copies and the loop: a channel has two ends.
    std::shared_ptr<Channel> channel_;
};

}  // namespace lexora::shell
