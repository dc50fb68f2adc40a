/*
 * Holds one resolver pointer for the process, not owned here and null until install() sets it.
 */
#include "engine/template/ComponentTypeResolver.h"

namespace engine {

namespace {
const ComponentTypeResolver* current = nullptr;
}

void ComponentTypeResolver::install(const ComponentTypeResolver* resolver) {
  current = resolver;
}
const ComponentTypeResolver* ComponentTypeResolver::installed() {
  return current;
}

}  // namespace engine
