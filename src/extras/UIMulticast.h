#pragma once
// A multicast callback whose targets are told apart by an owner token (receiver, slot), so that the
// owner that added a target can take out exactly that one again. Calls walk a snapshot.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Vector2.h"

namespace PelkFramework {

template <class... Args>
class UIMulticast {
 public:
  using Fn = std::function<void(Args...)>;

  void Add(const void* receiver, int slot, Fn fn) {
    if (!fn) return;
    auto next = std::make_shared<std::vector<Target>>(targets_ ? *targets_ : std::vector<Target>{});
    next->push_back(Target{receiver, slot, std::move(fn)});
    targets_ = std::move(next);
  }
  // The last target with that token.
  void Remove(const void* receiver, int slot) {
    if (!targets_) return;
    for (size_t i = targets_->size(); i-- > 0;) {
      if ((*targets_)[i].receiver == receiver && (*targets_)[i].slot == slot) {
        auto next = std::make_shared<std::vector<Target>>(*targets_);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        targets_ = next->empty() ? nullptr : std::move(next);
        return;
      }
    }
  }
  void Set(Fn fn) {
    Clear();
    Add(nullptr, 0, std::move(fn));
  }
  void Clear() { targets_.reset(); }
  bool Empty() const { return !targets_; }
  int Count() const { return targets_ ? static_cast<int>(targets_->size()) : 0; }

  void operator()(Args... args) const {
    std::shared_ptr<const std::vector<Target>> snapshot = targets_;
    if (!snapshot) return;
    for (const Target& t : *snapshot) t.fn(args...);
  }

 private:
  struct Target {
    const void* receiver;
    int slot;
    Fn fn;
  };
  std::shared_ptr<const std::vector<Target>> targets_;
};

using UIEventHandler = UIMulticast<const std::string&>;
using UIDragEventHandlerDetail = UIMulticast<const std::string&, engine::Vector2, engine::Vector2>;
using EventNameHandler = UIMulticast<const std::string&>;
using StrValueChangeAction = UIMulticast<const std::string&, const std::string&>;
using BoolValueChangeAction = UIMulticast<const std::string&, bool>;
using FloatValueChangeAction = UIMulticast<const std::string&, float>;

}  // namespace PelkFramework
