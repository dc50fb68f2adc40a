#include "platform/RegisterComponents.h"

#include "engine/template/ComponentRegistry.h"
#include "platform/AndroidPlatformWrapper.h"
#include "platform/VideoLoadItem.h"

namespace platform {

void RegisterComponents(engine::ComponentRegistry& registry) {
  registry.add<AndroidPlatformWrapper>("AndroidPlatformWrapper");
  registry.add<VideoLoadItem>("VideoLoadItem");
}

}  // namespace platform
