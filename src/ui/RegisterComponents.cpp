#include "ui/RegisterComponents.h"

namespace ui {

// None of its components is made by type name yet.
void RegisterComponents(engine::ComponentRegistry& registry) {
  (void)registry;
}

}  // namespace ui
