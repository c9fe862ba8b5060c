// Base of every engine object (nodes, components, assets) and the handle that reads as null once the
// object is gone. Owners hold the object; everyone else holds a Ref.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Object;

namespace detail {
// Shared between an object and its handles; `object` is cleared when the object is destroyed.
struct Anchor {
  Object* object = nullptr;
};
}  // namespace detail

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::uint64_t InstanceId() const { return instanceId_; }
  const std::string& Name() const { return name_; }
  virtual void SetName(std::string name) { name_ = std::move(name); }

  // Ends every handle's view of this object. Called by owners when the object leaves the scene graph;
  // the memory may be reclaimed a little later.
  void Unanchor() { anchor_->object = nullptr; }
  const std::shared_ptr<detail::Anchor>& Anchor() const { return anchor_; }

 private:
  std::shared_ptr<detail::Anchor> anchor_;
  std::uint64_t instanceId_;
  std::string name_;
};

// A non-owning handle. Reads as null once the object is destroyed; never dangles.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}                                            // NOLINT: implicit like a pointer
  Ref(T* object) : anchor_(object ? object->Anchor() : nullptr) {}  // NOLINT: implicit like a pointer
  Ref(T& object) : anchor_(object.Anchor()) {}                      // NOLINT: implicit like a pointer
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : anchor_(other.RawAnchor()) {}  // NOLINT: implicit upcast

  T* Get() const { return anchor_ && anchor_->object ? static_cast<T*>(anchor_->object) : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsNull() const { return Get() == nullptr; }
  // True for a handle that once pointed at an object that has since been destroyed.
  bool WasDestroyed() const { return anchor_ && !anchor_->object; }

  void Reset() { anchor_.reset(); }

  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(Get()));
  }

  const std::shared_ptr<detail::Anchor>& RawAnchor() const { return anchor_; }

  // Two handles are equal when they name the same live object, or are both null.
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

 private:
  std::shared_ptr<detail::Anchor> anchor_;
};

}  // namespace engine
