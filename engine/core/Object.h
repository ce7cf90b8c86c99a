#pragma once
// The base of every scene thing (objects and components) and the weak handle that goes empty
// when the thing is destroyed. Game code keeps Handle<T> wherever it would otherwise keep a
// reference that may outlive the object (pools, delayed actions, views of other objects).
#include <memory>

namespace banked::engine {

class Object {
  public:
    Object() : alive_(std::make_shared<Object*>(this)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // True from the moment destruction is requested; the thing itself lives until the end of
    // the frame, when every handle to it turns empty.
    bool IsDestroyRequested() const { return destroyRequested_; }

    // The token handles watch; it expires when the object is destroyed.
    std::weak_ptr<Object*> AliveToken() const { return alive_; }

  protected:
    void MarkDestroyRequested() { destroyRequested_ = true; }
    // Empties every handle now (called by the scene when it really destroys the thing).
    void ExpireHandles() { alive_.reset(); }

  private:
    friend class Scene;
    friend class GameObject;
    std::shared_ptr<Object*> alive_;
    bool destroyRequested_ = false;
};

template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : ptr_(object) {
        if (object) token_ = object->AliveToken();
    }
    template <class U>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}

    // The object, or nullptr once it has been destroyed (or if the handle was never set).
    T* Get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        ptr_ = nullptr;
        token_.reset();
    }
    // Same target (two empty handles compare equal).
    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

  private:
    T* ptr_ = nullptr;
    std::weak_ptr<Object*> token_;
};

template <class T>
using WeakRef = Handle<T>;

}  // namespace banked::engine
