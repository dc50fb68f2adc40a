/*
 * Stores component classes and finds them by name or by C++ type, then creates, tests and calls
 * components through the entry found. Entries come in through insert(), from the add() template in
 * the header. A base must be registered before the classes derived from it, because add() copies
 * the base's tables at that moment.
 */
#include "engine/template/ComponentRegistry.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine {

const BoundField<Component>* ComponentType::findField(std::string_view field) const {
  for (const auto& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

// Base methods are copied in front of the class's own, so scanning from the back meets an override
// first.
const BoundMethod<Component>* ComponentType::findMethod(std::string_view method) const {
  // The most derived binding of a name wins.
  for (auto it = methods.rbegin(); it != methods.rend(); ++it)
    if (it->name == method) return &*it;
  return nullptr;
}

ComponentRegistry& ComponentRegistry::shared() {
  // Never destroyed: components may be looked up while statics are torn down.
  static ComponentRegistry& registry = *[] {
    auto* r = new ComponentRegistry();
    // Takes the registry as an argument because calling shared() from here would re-enter the
    // initialisation of this static, which is undefined behaviour.
    registerEngineComponents(*r);
    ComponentTypeResolver::install(r);
    return r;
  }();
  return registry;
}

void ComponentRegistry::insert(ComponentType entry) {
  auto owned = std::make_unique<ComponentType>(std::move(entry));
  // The entry lives on the heap, so this address stays valid while types_ grows; both maps and the
  // base pointers of derived entries rely on that.
  const ComponentType* p = owned.get();
  if (byName_.count(p->name))
    Log::warning(fmt::format("ComponentRegistry: {} registered again", p->name), "engine");
  // A repeated name now leads to the new entry. The old one stays in types_, so pointers already
  // handed out remain valid.
  byName_[p->name] = p;
  byType_.insert_or_assign(p->type, p);
  types_.push_back(std::move(owned));
}

void ComponentRegistry::warnMissingBase(std::string_view name) {
  Log::warning(fmt::format("ComponentRegistry: the base of {} is not registered yet", name), "engine");
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

// typeid gives the object's dynamic class and the lookup is exact: an unregistered class derived
// from a registered one yields null, not its base's entry.
const ComponentType* ComponentRegistry::typeOf(const Component& component) const {
  return find(std::type_index(typeid(component)));
}

std::unique_ptr<Component> ComponentRegistry::create(std::string_view type) const {
  const ComponentType* t = find(type);
  return t && t->make ? t->make() : nullptr;
}

Component* ComponentRegistry::create(std::string_view name, SceneObject& object) const {
  std::unique_ptr<Component> made = create(name);
  if (!made) {
    Log::warning(fmt::format("addComponent: unknown component type {}", name), "engine");
    return nullptr;
  }
  return object.addComponent(std::move(made));
}

bool ComponentRegistry::isType(const Component& component, std::string_view type) const {
  const ComponentType* t = find(type);
  // A registered name also matches derived classes; an unregistered one is compared with the
  // component's own type name.
  if (t) return t->matches(component);
  return component.typeName() == type;
}

std::string ComponentRegistry::typeName(const Component& component) const {
  const ComponentType* t = typeOf(component);
  return t ? t->name : std::string{};
}

bool ComponentRegistry::invoke(Component& component, std::string_view method, const std::any& arg) const {
  const ComponentType* t = typeOf(component);
  const BoundMethod<Component>* m = t ? t->findMethod(method) : nullptr;
  if (!m) return false;
  try {
    m->call(component, arg);
  } catch (const std::bad_any_cast&) {
    Log::error(fmt::format("{}.{}: wrong argument type", t->name, method), "engine");
  }
  // True means the method was found, even if the argument had the wrong type and the call was
  // abandoned.
  return true;
}

}  // namespace engine
