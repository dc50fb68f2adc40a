#pragma once
// A UI event: persistent calls from templates run first (template order), then runtime listeners in the
// order they were added. invoke() walks a snapshot, so listeners may add or remove listeners; an exception
// propagates to the caller (the event guard of the delivery logs it).
#include <algorithm>
#include <any>
#include <functional>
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

  // An id for removeListener.
  int addListener(Listener fn) {
    int id = nextId_++;
    listeners_.push_back({id, std::move(fn)});
    return id;
  }
  bool removeListener(int id) {
    return std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; }) > 0;
  }
  // Runtime listeners only: the template's calls stay.
  void removeAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  const std::vector<PersistentCall>& persistentCalls() const { return persistent_; }
  std::vector<PersistentCall>& persistentCalls() { return persistent_; }

  void invoke(A... args) {
    if (!persistent_.empty()) {
      std::any dynamic = detail::dynamicArgument<A...>(args...);
      std::vector<PersistentCall> calls = persistent_;
      for (const PersistentCall& call : calls) detail::invokePersistent(call, dynamic);
    }
    if (listeners_.empty()) return;
    std::vector<Entry> snapshot = listeners_;
    for (const Entry& e : snapshot) e.fn(args...);
  }

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  std::vector<PersistentCall> persistent_;
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

}  // namespace engine

#include "engine/ui/UiEventCodec.h"
