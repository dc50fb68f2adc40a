#pragma once
// UiEvent fields in templates: an array of persistent calls
//   [{"ref": "path", "component": "Type", "index": 0, "method": "OnClick", "arg": 3}]
// "ref" is relative to the template root ("" is the root) and "component" names a registered type. An
// unresolved target warns and its call does nothing. Clones keep the calls, remapped into the copy;
// runtime listeners belong to the original.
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
    std::vector<PersistentCall> calls(j.size());
    for (size_t i = 0; i < j.size(); ++i)
      if (!detail::readPersistentCall(j[i], calls[i], b)) return false;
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
