/*
 * Identifies the component's kind by the address of a file-local constant.
 */
#include "engine/ui/UiRaycaster.h"

namespace engine {

namespace {
const char raycasterKind = 0;
}

const void* UiRaycaster::uniqueKind() const {
  return &raycasterKind;
}

}  // namespace engine
