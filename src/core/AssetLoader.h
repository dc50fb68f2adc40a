#pragma once
// The game's front door for loading assets by path. Only the built-in mode exists: the bundle mode's
// switch is never turned on, so its cache and sweep are kept as state only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/asset/Assets.h"
#include "engine/core/Log.h"

namespace Foundation {

class AssetLoader {
 public:
  static constexpr int CHECK_INTERVAL = 10;

  // The asset at path as a T; empty when there is none, it is of another class, or the path is refused.
  // Paths come from the tables: absolute paths, "..", backslashes and NUL never reach the store.
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    if (!IsAcceptable(path)) {
      engine::Log::error(fmt::format("AssetLoader: refused asset path '{}'", Printable(path)), "game");
      return nullptr;
    }
    return engine::Assets::load<T>(path);
  }

  // Nothing calls the asynchronous form; it completes at once in the built-in mode.
  template <class T>
  static void LoadAsync(std::string_view path, const std::function<void(std::shared_ptr<T>)>& callback) {
    auto asset = Load<T>(path);
    if (callback) callback(asset);
  }

  // The bundle-mode sweep clock; the sweep itself has nothing to sweep without bundles.
  static void Update(float deltaTime) {
    time() += deltaTime;
    if (time() < CHECK_INTERVAL) return;
    time() = 0.f;
  }
  static void Release() { time() = 0.f; }
  static float Time() { return time(); }
  static bool HasAB() { return false; }

  static bool IsAcceptable(std::string_view path) {
    if (path.empty()) return true;  // simply missing
    if (path.front() == '/' || path.find("..") != std::string_view::npos) return false;
    return path.find('\\') == std::string_view::npos && path.find('\0') == std::string_view::npos &&
           path.find(':') == std::string_view::npos;
  }

 private:
  static float& time() {
    static float accumulated = 0.f;
    return accumulated;
  }
  static std::string Printable(std::string_view path) {
    std::string out;
    for (char c : path) out += c == '\0' ? std::string("\\0") : std::string(1, c);
    return out;
  }
};

}  // namespace Foundation
