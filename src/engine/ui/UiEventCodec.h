#pragma once
// UiEvent fields in templates: an array of persistent calls
//   [{"ref": "path", "component": "Type", "index": 0, "method": "OnClick", "arg": 3}]
// "ref" is relative to the template root ("" is the root) and "component" names a registered type. An
// unresolved target warns and its call does nothing; an entry that is no call warns and is left out.
// Clones keep the calls, remapped into the copy; runtime listeners belong to the original.
#include "engine/template/FieldCodec.h"
#include "engine/ui/UiEvent.h"

namespace engine {

namespace detail {
// One call from its JSON; false when the entry is not a call at all.
bool readPersistentCall(const Json& j, PersistentCall& call, BindContext& b);
Json writePersistentCall(const PersistentCall& call);
}  // namespace detail

template <class... A>
struct FieldCodec<UiEvent<A...>> {
  static bool read(const Json& j, UiEvent<A...>& f, BindContext& b) {
    if (!j.is_array()) return false;
    std::vector<PersistentCall> calls;
    for (const Json& entry : j) {
      PersistentCall call;
      if (detail::readPersistentCall(entry, call, b)) {
        calls.push_back(std::move(call));
      } else {
        b.warn("not a persistent call: " + entry.dump());
      }
    }
    f.persistentCalls() = std::move(calls);
    return true;
  }
  static Json write(const UiEvent<A...>& f) {
    Json out = Json::array();
    for (const PersistentCall& call : f.persistentCalls()) out.push_back(detail::writePersistentCall(call));
    return out;
  }
  static void copy(const UiEvent<A...>& from, UiEvent<A...>& to, CloneContext& c) {
    std::vector<PersistentCall> calls = from.persistentCalls();
    for (PersistentCall& call : calls) call.target = Handle<Component>(c.map(call.target.get()));
    to.persistentCalls() = std::move(calls);
  }
};

}  // namespace engine
