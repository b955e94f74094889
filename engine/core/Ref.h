#pragma once

#include <cstdint>
#include <utility>

namespace engine {

// Intrusive reference count. Objects start with one reference held by their creator;
// `create` functions hand that reference to the autorelease pool, which drops it at the end
// of the frame unless a parent, an action or a RefPtr has retained the object meanwhile.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++count_; }
    void release();
    Ref* autorelease();
    std::uint32_t getReferenceCount() const { return count_; }

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    std::uint32_t count_ = 1;
};

// Owning pointer for engine internals: retains on copy, releases on destruction.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) {  // NOLINT(google-explicit-constructor): mirrors a raw pointer
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ~RefPtr() {
        if (p_) p_->release();
    }
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const RefPtr& o) const { return p_ == o.p_; }
    bool operator==(const T* o) const { return p_ == o; }

private:
    T* p_ = nullptr;
};

// Allocates T, runs init(args...) and returns it autoreleased, or nullptr when init fails.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    T* obj = new T();
    if (obj->init(std::forward<Args>(args)...)) {
        obj->autorelease();
        return obj;
    }
    obj->release();
    return nullptr;
}

}  // namespace engine
