#include "data/RegisterComponents.h"

namespace data {

// None of its components is made by type name yet.
void RegisterComponents(engine::ComponentRegistry& registry) {
  (void)registry;
}

}  // namespace data
