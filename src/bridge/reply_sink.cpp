#include "bridge/reply_sink.h"

#include <cstdio>
#include <cstdlib>

namespace lexora::bridge {

std::shared_ptr<ReplySink> ReplySink::create(std::uint32_t callback, std::uint32_t error, Deliver deliver) {
    return std::make_shared<ReplySink>(callback, error, std::move(deliver));
}

ReplySink::ReplySink(std::uint32_t callback, std::uint32_t error, Deliver deliver)
    : callback_(callback), error_(error), deliver_(std::move(deliver)) {}

void ReplySink::reply(BridgeReply reply) {
    Deliver deliver;
    {
        std::lock_guard lock(mutex_);
        if (!deliver_) {
            // Two replies to one request: the code that answered is wrong.
            std::fputs("programming error: a command request was answered twice\n", stderr);
            std::abort();
        }
        deliver = std::move(deliver_);
        deliver_ = nullptr;
    }
    // Delivered outside the lock: delivery may call back into page code.
    deliver(std::move(reply));
}

bool ReplySink::used() const {
    std::lock_guard lock(mutex_);
    return !deliver_;
}

}  // namespace lexora::bridge
