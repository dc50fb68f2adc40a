#pragma once
// Component classes by name, with their binding tables. Registration is explicit: the engine adds its
// own types, the game adds its types through its RegisterAll.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/template/Binder.h"
#include "engine/template/ComponentTypeResolver.h"

namespace engine {

struct ComponentType {
  ComponentType(std::string n, std::type_index t) : name(std::move(n)), type(t) {}
  std::string name;
  std::type_index type;
  const ComponentType* base = nullptr;
  std::function<std::unique_ptr<Component>()> make;  // empty for abstract or base-only classes
  std::function<bool(const Component&)> matches;     // the component is this class or derives from it
  std::vector<BoundField<Component>> fields;         // the base's fields first
  std::vector<BoundMethod<Component>> methods;

  const BoundField<Component>* findField(std::string_view field) const;
  const BoundMethod<Component>* findMethod(std::string_view method) const;
};

class ComponentRegistry : public ComponentTypeResolver {
 public:
  ComponentRegistry() = default;
  // The process-wide registry with the engine's types, installed as the type resolver.
  static ComponentRegistry& shared();

  // Calls T::Bind(Binder<T>&) when T has one; Base (registered earlier) contributes its fields first.
  template <class T, class Base = void>
  void add(std::string_view name) {
    static_assert(std::is_base_of_v<Component, T>);
    Binder<T> binder;
    if constexpr (requires { T::Bind(binder); }) T::Bind(binder);
    ComponentType entry(std::string(name), std::type_index(typeid(T)));
    if constexpr (!std::is_void_v<Base>) {
      static_assert(std::is_base_of_v<Base, T>);
      entry.base = find(std::type_index(typeid(Base)));
      if (entry.base) {
        entry.fields = entry.base->fields;
        entry.methods = entry.base->methods;
      } else {
        warnMissingBase(name);
      }
    }
    if constexpr (std::is_default_constructible_v<T>)
      entry.make = [] { return std::unique_ptr<Component>(new T()); };
    entry.matches = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    for (const auto& f : binder.fields()) {
      entry.fields.push_back(
          {f.name,
           [r = f.read](Component& c, const Json& j, BindContext& b) { return r(static_cast<T&>(c), j, b); },
           [w = f.write](const Component& c) { return w(static_cast<const T&>(c)); },
           [cp = f.copy](const Component& from, Component& to, CloneContext& ctx) {
             cp(static_cast<const T&>(from), static_cast<T&>(to), ctx);
           }});
    }
    for (const auto& m : binder.methods()) {
      entry.methods.push_back(
          {m.name, [call = m.call](Component& c, const std::any& a) { call(static_cast<T&>(c), a); }});
    }
    insert(std::move(entry));
  }

  const ComponentType* find(std::string_view name) const;
  const ComponentType* find(std::type_index type) const;
  // The registered entry of the component's own class; null when unregistered.
  const ComponentType* typeOf(const Component& component) const;
  // Adds a component of that type to the object; null (and a warning) when unknown.
  Component* create(std::string_view name, SceneObject& object) const;

  std::unique_ptr<Component> create(std::string_view type) const override;
  bool isType(const Component& component, std::string_view type) const override;
  std::string typeName(const Component& component) const override;
  bool invoke(Component& component, std::string_view method, const std::any& arg) const override;

 private:
  void insert(ComponentType entry);
  static void warnMissingBase(std::string_view name);

  std::vector<std::unique_ptr<ComponentType>> types_;
  std::unordered_map<std::string, const ComponentType*> byName_;
  std::unordered_map<std::type_index, const ComponentType*> byType_;
};

// The engine's own component types, area by area (engine/app/RegisterEngine.cpp).
void registerEngineComponents(ComponentRegistry& registry);

}  // namespace engine
