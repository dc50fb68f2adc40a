#pragma once
// Small helpers of the framework's code.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/SystemInfo.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Camera;
class Canvas;
class Sprite;
class Template;
class Text;
class Texture2D;
}  // namespace engine

namespace PelkFramework {

class ISceneCharacter;
class UIMgr;

enum class CheckFuncResult : int { False = 0, True = 1, LevelLimit = 2, TimeLimit = 3, None = 4 };

class CommonHelper {
 public:
  using ButtonCallback = std::function<void(engine::SceneObject*)>;

  // Replaces the hook code put on the button's click with one that passes the button's object.
  static void AddBtnMsg(engine::SceneObject* buttonObj, ButtonCallback callback);
  // Clears the click hooks code put on the button; the callback is not looked at.
  static void RemoveBtnMsg(engine::SceneObject* buttonObj, const ButtonCallback& callback);

  // A copy named like the template, under parent in local placement, with the template's own local
  // position, rotation and scale; null for a missing template.
  static engine::SceneObject* InstantiateGoByPrefab(const engine::Template* prefab,
                                                    engine::Transform* parent);
  template <class T>
  static T* AddSingleComponent(engine::SceneObject* object);
  // The first T under the object (itself and all descendants, inactive ones too) on an object of that name.
  template <class T>
  static T* GetComponentByName(engine::SceneObject* object, std::string_view name);
  template <class T>
  static std::vector<T*> GetComponentsByName(engine::SceneObject* object);
  // Every object under the object whose name contains childName.
  static std::vector<engine::SceneObject*> GetGameObjectsByName(engine::SceneObject* object,
                                                                std::string_view childName);
  static bool isNotNull(const ISceneCharacter* character);
  // False for no key or no or an empty list; otherwise whether an element equals the key.
  static bool IsArrayContainString(const std::optional<std::string>& key,
                                   const std::vector<std::string>* list);

  // The world point through gameCamera to the screen, then into the canvas's rect through its camera.
  static engine::Vector2 WorldToUIPoint(const engine::Camera* gameCamera, const engine::Canvas* canvas,
                                        engine::Vector3 worldPos);
  static UIMgr* GetUIMgr();
  // Every feature is open in this build.
  static CheckFuncResult CheckFuncOpen(std::string_view funcName, bool isTips);

  // The versions kept in the preference store; none while the package version was never stored.
  static std::optional<std::string> PackageVersion();
  static void SetPackageVersion(std::string_view version);
  static std::vector<int> PackageVersionInt();
  // The hot-update version, or the package version while that is empty.
  static std::optional<std::string> HotUpdateVersion();
  static void SetHotUpdateVersion(std::string_view version);
  static std::vector<int> HotUpdateVersionInt();
  static std::string APKBuildVersion() { return "0.0.0.0"; }
  static bool IsValueEqualPrefs(std::string_view key, std::string_view value);

  // "1023B", "1.00KB", "1.00MB": single-precision divisions, two decimals.
  static std::string FormatByte(int64_t bytes);
  static std::string FormatKB(float kb);
  // False for an empty path; a missing folder is made (false), else whether the file is there.
  static bool CheckLocalFileExist(const std::string& filePath);

  // The height of the "Terrain" layer below the point, probed from 300 units above it; 0 when none.
  static float GetTerrainHeight(engine::Vector3 vPos, float fRadius);
  static float GetNavMeshHeight(engine::Vector3 vPos) { return GetTerrainHeight(vPos, 0.f); }

  // Shows content one more character every delta seconds of framework time, then runs onComplete.
  static void TextTyperEffect(engine::Text* text, const std::string& content, float delta,
                              std::function<void()> onComplete);
  // A centred sprite of the rectangle, clipped (with a warning) to the texture's width and height.
  static std::shared_ptr<engine::Sprite> SliceTextureToSprite(
      const std::shared_ptr<engine::Texture2D>& texture, float x, float y, float width, float height);

  // "Device And Sysinfo:\r\n", then "<label>: <value> \r\n" per fact, in the fixed label order. It
  // holds the device's unique id: log MaskedDeviceInfo() instead.
  static std::string GetDeviceInfo();
  // The same text with all but the last four characters of the device id starred.
  static std::string MaskedDeviceInfo();
  // On a phone the device's level (0 to 1); elsewhere 1.
  static float GetBatteryLevel();
  static engine::BatteryStatus GetBatteryStatus();
  // 0 not reachable, 1 through the carrier's data network, 2 through a local area network.
  static int GetNetworkStatus();
  // The address lookup is not built: logs and gives "未获取到外网ip" at once.
  static std::string GetHostIp();
  // -1 off the phone platforms; on one, 1 with 8-byte pointers, else 2.
  static int GetNotSystemArchType();
  // Unloads every asset nothing references, then a full collection.
  static void ClearMemory();
  // baseV's parts in order, as integers: -1 when baseV is older, 1 when newer, 0 when equal. Parts
  // newV lacks count as 0 ("1.2" against "1" gives 1), newV's extra parts are not looked at, and a part
  // that is not a number logs and counts as 0.
  static int CompareVersion(std::string_view baseV, std::string_view newV);

 private:
  static void WarnNoObjectToAddTo();
};

template <class T>
T* CommonHelper::AddSingleComponent(engine::SceneObject* object) {
  if (!object) {
    WarnNoObjectToAddTo();
    return nullptr;
  }
  if (T* found = object->getComponent<T>()) return found;
  return object->addComponent<T>();
}

template <class T>
T* CommonHelper::GetComponentByName(engine::SceneObject* object, std::string_view name) {
  if (!object) return nullptr;
  for (T* found : object->getComponentsInChildren<T>(true)) {
    if (found->sceneObject().name() == name) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> CommonHelper::GetComponentsByName(engine::SceneObject* object) {
  if (!object) return {};
  return object->getComponentsInChildren<T>(true);
}

}  // namespace PelkFramework
