#pragma once
// Finds or makes the scene-wide UI root the framework's windows live in. The root is looked up again on
// every read, so a replaced root is picked up.
#include <string>
#include "engine/render/Camera.h"

#include "engine/math/Vector2.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/BlurEffect.h"
#include "engine/ui/Canvas.h"

class MainCameraCtrl;

namespace PelkFramework {

class GUIHelper {
 public:
  // The object tagged "UIRoot", else a copy of the "UGUIRoot" template kept across scene loads; then the
  // canvas on an object named "Canvas" and the camera on an object named "UICamera" under it.
  static void UGUICreate();
  static engine::SceneObject* GetUIRootObj();
  static engine::SceneObject* GetUICameraObj();
  static engine::Canvas* GetUIRoot();
  static engine::Camera* GetUICamera();

  // The main camera ("Main Camera", tagged "MainCamera", under "Main Camera Root", kept across scene
  // loads) with its orbit control; made once, while there is none.
  static void CreateMainCamera();
  static engine::Camera* GetMainCamera();
  static engine::SceneObject* GetMainGameObj();
  static MainCameraCtrl* GetMainCamCtrl();

  // The disabled camera that carries the UI blur, moved to the main camera's position on every call;
  // it makes the main camera first, so that there is a position to follow.
  static void CreateEffectCamera();
  static engine::SceneObject* GetEffectCameraObj();
  static engine::Camera* GetEffectCamera();
  // The blur on the effect camera; null before the effect camera exists.
  static engine::BlurEffect* GetUIBlur();

  // Drag callbacks for a full-screen mask: the delta (zero at the end) goes to the main camera control.
  static void MainCameraOnDrag(const std::string& name, engine::Vector2 deltaPos, engine::Vector2 curPos);
  static void MainCameraOnEndDrag(const std::string& name, engine::Vector2 deltaPos, engine::Vector2 curPos);

  // The union of the scene layers the main and effect cameras draw.
  static int DefaultSceneCullMask();
};

}  // namespace PelkFramework
