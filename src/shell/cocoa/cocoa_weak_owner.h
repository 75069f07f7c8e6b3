#pragma once
// The C++ object that an Objective-C object of this backend forwards to: the
// delegates of the application, of a window and of the engine, the views and
// the handlers call it back. AppKit and the engine may call those objects
// after the C++ object is gone (a delegate or a handler can outlive it by a
// turn of the run loop, see releaseOnNextTurn), so the link is observed,
// never owned, and the C++ object's owner detaches it before the object
// goes. Every copy shares one link: one detach stops every Objective-C object
// that forwards to it, and each of their forwards is then left out (the
// caller gives AppKit or the engine its safe answer). Copyable, so that an
// Objective-C object holds it as a property.

#include <memory>

namespace lexora::cocoa {

template <typename Target>
class WeakOwner {
public:
    // A link to nothing: every forward is left out.
    WeakOwner() = default;
    explicit WeakOwner(Target& target) : slot_(std::make_shared<Target*>(&target)) {}

    // The target; null once detached, or when linked to nothing.
    Target* get() const { return slot_ ? *slot_ : nullptr; }
    Target* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

    // Called by the target's owner before the target goes: nothing reaches
    // it through any copy afterwards.
    void detach() const {
        if (slot_)
            *slot_ = nullptr;
    }

private:
    std::shared_ptr<Target*> slot_;
};

}  // namespace lexora::cocoa
