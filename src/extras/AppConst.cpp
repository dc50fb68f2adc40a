/*
 * Builds folder paths below the persistent data folder on first use and keeps them in one static
 * cache. The cache is registered with StaticReset, which empties it so that the next read builds
 * the paths anew.
 */
#include "extras/AppConst.h"

#include "engine/app/Application.h"
#include "engine/core/StaticReset.h"

namespace PelkFramework {

namespace {

struct PathCache {
  std::string cachePath, updateCachePath, dataPath;
};

PathCache& Cache() {
  static PathCache cache;
  // The static initializer registers the reset a single time, on the first call.
  static const bool registered = (engine::StaticReset::add(&cache, [] { cache = PathCache{}; }), true);
  (void)registered;
  return cache;
}

// Returns a reference to the slot itself, so a later reset also empties the text seen by a caller
// who kept the reference.
const std::string& Cached(std::string& slot, std::string_view suffix) {
  if (slot.empty()) slot = AppConst::AssetPath() + std::string(suffix);
  return slot;
}

}  // namespace

bool AppConst::DebugMode() {
  return false;
}

std::string AppConst::AssetPath() {
  return engine::Application::persistentDataPath();
}

const std::string& AppConst::CachePath() {
  return Cached(Cache().cachePath, "/cache");
}
const std::string& AppConst::UpdateCachePath() {
  return Cached(Cache().updateCachePath, "/updatecache");
}
const std::string& AppConst::DataPath() {
  return Cached(Cache().dataPath, "/data");
}

}  // namespace PelkFramework
