// The lookups, roots and forwards of CommonUtil. Before Initialize there is no tracker, and its
// forwards answer null or do nothing.
#include <utility>

#include "core/AssetLoader.h"
#include "engine/asset/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiRaycaster.h"
#include "extras/AppConst.h"
#include "extras/AssetTrackMgr.h"
#include "extras/CommonUtil.h"
#include "extras/GUIHelper.h"
#include "extras/GameManager.h"
#include "extras/SorterTag.h"
#include "extras/TouchHelper.h"
#include "extras/UGUIMsgHandler.h"
#include "ui/SmallWidgets.h"

namespace PelkFramework {

namespace {

// The function-local static is built on first use, and callers get a reference to the one owning
// pointer, so Initialize and SetAssetTrackMgr can replace the tracker in place.
std::unique_ptr<Foundation::IAssetTrackMgr>& TrackerSlot() {
  static std::unique_ptr<Foundation::IAssetTrackMgr> tracker;
  // This initialiser runs once, so the reset callback is registered a single time however often
  // the slot is read. After the callback has destroyed the tracker, the slot reads null until it
  // is filled again.
  static const bool registered = [] {
    engine::StaticReset::add(&tracker, [] { tracker.reset(); });
    return true;
  }();
  (void)registered;
  return tracker;
}

// Searches depth first, testing an object before its children, and stops at the first match. If
// the root has children A and X, and A also has a child X, the X below A is returned, because A's
// whole subtree is searched before the second child.
engine::SceneObject* FirstNamed(engine::SceneObject& object, std::string_view name) {
  if (object.name() == name) return &object;
  for (engine::Transform* child : object.transform().children()) {
    if (engine::SceneObject* found = FirstNamed(child->sceneObject(), name)) return found;
  }
  return nullptr;
}

// Appends one entry for each object of the subtree, parents before children. The result of
// getComponent goes in unfiltered, so an object without the component leaves a null entry and
// callers must check before dereferencing.
void AppendComponentsOf(engine::SceneObject& object, std::string_view typeName,
                        std::vector<engine::Component*>& out) {
  out.push_back(object.getComponent(typeName));
  for (engine::Transform* child : object.transform().children()) {
    AppendComponentsOf(child->sceneObject(), typeName, out);
  }
}

// Fixes T behind a plain function signature, so that its instances can sit in the kinds table as
// function pointers.
template <class T>
engine::Component* Add(engine::SceneObject& object) {
  return object.addComponent<T>();
}

}  // namespace

void CommonUtil::AddBtnMsg(engine::SceneObject* buttonObj, CommonHelper::ButtonCallback callback) {
  CommonHelper::AddBtnMsg(buttonObj, std::move(callback));
}

void CommonUtil::RemoveBtnMsg(engine::SceneObject* buttonObj, const CommonHelper::ButtonCallback& callback) {
  CommonHelper::RemoveBtnMsg(buttonObj, callback);
}

// Reuses a matching component before making one. The type must be in the registry: an unknown type
// gives null even if the object carries such a component, since the matching is done by the
// registry entry.
engine::Component* CommonUtil::AddSingleComponent(engine::SceneObject* object, std::type_index type) {
  if (!object) {
    engine::Log::warning("要添加组件的物体为空！");
    return nullptr;
  }
  const engine::ComponentType* entry = engine::ComponentRegistry::shared().find(type);
  if (!entry) return nullptr;
  // Components are tried in index order, and the first one the entry accepts is returned.
  for (int i = 0; i < object->componentCount(); ++i) {
    if (entry->matches(*object->componentAt(i))) return object->componentAt(i);
  }
  // An entry without a make function can be found on an object but not added, so a missing
  // component then gives null.
  return entry->make ? object->addComponent(entry->make()) : nullptr;
}

// Asks the object first, so a name that the table in AddCustomComponent does not hold still
// succeeds when the component is already there. Only a miss goes on to that table.
engine::Component* CommonUtil::AddSingleComponent(engine::SceneObject* object, std::string_view typeName) {
  if (!object) {
    engine::Log::warning("要添加组件的物体为空！");
    return nullptr;
  }
  if (engine::Component* found = object->getComponent(typeName)) return found;
  return AddCustomComponent(object, typeName);
}

// Does not look for an existing component, which is what sets it apart from AddSingleComponent;
// call that one when a second component is not wanted.
engine::Component* CommonUtil::AddCustomComponent(engine::SceneObject* object, std::string_view typeName) {
  if (!object) {
    engine::Log::warning("要添加组件的物体为空！");
    return nullptr;
  }
  using Adder = engine::Component* (*)(engine::SceneObject&);
  // Names are compared whole and case-sensitively. A new kind needs a row here before it can be
  // added by name; an unlisted name ends in the warning below and null.
  static constexpr std::pair<std::string_view, Adder> kinds[] = {
      {"GraphicRaycaster", &Add<engine::UiRaycaster>},
      {"ParticleOrderAutoSorter", &Add<ParticleOrderAutoSorter>},
      {"Button", &Add<engine::Button>},
      {"UGUIMsgHandler", &Add<UGUIMsgHandler>},
      {"Image", &Add<engine::Image>},
      {"RectTransform",
       [](engine::SceneObject& o) -> engine::Component* {
         // This row does not go through addComponent: the object's own transform is made into a
         // rect one first, and that is what gets returned.
         o.transform().makeRect();
         return o.rectTransform();
       }},
      {"RawImage", &Add<engine::RawImage>},
      {"Canvas", &Add<engine::Canvas>},
      {"SorterTag", &Add<SorterTag>},
  };
  for (const auto& [name, add] : kinds) {
    if (name == typeName) return add(*object);
  }
  engine::Log::warning(engine::text::format("期望添加的类型{0}未做处理!", std::string(typeName)));
  return nullptr;
}

// The object itself is tested too, so passing its own name returns it rather than a descendant.
engine::SceneObject* CommonUtil::GetGameObjectByName(engine::SceneObject* object,
                                                     std::string_view childName) {
  return object ? FirstNamed(*object, childName) : nullptr;
}

engine::SceneObject* CommonUtil::FindChildByPath(engine::SceneObject* object, std::string_view childPath) {
  if (!object) {
    engine::Log::warning("FindChildByPath方法传入的根节点为空！");
    return nullptr;
  }
  // The two special paths are recognised only as the whole string; something like "../Panel" goes
  // to Transform::find unchanged. For ".." an object without a parent gives null.
  if (childPath == ".") return object;
  if (childPath == "..") {
    engine::Transform* parent = object->transform().parent();
    return parent ? &parent->sceneObject() : nullptr;
  }
  engine::Transform* child = object->transform().find(childPath);
  return child ? &child->sceneObject() : nullptr;
}

// A path that leads nowhere returns null without a warning from here, while a child found without
// the component is logged with its path and type.
engine::Component* CommonUtil::GetComponentByPath(engine::SceneObject* object, std::string_view childPath,
                                                  std::string_view typeName) {
  engine::SceneObject* child = FindChildByPath(object, childPath);
  if (!child) return nullptr;
  engine::Component* found = child->getComponent(typeName);
  if (!found) {
    engine::Log::warning(
        engine::text::format("没有在路径:{0}上找到组件:{1}!", std::string(childPath), std::string(typeName)));
  }
  return found;
}

// A null object gives an empty vector. Otherwise there is at least one entry, the one for the
// object itself, and it may be null.
std::vector<engine::Component*> CommonUtil::GetComponentsInChildren(engine::SceneObject* object,
                                                                    std::string_view typeName,
                                                                    bool /*includeInactive*/) {
  std::vector<engine::Component*> found;
  if (object) AppendComponentsOf(*object, typeName, found);
  return found;
}

int CommonUtil::ChildCount(engine::SceneObject* object) {
  return object ? object->transform().childCount() : 0;
}

engine::SceneObject* CommonUtil::GetChild(engine::SceneObject* object, int index) {
  engine::Transform* child = object ? object->transform().getChild(index) : nullptr;
  return child ? &child->sceneObject() : nullptr;
}

// Looks at direct children only, each by its own activeSelf(). With three children of which one is
// switched off the result is 2, whatever lies deeper.
int CommonUtil::ActivedChildCount(const engine::Transform& transform) {
  int active = 0;
  for (engine::Transform* child : transform.children()) {
    if (child->sceneObject().activeSelf()) ++active;
  }
  return active;
}

engine::SceneObject* CommonUtil::GetUIRootObj() {
  return GUIHelper::GetUIRootObj();
}

engine::Transform* CommonUtil::GetUIRootTransform() {
  engine::SceneObject* root = GUIHelper::GetUIRootObj();
  return root ? &root->transform() : nullptr;
}

engine::SceneObject* CommonUtil::GetUICameraObj() {
  return GUIHelper::GetUICameraObj();
}

engine::Canvas* CommonUtil::GetUIRoot() {
  return GUIHelper::GetUIRoot();
}

engine::Camera* CommonUtil::GetUICamera() {
  return GUIHelper::GetUICamera();
}

engine::Camera* CommonUtil::GetMainCamera() {
  return GUIHelper::GetMainCamera();
}

engine::SceneObject* CommonUtil::GetMainGameObj() {
  return GUIHelper::GetMainGameObj();
}

engine::SceneObject* CommonUtil::GetEffectCameraObj() {
  return GUIHelper::GetEffectCameraObj();
}

engine::Camera* CommonUtil::GetEffectCamera() {
  return GUIHelper::GetEffectCamera();
}

// Both listeners go on the same mask, so the drag and its end reach GUIHelper as a pair.
void CommonUtil::HandleMainCameraEvent(engine::SceneObject* fullMask) {
  TouchHelper::AddDragListener(fullMask, &GUIHelper::MainCameraOnDrag);
  TouchHelper::AddEndDragListener(fullMask, &GUIHelper::MainCameraOnEndDrag);
}

engine::Vector2 CommonUtil::WorldToUIPoint(const engine::Camera* gameCamera, const engine::Canvas* canvas,
                                           engine::Vector3 worldPos) {
  return CommonHelper::WorldToUIPoint(gameCamera, canvas, worldPos);
}

// Instance is reached only after Exists has confirmed a manager; without one the caller gets null.
SceneMgr* CommonUtil::GetSceneMgr() {
  return GameManager::Exists() ? GameManager::Instance()->GetSceneMgr() : nullptr;
}

bool CommonUtil::CheckLocalFileExist(const std::string& filePath) {
  return CommonHelper::CheckLocalFileExist(filePath);
}

std::string CommonUtil::GetAssetPath() {
  return AppConst::AssetPath();
}

// An empty optional means the asset did not load, which keeps that case apart from a loaded asset
// with no content. The returned string is the caller's own and does not depend on the asset
// staying loaded.
std::optional<std::string> CommonUtil::LoadTextWithBytes(std::string_view path) {
  auto asset = ::Foundation::AssetLoader::Load<engine::TextAsset>(path);
  if (!asset) return std::nullopt;
  return asset->bytes();
}

float CommonUtil::GetTerrainHeight(float x, float y, float z, float fRadius) {
  // vec3Tmp outlives the call, and each call overwrites the point left by the one before.
  vec3Tmp = engine::Vector3(x, y, z);
  return CommonHelper::GetTerrainHeight(vec3Tmp, fRadius);
}

// The slot keeps ownership. The pointer is good only until SetAssetTrackMgr replaces the tracker
// or the static reset destroys it, so fetch it anew rather than storing it.
Foundation::IAssetTrackMgr* CommonUtil::AssetTrackMgr() {
  return TrackerSlot().get();
}

// Takes ownership and destroys the previous tracker, without calling Release on it here. Passing
// null restores the state before Initialize.
void CommonUtil::SetAssetTrackMgr(std::unique_ptr<Foundation::IAssetTrackMgr> tracker) {
  TrackerSlot() = std::move(tracker);
}

// Fills only an empty slot, so a tracker installed earlier through SetAssetTrackMgr stays, and
// calling this again changes nothing.
void CommonUtil::Initialize() {
  if (!TrackerSlot()) TrackerSlot() = std::make_unique<Foundation::AssetTrackMgr>();
}

// Releases what the tracker holds but leaves it in the slot: later forwards still reach the same
// tracker, and Initialize will not make a new one.
void CommonUtil::Dispose() {
  if (Foundation::IAssetTrackMgr* tracker = AssetTrackMgr()) tracker->Release();
}

// Same as GetGameObject under a second name, so the result is tracked in the same way.
engine::SceneObject* CommonUtil::InstantiatePrefab(std::string_view path, engine::Transform* parent) {
  return GetGameObject(path, parent);
}

engine::SceneObject* CommonUtil::GetGameObject(std::string_view path, engine::Transform* parent) {
  Foundation::IAssetTrackMgr* tracker = AssetTrackMgr();
  return tracker ? tracker->GetGameObject(path, parent) : nullptr;
}

void CommonUtil::ReleaseGameObject(std::string_view path, engine::SceneObject* object) {
  if (Foundation::IAssetTrackMgr* tracker = AssetTrackMgr()) tracker->ReleaseGameObject(path, object);
}

void CommonUtil::DiscardGameObject(std::string_view path, engine::SceneObject* object) {
  if (Foundation::IAssetTrackMgr* tracker = AssetTrackMgr()) tracker->DiscardGameObject(path, object);
}

std::shared_ptr<engine::Asset> CommonUtil::GetAsset(std::string_view path,
                                                    const Foundation::AssetType& type) {
  Foundation::IAssetTrackMgr* tracker = AssetTrackMgr();
  return tracker ? tracker->GetAsset(path, type) : nullptr;
}

// The caller's reference is taken by value and moved on, so none stays behind here. Without a
// tracker it is simply dropped on return.
void CommonUtil::ReleaseAsset(std::string_view path, std::shared_ptr<engine::Asset> asset) {
  if (Foundation::IAssetTrackMgr* tracker = AssetTrackMgr()) tracker->ReleaseAsset(path, std::move(asset));
}

void CommonUtil::SetCapcitySize(std::string_view group, int capcity) {
  if (Foundation::IAssetTrackMgr* tracker = AssetTrackMgr()) tracker->SetCapcitySize(group, capcity);
}

void CommonUtil::SetDisposeInterval(std::string_view group, int disposeTimeInterval) {
  if (Foundation::IAssetTrackMgr* tracker = AssetTrackMgr())
    tracker->SetDisposeInterval(group, disposeTimeInterval);
}

}  // namespace PelkFramework
