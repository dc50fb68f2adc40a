#pragma once
// Finds or makes the scene-wide UI root the framework's windows live in. The root is looked up again on
// every read, so a replaced root is picked up.
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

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
};

}  // namespace PelkFramework
