/*
 * Keeps one platform object in a static slot, creates it as an AndroidPlatform on first use, and
 * writes property dictionaries as JSON text.
 */
#include "platform/PlatformFactory.h"

#include <nlohmann/json.hpp>

#include "core/FullSerializerAPI.h"
#include "engine/core/StaticReset.h"
#include "platform/AndroidPlatform.h"

namespace {
std::unique_ptr<PlatformFactory>& Slot() {
  static std::unique_ptr<PlatformFactory> slot;
  // A static initializer runs once, so the reset is added once however often Slot is called.
  static const bool registered = (engine::StaticReset::add(&slot, [] { slot.reset(); }), true);
  (void)registered;
  return slot;
}
}  // namespace

PlatformFactory* PlatformFactory::Instance() {
  auto& slot = Slot();
  // After a reset the next call builds a new object, so callers must not keep the pointer across
  // one.
  if (!slot) slot = CreatePlatformInterface();
  return slot.get();
}

std::unique_ptr<PlatformFactory> PlatformFactory::CreatePlatformInterface() {
  return std::make_unique<AndroidPlatform>();
}

std::string PlatformFactory::PropertiesJson(const Properties& dic) {
  FullSerializerAPI::Json object = FullSerializerAPI::Json::object();
  for (const auto& [key, value] : dic) object[key] = value;
  return FullSerializerAPI::Serialize(object, false, false);
}
