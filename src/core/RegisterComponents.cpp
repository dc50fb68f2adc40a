#include "core/RegisterComponents.h"

namespace core {

// None of its components is made by type name yet.
void RegisterComponents(engine::ComponentRegistry& registry) {
  (void)registry;
}

}  // namespace core
