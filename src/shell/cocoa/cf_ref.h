/*
 * Move-only owner: a reference enters through adopt or reset, a move empties its source, and reset
 * or the destructor releases it.
 */
#pragma once
// Owns one Core Foundation reference (created or copied, so already
// retained) and releases it once.

#include <CoreFoundation/CoreFoundation.h>

#include <utility>

namespace lexora::cocoa {

template <typename T>
class CFRef final {
public:
    CFRef() = default;
    // Takes over the caller's reference without retaining it, so an object the caller does not own
    // must be retained first.
    static CFRef adopt(T object) { return CFRef(object); }
    CFRef(const CFRef&) = delete;
    CFRef& operator=(const CFRef&) = delete;
    CFRef(CFRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    CFRef& operator=(CFRef&& other) noexcept {
        // Without this test, a self-move would null object_ before reset and leak the reference.
        if (this != &other)
            reset(std::exchange(other.object_, nullptr));
        return *this;
    }
    ~CFRef() { reset(); }

    T get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }
    void reset(T object = nullptr) {
        // CFRelease must not be given null.
        if (object_)
            CFRelease(object_);
        object_ = object;
    }

private:
    explicit CFRef(T object) : object_(object) {}
    T object_ = nullptr;
};

}  // namespace lexora::cocoa
