#pragma once
// The newer helper facade of the framework's code; device and network facts forward to CommonHelper.
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/app/SystemInfo.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

namespace engine {
class RawImage;
class SceneObject;
}  // namespace engine

namespace PelkFramework {

class CommonUtil {
 public:
  // The background blur behind a panel: its child "blur_" + panelName shows the effect camera's blurred
  // picture (the child is made, first under the panel, when missing).
  static void ShowUIBlur(engine::SceneObject* panel, const std::string& panelName);
  static void SetBlurRawImage(engine::RawImage* rawImage);
  static engine::SceneObject* CreateUIBlur(engine::SceneObject* panel, const std::string& blurName);
  // The modal mask: a child "mask_" + panelName in ColorUIMask, made when missing, else activated.
  static void ShowUIMask(engine::SceneObject* panel, const std::string& panelName);
  static engine::SceneObject* CreateUIMask(engine::SceneObject* panel, const std::string& maskName);
  static void DestroyUIBlur();

  static std::string GetDeviceInfo();
  static float GetBatteryLevel();
  static engine::BatteryStatus GetBatteryStatus();
  static int GetNetworkStatus();
  static bool NetAvailable() { return GetNetworkStatus() != 0; }
  static bool IsWifi() { return GetNetworkStatus() == 2; }
  static std::string GetHostIp();

  // Inverted, as the framework has always had it (nothing calls it): false for nothing and for a
  // destroyed engine object, true for a live one; anything else is an error.
  template <class T>
  static bool IsNull(const T& asset);
};

namespace detail {
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<engine::Handle<T>> : std::true_type {};
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {};
}  // namespace detail

template <class T>
bool CommonUtil::IsNull(const T& asset) {
  if constexpr (std::is_null_pointer_v<T>) {
    return false;
  } else if constexpr (detail::IsHandle<T>::value) {
    return asset.get() != nullptr;
  } else if constexpr (detail::IsShared<T>::value) {
    if (!asset) return false;
    if constexpr (std::is_base_of_v<engine::Object, typename T::element_type>) return true;
    throw std::invalid_argument("InVaild Asset Type:" + engine::demangledTypeName(typeid(*asset)));
  } else {
    throw std::invalid_argument("InVaild Asset Type:" + engine::demangledTypeName(typeid(T)));
  }
}

}  // namespace PelkFramework
