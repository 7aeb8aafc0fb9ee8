// Ref: the engine's reference-counted object base. A new object starts with one reference; an
// object made by a create() function hands that reference to the release pool, which gives it up
// when the frame ends, so an object nobody kept is gone after that frame. Keeping an object means
// taking a counted reference, normally through RefPtr.
#pragma once

#include <concepts>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    // Gives up one reference; the object deletes itself when none is left.
    void release();
    // Hands one reference to the release pool and returns the object.
    Ref* autorelease();
    unsigned getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    unsigned referenceCount_ = 1;
};

// The pool of references given up at the end of every frame (Director) or when a test drains it.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();

    void addObject(Ref* object);
    // Releases every pooled reference, in the order they were added.
    void clear();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    AutoreleasePool() = default;
    std::vector<Ref*> objects_;
};

// Builds T with the given arguments, runs its init() when it has one returning bool, and hands
// the object to the pool; nullptr when init() fails. The create() functions of engine types use it.
template <typename T, typename... Arguments>
T* makeAutoreleased(Arguments&&... arguments) {
    T* object = new T(std::forward<Arguments>(arguments)...);
    if constexpr (requires {
                      { object->init() } -> std::same_as<bool>;
                  }) {
        if (!object->init()) {
            object->release();
            return nullptr;
        }
    }
    object->autorelease();
    return object;
}

// A counted reference held by a member or a local: retains on taking, releases on letting go.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : object_(object) { retainHeld(); }
    RefPtr(const RefPtr& other) : object_(other.object_) { retainHeld(); }
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~RefPtr() { releaseHeld(); }

    RefPtr& operator=(const RefPtr& other) { return *this = other.object_; }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            releaseHeld();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(T* object) {
        if (object != object_) {
            T* previous = object_;
            object_ = object;
            retainHeld();
            if (previous) {
                previous->release();
            }
        }
        return *this;
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const T* object) const { return object_ == object; }
    void reset() { *this = nullptr; }

private:
    void retainHeld() {
        if (object_) {
            object_->retain();
        }
    }
    void releaseHeld() {
        if (object_) {
            std::exchange(object_, nullptr)->release();
        }
    }

    T* object_ = nullptr;
};

} // namespace engine
