/*
 * Reads the calls wired to an event from JSON, runs them and writes them out as JSON. Reading
 * resolves each reference into a component handle, so running needs only that handle, the method
 * name and an argument. A reference that does not resolve costs a warning, not the call: it is
 * kept with an empty target and does nothing when run.
 */
#include "engine/ui/UiEventCodec.h"

#include <fmt/format.h>

#include "engine/template/ComponentRegistry.h"

namespace engine::detail {

void invokePersistent(const PersistentCall& call, const std::any& dynamic) {
  Component* target = call.target.get();
  const ComponentTypeResolver* resolver = ComponentTypeResolver::installed();
  if (!target || !resolver) return;
  // A fixed argument wins over the event's own; with neither, the method is invoked with an empty
  // std::any.
  const std::any& argument = call.argument.has_value() ? call.argument : dynamic;
  if (!resolver->invoke(*target, call.method, argument)) {
    Log::warning(
        fmt::format("UiEvent: {} on '{}' has no method {}", target->typeName(), target->name(), call.method),
        "engine");
  }
}

// False means the JSON has the wrong shape, and the call may then be half filled; an unresolved
// target still returns true.
bool readPersistentCall(const Json& j, PersistentCall& call, BindContext& b) {
  if (!j.is_object() || !j.contains("method") || !j["method"].is_string()) return false;
  if (j.contains("ref") && !j["ref"].is_string()) return false;
  call.method = j["method"].get<std::string>();
  if (auto arg = j.find("arg"); arg != j.end()) {
    // Integers are tested before numbers in general, which include them: 3 is stored as an int,
    // 3.5 as a float.
    if (arg->is_boolean()) {
      call.argument = arg->get<bool>();
    } else if (arg->is_number_integer()) {
      call.argument = arg->get<int>();
    } else if (arg->is_number()) {
      call.argument = arg->get<float>();
    } else if (arg->is_string()) {
      call.argument = arg->get<std::string>();
    } else {
      return false;
    }
  }
  std::string path = j.value("ref", std::string{});
  std::string type = j.contains("component") && j["component"].is_string() ? j["component"].get<std::string>()
                                                                           : std::string{};
  SceneObject* object = b.findObject ? b.findObject(path) : nullptr;
  Component* target = nullptr;
  if (object && !type.empty() && b.findComponent) {
    int index = j.contains("index") && j["index"].is_number_integer() ? j["index"].get<int>() : 0;
    target = b.findComponent(*object, type, index);
  }
  // Gives one warning at most, for the first problem found; a missing method still leaves the
  // target set.
  if (type.empty()) {
    b.warn(fmt::format("the call {} names no component", call.method));
  } else if (!target) {
    b.warn(fmt::format("unresolved reference '{}' ({}) of the call {}", path, type, call.method));
  } else if (const ComponentType* t = ComponentRegistry::shared().typeOf(*target);
             !t || !t->findMethod(call.method)) {
    b.warn(fmt::format("{} has no method {}", type, call.method));
  }
  call.target = Handle<Component>(target);
  return true;
}

Json writePersistentCall(const PersistentCall& call) {
  Json out = Json::object();
  Component* target = call.target.get();
  out["ref"] = target ? Json(target->name()) : Json(nullptr);
  out["component"] = target ? Json(target->typeName()) : Json(nullptr);
  out["method"] = call.method;
  // The pointer form of any_cast gives null for another type, so at most one of these lines writes
  // "arg"; without a fixed argument the key is left out.
  if (const bool* v = std::any_cast<bool>(&call.argument)) out["arg"] = *v;
  if (const int* v = std::any_cast<int>(&call.argument)) out["arg"] = *v;
  if (const float* v = std::any_cast<float>(&call.argument)) out["arg"] = *v;
  if (const std::string* v = std::any_cast<std::string>(&call.argument)) out["arg"] = *v;
  return out;
}

}  // namespace engine::detail
