#pragma once
// The newer helper facade of the framework's code; device and network facts forward to CommonHelper.
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/app/SystemInfo.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "extras/CommonHelper.h"
#include "extras/IAssetTrackMgr.h"

namespace engine {
class Camera;
class Canvas;
class Component;
class RawImage;
class SceneObject;
class Transform;
}  // namespace engine

namespace PelkFramework {

class SceneMgr;

class CommonUtil {
 public:
  static inline engine::Vector3 vec3Tmp;
  static inline engine::Vector2 vec2Tmp;
  static constexpr float downloadTimeout = 3.f;

  static void AddBtnMsg(engine::SceneObject* buttonObj, CommonHelper::ButtonCallback callback);
  static void RemoveBtnMsg(engine::SceneObject* buttonObj, const CommonHelper::ButtonCallback& callback);

  // The object's component of a registered class, added when missing.
  static engine::Component* AddSingleComponent(engine::SceneObject* object, std::type_index type);
  // The component of that type name when present, else AddCustomComponent.
  static engine::Component* AddSingleComponent(engine::SceneObject* object, std::string_view typeName);
  // Adds one of the nine kinds the framework's windows need, by exact (case-sensitive) name.
  static engine::Component* AddCustomComponent(engine::SceneObject* object, std::string_view typeName);
  // The first object under the object (itself included, depth first) with exactly that name.
  static engine::SceneObject* GetGameObjectByName(engine::SceneObject* object, std::string_view childName);
  // "." is the object, ".." its parent; otherwise a slash-separated path of child names.
  static engine::SceneObject* FindChildByPath(engine::SceneObject* object, std::string_view childPath);
  static engine::Component* GetComponentByPath(engine::SceneObject* object, std::string_view childPath,
                                               std::string_view typeName);
  // One entry per object under the object, null where it lacks the component; inactive ones always count.
  static std::vector<engine::Component*> GetComponentsInChildren(engine::SceneObject* object,
                                                                 std::string_view typeName,
                                                                 bool includeInactive);
  static int ChildCount(engine::SceneObject* object);
  static engine::SceneObject* GetChild(engine::SceneObject* object, int index);
  static int ActivedChildCount(const engine::Transform& transform);

  static engine::SceneObject* GetUIRootObj();
  static engine::Transform* GetUIRootTransform();
  static engine::SceneObject* GetUICameraObj();
  static engine::Canvas* GetUIRoot();
  static engine::Camera* GetUICamera();
  static engine::Camera* GetMainCamera();
  static engine::SceneObject* GetMainGameObj();
  static engine::SceneObject* GetEffectCameraObj();
  static engine::Camera* GetEffectCamera();
  // Drags on the full-screen mask turn the main camera.
  static void HandleMainCameraEvent(engine::SceneObject* fullMask);
  static engine::Vector2 WorldToUIPoint(const engine::Camera* gameCamera, const engine::Canvas* canvas,
                                        engine::Vector3 worldPos);
  static SceneMgr* GetSceneMgr();

  static bool CheckLocalFileExist(const std::string& filePath);
  static std::string GetAssetPath();
  // The bytes of the text asset at path; none when it is missing.
  static std::optional<std::string> LoadTextWithBytes(std::string_view path);
  static float GetTerrainHeight(float x, float y, float z, float fRadius);
  // Runs nothing: the framework never needed the next-frame call.
  static void DelayInvokeNextFrame(const std::function<void()>& /*action*/) {}

  // The framework's asset tracker; every call below forwards to it.
  static Foundation::IAssetTrackMgr* AssetTrackMgr();
  static void SetAssetTrackMgr(std::unique_ptr<Foundation::IAssetTrackMgr> tracker);
  // Makes a tracker without a root transform or an instantiate action, unless one exists.
  static void Initialize();
  static void Dispose();
  static engine::SceneObject* InstantiatePrefab(std::string_view path, engine::Transform* parent);
  static engine::SceneObject* GetGameObject(std::string_view path, engine::Transform* parent);
  static void ReleaseGameObject(std::string_view path, engine::SceneObject* object);
  static void DiscardGameObject(std::string_view path, engine::SceneObject* object);
  static std::shared_ptr<engine::Asset> GetAsset(std::string_view path, const Foundation::AssetType& type);
  static void ReleaseAsset(std::string_view path, std::shared_ptr<engine::Asset> asset);
  static void SetCapcitySize(std::string_view group, int capcity);
  static void SetDisposeInterval(std::string_view group, int disposeTimeInterval);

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
