#pragma once
// A UI event: persistent calls from templates run first (template order), then runtime listeners in the
// order they were added. invoke() behaves as if it walked a snapshot: a listener added during a call waits
// for the next one, a listener removed during a call still runs in it. It takes no copy (a moving scroll
// view raises an event every frame): entries are stable, removals are marked and swept once the outermost
// call returns. An exception propagates to the caller (the event guard of the delivery logs it).
#include <algorithm>
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/template/ComponentTypeResolver.h"

namespace engine {

// A call a template wired: a method bound under `method` on a component of the new instance. With a
// fixed argument that argument is passed, else the event's own argument when it has one of the bindable
// types (bool, int, float, string).
struct PersistentCall {
  Handle<Component> target;
  std::string method;
  std::any argument;
};

namespace detail {
template <class... A>
std::any dynamicArgument(const A&... args) {
  if constexpr (sizeof...(A) == 1) {
    using First = std::decay_t<std::tuple_element_t<0, std::tuple<A...>>>;
    if constexpr (std::is_same_v<First, bool> || std::is_same_v<First, int> || std::is_same_v<First, float> ||
                  std::is_same_v<First, std::string>) {
      return std::any((args, ...));
    }
  }
  return {};
}
void invokePersistent(const PersistentCall& call, const std::any& dynamic);
}  // namespace detail

template <class... A>
class UiEvent {
 public:
  using Listener = std::function<void(A...)>;

  UiEvent() = default;
  UiEvent(const UiEvent& other) : persistent_(other.persistent_), nextId_(other.nextId_) {
    for (const auto& e : other.listeners_)
      if (!e->removed()) listeners_.push_back(std::make_unique<Entry>(e->id, e->fn));
  }
  UiEvent& operator=(const UiEvent& other) {
    if (this != &other) *this = UiEvent(other);
    return *this;
  }
  UiEvent(UiEvent&&) noexcept = default;
  UiEvent& operator=(UiEvent&&) noexcept = default;

  // An id for removeListener.
  int addListener(Listener fn) {
    int id = nextId_++;
    listeners_.push_back(std::make_unique<Entry>(id, std::move(fn)));
    return id;
  }
  bool removeListener(int id) {
    for (auto& e : listeners_) {
      if (e->id == id && !e->removed()) {
        markRemoved(*e);
        sweep();
        return true;
      }
    }
    return false;
  }
  // Runtime listeners only: the template's calls stay.
  void removeAllListeners() {
    for (auto& e : listeners_)
      if (!e->removed()) markRemoved(*e);
    sweep();
  }
  int listenerCount() const {
    return static_cast<int>(
        std::count_if(listeners_.begin(), listeners_.end(), [](const auto& e) { return !e->removed(); }));
  }

  const std::vector<PersistentCall>& persistentCalls() const { return persistent_; }
  std::vector<PersistentCall>& persistentCalls() { return persistent_; }

  void invoke(A... args) {
    if (!persistent_.empty()) {
      std::any dynamic = detail::dynamicArgument<A...>(args...);
      // Template wiring; nothing edits it while the event runs, so no copy is taken.
      for (size_t i = 0; i < persistent_.size(); ++i) detail::invokePersistent(persistent_[i], dynamic);
    }
    if (listeners_.empty()) return;
    Calling calling(*this);
    const uint64_t call = calling.serial;
    const size_t count = listeners_.size();  // later additions wait for the next call
    for (size_t i = 0; i < count; ++i) {
      Entry& e = *listeners_[i];
      if (e.removedBefore(call)) continue;
      e.fn(args...);
    }
  }

 private:
  struct Entry {
    Entry(int entryId, Listener listener) : id(entryId), fn(std::move(listener)) {}
    int id;
    Listener fn;
    // The serial of the latest call started before the removal; 0 while listed.
    uint64_t removedAfter = 0;
    bool removed() const { return removedAfter != 0; }
    // Removed before the call with this serial started, so not in its snapshot.
    bool removedBefore(uint64_t call) const { return removed() && removedAfter < call; }
  };
  // Counts the calls under way; the outermost one sweeps the removed entries on the way out, also on a throw.
  struct Calling {
    explicit Calling(UiEvent& e) : event(e), serial(++e.serial_) { ++event.depth_; }
    ~Calling() {
      --event.depth_;
      event.sweep();
    }
    UiEvent& event;
    uint64_t serial;
  };

  // The serial is at least 1 so that removed() holds; a removal outside any call is swept at once.
  void markRemoved(Entry& e) { e.removedAfter = serial_ + 1 - (depth_ > 0 ? 1 : 0); }
  void sweep() {
    if (depth_ == 0) std::erase_if(listeners_, [](const auto& e) { return e->removed(); });
  }

  std::vector<PersistentCall> persistent_;
  std::vector<std::unique_ptr<Entry>> listeners_;
  int nextId_ = 1;
  uint64_t serial_ = 0;
  int depth_ = 0;
};

}  // namespace engine

#include "engine/ui/UiEventCodec.h"
