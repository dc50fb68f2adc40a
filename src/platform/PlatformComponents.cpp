/*
 * Adds two component classes to the registry it is given, each under its class name as text.
 */
#include "platform/PlatformComponents.h"

#include "engine/template/ComponentRegistry.h"
#include "platform/AndroidPlatformWrapper.h"
#include "platform/VideoLoadItem.h"

void RegisterPlatformComponents(engine::ComponentRegistry& registry) {
  registry.add<AndroidPlatformWrapper>("AndroidPlatformWrapper");
  registry.add<VideoLoadItem>("VideoLoadItem");
}
