#pragma once
// A weak reference to an engine object: null once the object has been flushed, never dangling.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/core/NullHandleError.h"
#include "engine/core/detail/ObjectSlots.h"

namespace engine {

class Object;

template <class T>
class Handle {
 public:
  Handle() = default;
  explicit Handle(T* live) {
    if (!live) return;
    const Object* object = toObject(live);
    if (!object) return;
    index_ = slotIndexOf(object);
    generation_ = slotGenerationOf(object);
  }

  T* get() const noexcept {
    Object* object = detail::ObjectSlots::lookup(index_, generation_);
    if (!object) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
      return static_cast<T*>(object);
    } else {
      return dynamic_cast<T*>(object);
    }
  }
  T* operator->() const {
    T* target = get();
    if (!target) throw NullHandleError("the object of this handle has been destroyed");
    return target;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const noexcept { return get() != nullptr; }
  bool operator==(std::nullptr_t) const noexcept { return get() == nullptr; }
  // Identity of the target: two handles to one object compare equal, a dead handle equals only itself.
  bool operator==(const Handle& other) const noexcept {
    return index_ == other.index_ && generation_ == other.generation_;
  }
  // True when the handle never referred to an object (as opposed to one that has since died).
  bool empty() const noexcept { return index_ == detail::ObjectSlots::kNone; }

  template <class U>
  Handle<U> as() const {
    return Handle<U>(dynamic_cast<U*>(get()));
  }

 private:
  template <class>
  friend class Handle;
  static const Object* toObject(const T* live) {
    if constexpr (std::is_base_of_v<Object, T>) {
      return live;
    } else {
      return dynamic_cast<const Object*>(live);
    }
  }
  static uint32_t slotIndexOf(const Object* o);
  static uint32_t slotGenerationOf(const Object* o);

  uint32_t index_ = detail::ObjectSlots::kNone;
  uint32_t generation_ = 0;
};

template <class T>
Handle(T*) -> Handle<T>;

}  // namespace engine

#include "engine/core/Object.h"

namespace engine {

template <class T>
uint32_t Handle<T>::slotIndexOf(const Object* o) {
  return o->slotIndex();
}
template <class T>
uint32_t Handle<T>::slotGenerationOf(const Object* o) {
  return o->slotGeneration();
}

// A liveness token for any receiver: a handle when the class is an engine object, else an empty handle.
template <class C>
Handle<Object> liveness(C* receiver) {
  if constexpr (std::is_base_of_v<Object, C>) {
    return Handle<Object>(static_cast<Object*>(receiver));
  } else {
    return Handle<Object>();
  }
}

}  // namespace engine
