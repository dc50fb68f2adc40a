/*
 * Finds a child by path for GetOrAddComponent, and logs a miss under the name of the operation
 * that asked.
 */
#include "ui/MethodExtension.h"

engine::Transform* MethodExtension::FindChild(engine::Transform* from, std::string_view path,
                                              std::string_view operation) {
  engine::Transform* child = from ? from->find(path) : nullptr;
  if (!child) {
    engine::Log::error(std::string(operation) + " not Find Child at Path:" + std::string(path), "engine");
  }
  return child;
}
