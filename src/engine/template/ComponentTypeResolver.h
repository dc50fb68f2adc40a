#pragma once
// Where type names meet component classes; the component registry implements it.
#include <any>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Component;

class ComponentTypeResolver {
 public:
  virtual ~ComponentTypeResolver() = default;
  // Null when the name is unknown.
  virtual std::unique_ptr<Component> create(std::string_view type) const = 0;
  virtual bool isType(const Component& component, std::string_view type) const = 0;
  // Empty when the component's class is not registered.
  virtual std::string typeName(const Component& component) const = 0;
  // Calls the method bound under that name; false when the component has none.
  virtual bool invoke(Component& component, std::string_view method, const std::any& arg) const = 0;

  static void install(const ComponentTypeResolver* resolver);
  static const ComponentTypeResolver* installed();
};

}  // namespace engine
