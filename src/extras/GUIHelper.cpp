/*
 * Serves the UI root, the main camera and the blur camera through getters that first make sure the
 * object exists and then read a handle from one shared set. The UI getters search the scene again
 * on each call, while the camera getters build only when the stored handle has gone empty. The
 * effect camera depends on the main camera, so asking for it can create both. The drag callbacks
 * also go through these getters and can therefore bring the main camera into being.
 */
#include "extras/GUIHelper.h"

#include "core/AssetLoader.h"
#include "engine/animation/ClipAnimation.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Handle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/LayerMask.h"
#include "engine/template/Template.h"
#include "extras/CommonHelper.h"
#include "extras/MainCameraCtrl.h"

namespace PelkFramework {

namespace {

// Holds handles, not owning pointers: the scene owns these objects, and a handle must be read
// through get() and checked, since its object may have been destroyed since the last call.
struct UIRoots {
  engine::Handle<engine::SceneObject> uiRootObj;
  engine::Handle<engine::SceneObject> uiCameraObj;
  engine::Handle<engine::Canvas> uiRoot;
  engine::Handle<engine::Camera> uiCamera;
  engine::Handle<engine::Camera> mainCamera;
  engine::Handle<engine::SceneObject> mainCameraObj;
  engine::Handle<engine::SceneObject> effectCameraObj;
  engine::Handle<engine::Camera> effectCamera;
  engine::Handle<MainCameraCtrl> mainCamCtrl;
};

// Built on first use and shared by every getter here, so a change made by one create method is
// seen by the others.
UIRoots& Roots() {
  static UIRoots roots;
  return roots;
}

// Matches the name of the object that carries the component, not of the component itself. A null
// starting object gives null, which lets UGUICreate chain its lookups without checks between them.
template <class T>
T* FirstNamed(engine::SceneObject* under, std::string_view name) {
  if (!under) return nullptr;
  for (T* found : under->getComponentsInChildren<T>(true)) {
    if (found->sceneObject().name() == name) return found;
  }
  return nullptr;
}

// Keeps a component that is already there, so its settings survive and no second one is added.
template <class T>
T* GetOrAdd(engine::SceneObject& object) {
  if (T* found = object.getComponent<T>()) return found;
  return object.addComponent<T>();
}

}  // namespace

// Both scene cameras take their mask from here, so a new scene layer must be added to this list to
// be drawn by them. A layer left out, such as one for UI, stays invisible to both.
int GUIHelper::DefaultSceneCullMask() {
  return engine::LayerMask::getMask(
      {"Default", "Water", "Terrain", "Building", "SmallBuilding", "Sky", "Grass", "Ground"});
}

void GUIHelper::UGUICreate() {
  engine::SceneObject* root = engine::SceneObject::findWithTag("UIRoot");
  if (!root) {
    // The template is loaded only when no tagged object exists. This method sets no tag on the
    // copy, so later calls find it again only if the template already carries "UIRoot".
    if (auto tpl = Foundation::AssetLoader::Load<engine::Template>("UGUIRoot")) {
      root = CommonHelper::InstantiateGoByPrefab(tpl.get(), nullptr);
      if (root) engine::SceneObject::keepAcrossScenes(root);
    }
  }
  UIRoots& roots = Roots();
  engine::Canvas* canvas = FirstNamed<engine::Canvas>(root, "Canvas");
  // All four handles are overwritten even when a lookup fails, so a missing canvas clears the old
  // values instead of leaving handles to a former root. The camera is searched under the canvas
  // object, not under the root: with no canvas there is no UI camera either.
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

void GUIHelper::CreateMainCamera() {
  UIRoots& roots = Roots();
  // Tests the object's handle and not a flag, so a camera that was destroyed is built again on the
  // next call.
  if (roots.mainCameraObj.get()) return;
  engine::SceneObject* root = engine::SceneObject::create("Main Camera Root");
  engine::SceneObject::keepAcrossScenes(root);
  engine::SceneObject* object = engine::SceneObject::create("Main Camera");
  object->tag = "MainCamera";
  auto* camera = object->addComponent<engine::Camera>();
  object->addComponent<engine::ClipAnimation>();
  auto* box = object->addComponent<engine::BoxCollider>();
  // Length 10 centred at 5 makes the trigger reach from local z 0 to 10, starting at the camera
  // itself; in x and y it spans -0.5 to 0.5.
  box->size = engine::Vector3(1.f, 1.f, 10.f);
  box->center = engine::Vector3(0.f, 0.f, 5.f);
  box->isTrigger = true;
  auto* body = object->addComponent<engine::Rigidbody>();
  body->mass = 0.f;
  body->useGravity = false;
  camera->backgroundColor = engine::Color(0.f, 0.f, 0.f, 1.f);
  camera->nearClipPlane = 1.f;
  camera->farClipPlane = 1000.f;
  camera->cullingMask = DefaultSceneCullMask();
  camera->layerCullSpherical = true;  // the per-layer distances stay 0: each layer reaches the far plane
  object->addComponent<engine::AudioListener>();
  // Parenting under the kept root is what carries the camera across scene loads; the camera object
  // is not marked itself.
  object->transform().setParent(&root->transform(), false);
  // The object and camera handles are stored before the control is added, so a call to
  // CreateMainCamera during that step returns early instead of building a second camera.
  roots.mainCameraObj = engine::Handle<engine::SceneObject>(object);
  roots.mainCamera = engine::Handle<engine::Camera>(camera);
  roots.mainCamCtrl = engine::Handle<MainCameraCtrl>(GetOrAdd<MainCameraCtrl>(*object));
}

engine::Camera* GUIHelper::GetMainCamera() {
  CreateMainCamera();
  return Roots().mainCamera.get();
}

engine::SceneObject* GUIHelper::GetMainGameObj() {
  CreateMainCamera();
  return Roots().mainCameraObj.get();
}

MainCameraCtrl* GUIHelper::GetMainCamCtrl() {
  CreateMainCamera();
  return Roots().mainCamCtrl.get();
}

void GUIHelper::CreateEffectCamera() {
  engine::SceneObject* mainObj = GetMainGameObj();  // the position to follow
  UIRoots& roots = Roots();
  // Only creation is conditional. The position below is copied on each call, but the rotation is
  // not, so callers that need the same view must set it themselves.
  if (!roots.effectCameraObj.get()) {
    engine::SceneObject* object = engine::SceneObject::create("EffectCamera");
    engine::SceneObject::keepAcrossScenes(object);
    auto* camera = object->addComponent<engine::Camera>();
    camera->cullingMask = DefaultSceneCullMask();
    object->addComponent<engine::BlurEffect>();
    // Starts disabled, so it draws nothing until a caller turns it on.
    camera->setEnabled(false);
    roots.effectCameraObj = engine::Handle<engine::SceneObject>(object);
    roots.effectCamera = engine::Handle<engine::Camera>(camera);
  }
  if (mainObj) roots.effectCameraObj->transform().setPosition(mainObj->transform().position());
}

engine::SceneObject* GUIHelper::GetEffectCameraObj() {
  CreateEffectCamera();
  return Roots().effectCameraObj.get();
}

engine::Camera* GUIHelper::GetEffectCamera() {
  CreateEffectCamera();
  return Roots().effectCamera.get();
}

// Reads the handle directly and creates nothing, so asking for the blur has no side effect on the
// scene.
engine::BlurEffect* GUIHelper::GetUIBlur() {
  engine::SceneObject* object = Roots().effectCameraObj.get();
  return object ? object->getComponent<engine::BlurEffect>() : nullptr;
}

void GUIHelper::MainCameraOnDrag(const std::string& /*name*/, engine::Vector2 deltaPos,
                                 engine::Vector2 /*curPos*/) {
  if (MainCameraCtrl* ctrl = GetMainCamCtrl()) ctrl->HandleCameraEvent(deltaPos);
}

void GUIHelper::MainCameraOnEndDrag(const std::string& /*name*/, engine::Vector2 /*deltaPos*/,
                                    engine::Vector2 /*curPos*/) {
  // The zero delta tells the control that this drag adds no further movement.
  if (MainCameraCtrl* ctrl = GetMainCamCtrl()) ctrl->HandleCameraEvent(engine::Vector2(0.f, 0.f));
}

}  // namespace PelkFramework
