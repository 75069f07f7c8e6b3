#pragma once
// What a user's press in the page can be said to have asked for. The
// application cannot tell which frame a navigation or a new-window request
// came from (the engine on Linux does not name it, and a frame of another
// site can act while the user presses the page: its blur handler, a timer a
// press inside it armed, a frame moved under the pointer), so it does not
// guess. At each press the backend finds out, in a script world of the
// application's own, which link of the main document the press hit (for a
// key, the focused one); only that link's exact address is the user's:
//
// - a desktop launch (a mail, phone or text-message link) goes ahead for it
//   alone, once per press and within kPressLifetime of it;
// - a refusal the user is told of (a download, a new window) is told for it
//   alone, the first one of the press; later refusals of that press change
//   nothing;
// - the page's own print(), which names no address, is told for a press
//   within kPressLifetime that was told nothing yet.
//
// What is asked before the backend has answered for the press is held and
// decided once it has. Pure bookkeeping; the caller supplies the time.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/page/refusal_notice.h"

namespace lexora::shell {

class PressAttribution {
public:
    using Clock = std::chrono::steady_clock;

    // How long after a press its launch may come (the engine lets a page act
    // on a click for about as long).
    static constexpr Clock::duration kPressLifetime = std::chrono::seconds(1);
    // Launches and refusals held for one press until its link is known; a
    // page that asks for more meanwhile gets no more held.
    static constexpr std::size_t kHeldPerPress = 8;

    enum class Answer {
        Now,              // go ahead: the press is used up for it
        WhenTargetKnown,  // held until targetFound
        Never,
    };

    struct HeldRefusal {
        Refusal refusal = Refusal::Download;
        std::string url;
        bool operator==(const HeldRefusal&) const = default;
    };

    // What a press's answer lets through of what was held for it.
    struct Released {
        std::optional<std::string> launch;
        std::optional<HeldRefusal> refusal;
        bool operator==(const Released&) const = default;
    };

    // A user's press; it replaces the one before, and what was held for that
    // one goes.
    void pressed(std::uint64_t id, Clock::time_point now);

    // The link of the main document the press of that id hit, or none.
    Released targetFound(std::uint64_t id, const std::optional<std::string>& link, Clock::time_point now);

    // A navigation that would open `url` on the desktop (a user's mail link
    // in the main frame).
    Answer launch(const std::string& url, Clock::time_point now);

    // A refusal of `url` that the engine says a user's press asked for.
    Answer tell(Refusal refusal, const std::string& url);

    // A refusal that names no address (the page's print()): true when the
    // latest press is within kPressLifetime and was told nothing yet (it is
    // then told this).
    bool tellWithoutAddress(Clock::time_point now);

    // The core told the user of the latest press itself (a launch that
    // failed): no later refusal of the press is told.
    void told();

    // The link the latest press hit, once known.
    std::optional<std::string> pressedLink() const;

private:
    struct Press {
        std::uint64_t id = 0;
        Clock::time_point at;
        bool targetKnown = false;
        std::optional<std::string> link;
        bool launched = false;
        bool told = false;
        std::vector<std::string> heldLaunches;
        std::vector<HeldRefusal> heldRefusals;
    };
    bool fresh(Clock::time_point now) const { return latest_ && now - latest_->at <= kPressLifetime; }

    std::optional<Press> latest_;
};

}  // namespace lexora::shell
