#pragma once

#include <memory>
#include <string>

// Debug and sanitizer builds stop at the dereference of a dead handle instead of handing out a null reference.
#if !defined(NDEBUG) || defined(ENGINE_CHECKED_HANDLES)
#define ENGINE_HANDLE_CHECKS 1
#else
#define ENGINE_HANDLE_CHECKS 0
#endif

namespace engine {

// Reports a dead handle's dereference (`where` names the handle's type) and aborts.
[[noreturn]] void DeadHandleDereferenced(const char* where);

// Shared between an engine object and every handle to it; cleared when the object is really gone.
struct LifeToken {
    bool alive = true;
};

// Base of everything that can be destroyed while something else still refers to it.
class Object {
public:
    Object() : token_(std::make_shared<LifeToken>()) {}
    virtual ~Object() { token_->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<LifeToken>& Token() const { return token_; }

private:
    std::shared_ptr<LifeToken> token_;
};

// A non-owning reference that knows when its target is gone. Main thread only.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : ptr_(target), token_(target ? target->Token() : nullptr) {}
    template <class U>
    Handle(const Handle<U>& other) : ptr_(other.Raw()), token_(other.RawToken()) {}

    T* Get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    // Only for a handle known to be alive: check it (or use Get) when the target may have gone.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Handle(); }

    // Same target, whether or not it is still alive.
    bool operator==(const Handle& other) const { return ptr_ == other.ptr_ && token_ == other.token_; }
    bool operator==(const T* other) const { return Get() == other; }

    // For conversions between handle types; not for use as a live pointer.
    T* Raw() const { return ptr_; }
    const std::shared_ptr<LifeToken>& RawToken() const { return token_; }

private:
    T* Checked() const {
        T* target = Get();
#if ENGINE_HANDLE_CHECKS
        if (!target) DeadHandleDereferenced(__PRETTY_FUNCTION__);
#endif
        return target;
    }

    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

}  // namespace engine
