#pragma once
// Owning holders for GLib objects: one reference held, dropped when the holder
// goes, so that no code pairs g_object_ref/g_object_unref by hand.

#include <glib-object.h>

#include <memory>
#include <utility>

namespace lexora::gtk {

// Holds one reference to a GObject (or any type whose ref and unref are given).
template <typename T, void (*Unref)(gpointer) = g_object_unref, gpointer (*Ref)(gpointer) = g_object_ref>
class GRef {
public:
    GRef() = default;
    // Takes over a reference the caller already owns (a "transfer full" return).
    static GRef adopt(T* object) {
        GRef ref;
        ref.object_ = object;
        return ref;
    }
    // Adds a reference of its own (a "transfer none" value).
    static GRef retain(T* object) {
        GRef ref;
        ref.object_ = object ? static_cast<T*>(Ref(object)) : nullptr;
        return ref;
    }
    GRef(const GRef& other) : object_(other.object_ ? static_cast<T*>(Ref(other.object_)) : nullptr) {}
    GRef(GRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    GRef& operator=(GRef other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    ~GRef() {
        if (object_)
            Unref(object_);
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }
    void reset() { GRef().swap(*this); }
    void swap(GRef& other) noexcept { std::swap(object_, other.object_); }

private:
    T* object_ = nullptr;
};

// Owns one reference to a boxed or plain GLib value, released with Free.
template <typename T, auto Free>
struct GFreeWith {
    void operator()(T* value) const {
        if (value)
            Free(value);
    }
};
template <typename T, auto Free>
using GUnique = std::unique_ptr<T, GFreeWith<T, Free>>;

// Frees a g_malloc'ed value when it goes.
template <typename T>
class GOwned {
public:
    explicit GOwned(T* value = nullptr) : value_(value) {}
    GOwned(const GOwned&) = delete;
    GOwned& operator=(const GOwned&) = delete;
    ~GOwned() { g_free(value_); }
    T* get() const { return value_; }
    T** out() {
        g_free(std::exchange(value_, nullptr));
        return &value_;
    }

private:
    T* value_ = nullptr;
};

// Frees a GError when it goes.
class GErrorHolder {
public:
    GErrorHolder() = default;
    GErrorHolder(const GErrorHolder&) = delete;
    GErrorHolder& operator=(const GErrorHolder&) = delete;
    ~GErrorHolder() {
        if (error_)
            g_error_free(error_);
    }
    GError** out() { return &error_; }
    GError* get() const { return error_; }
    const char* message() const { return error_ ? error_->message : "unknown error"; }

private:
    GError* error_ = nullptr;
};

}  // namespace lexora::gtk
