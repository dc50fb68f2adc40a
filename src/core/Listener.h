#pragma once
// One subscriber of the event bus. Two listeners are equal when they have the same receiver and the
// same handler method, so a listener built afresh removes the one added earlier. Lambdas get a unique
// key and are removed through the listener that was added (keep it as the token).
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "core/BaseEventArgs.h"
#include "engine/core/Handle.h"

class Listener {
 public:
  using Callback = std::function<void(BaseEventArgs&)>;

  // receiver->Method(args). When C is an engine object, the listener also watches its liveness.
  template <auto Method, class C>
  static Listener of(C* self) {
    return Listener(static_cast<void*>(self), &tag<Method>, &callMember<Method, C>, engine::liveness(self));
  }
  // A free function: no receiver.
  template <auto Function>
  static Listener of() {
    return Listener(nullptr, &tag<Function>, &callFree<Function>, {});
  }
  static Listener lambda(Callback fn);

  bool sameAs(const Listener& other) const {
    return receiver_ == other.receiver_ && method_ == other.method_ && serial_ == other.serial_;
  }
  bool operator==(const Listener& other) const { return sameAs(other); }

  // The receiver was an engine object that has since been destroyed.
  bool receiverDead() const { return !alive_.empty() && alive_.get() == nullptr; }
  void invoke(BaseEventArgs& args) const {
    if (fn_) {
      (*fn_)(args);
    } else {
      call_(receiver_, args);
    }
  }

 private:
  using Trampoline = void (*)(void*, BaseEventArgs&);

  Listener(void* receiver, const void* method, Trampoline call, engine::Handle<engine::Object> alive)
      : receiver_(receiver), method_(method), call_(call), alive_(alive) {}

  template <auto M>
  static inline const char tag = 0;  // one address per handler

  template <auto Method, class C>
  static void callMember(void* self, BaseEventArgs& args) {
    (static_cast<C*>(self)->*Method)(args);
  }
  template <auto Function>
  static void callFree(void*, BaseEventArgs& args) {
    Function(args);
  }

  void* receiver_ = nullptr;
  const void* method_ = nullptr;
  uint64_t serial_ = 0;  // lambdas only
  Trampoline call_ = nullptr;
  engine::Handle<engine::Object> alive_;
  std::shared_ptr<const Callback> fn_;  // lambdas only; shared so that snapshots copy cheaply
};
