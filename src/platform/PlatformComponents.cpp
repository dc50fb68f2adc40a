#include "platform/PlatformComponents.h"

#include "engine/ComponentRegistry.h"
#include "platform/AndroidPlatformWrapper.h"
#include "platform/VideoLoadItem.h"

void RegisterPlatformComponents(engine::ComponentRegistry& registry) {
  registry.add<AndroidPlatformWrapper>("AndroidPlatformWrapper");
  registry.add<VideoLoadItem>("VideoLoadItem");
}
