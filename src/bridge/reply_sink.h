#pragma once
// The one-shot path that carries a request's reply back to the page.
//
// Shared between the router and the command that runs (a command may answer
// later, from another thread), guarded by its own lock. The delivery is taken
// out on first use: every accepted request is answered exactly once, and a
// second reply is a programming error that ends the process. A sink dropped
// unused sends nothing; that is how a request with a wrong invoke key stays
// unanswered.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "bridge/bridge_reply.h"

namespace lexora::bridge {

class ReplySink {
public:
    using Deliver = std::function<void(BridgeReply)>;

    static std::shared_ptr<ReplySink> create(std::uint32_t callback, std::uint32_t error, Deliver deliver);

    ReplySink(std::uint32_t callback, std::uint32_t error, Deliver deliver);
    ReplySink(const ReplySink&) = delete;
    ReplySink& operator=(const ReplySink&) = delete;

    // Sends the reply. A second call aborts the process.
    void reply(BridgeReply reply);

    bool used() const;
    std::uint32_t callback() const { return callback_; }
    std::uint32_t error() const { return error_; }

private:
    const std::uint32_t callback_;
    const std::uint32_t error_;
    // Against a command that answers on another thread than the main one,
    // where the router may answer or drop the sink.
    mutable std::mutex mutex_;
    Deliver deliver_;
};

}  // namespace lexora::bridge
