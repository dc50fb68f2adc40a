#include "extras/GUIHelper.h"

#include "core/AssetLoader.h"
#include "engine/core/Handle.h"
#include "engine/template/Template.h"

namespace PelkFramework {

namespace {

struct UIRoots {
  engine::Handle<engine::SceneObject> uiRootObj;
  engine::Handle<engine::SceneObject> uiCameraObj;
  engine::Handle<engine::Canvas> uiRoot;
  engine::Handle<engine::Camera> uiCamera;
};

UIRoots& Roots() {
  static UIRoots roots;
  return roots;
}

template <class T>
T* FirstNamed(engine::SceneObject* under, std::string_view name) {
  if (!under) return nullptr;
  for (T* found : under->getComponentsInChildren<T>(true)) {
    if (found->sceneObject().name() == name) return found;
  }
  return nullptr;
}

}  // namespace

void GUIHelper::UGUICreate() {
  engine::SceneObject* root = engine::SceneObject::findWithTag("UIRoot");
  if (!root) {
    if (auto tpl = Foundation::AssetLoader::Load<engine::Template>("UGUIRoot")) {
      root = engine::instantiate(*tpl);
      if (root) engine::SceneObject::keepAcrossScenes(root);
    }
  }
  UIRoots& roots = Roots();
  engine::Canvas* canvas = FirstNamed<engine::Canvas>(root, "Canvas");
  roots.uiRoot = engine::Handle<engine::Canvas>(canvas);
  roots.uiRootObj = engine::Handle<engine::SceneObject>(canvas ? &canvas->sceneObject() : nullptr);
  engine::Camera* camera = FirstNamed<engine::Camera>(roots.uiRootObj.get(), "UICamera");
  roots.uiCamera = engine::Handle<engine::Camera>(camera);
  roots.uiCameraObj = engine::Handle<engine::SceneObject>(camera ? &camera->sceneObject() : nullptr);
}

engine::SceneObject* GUIHelper::GetUIRootObj() {
  UGUICreate();
  return Roots().uiRootObj.get();
}

engine::SceneObject* GUIHelper::GetUICameraObj() {
  UGUICreate();
  return Roots().uiCameraObj.get();
}

engine::Canvas* GUIHelper::GetUIRoot() {
  UGUICreate();
  return Roots().uiRoot.get();
}

engine::Camera* GUIHelper::GetUICamera() {
  UGUICreate();
  return Roots().uiCamera.get();
}

}  // namespace PelkFramework
