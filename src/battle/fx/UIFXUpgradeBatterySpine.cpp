/*
 * Each frame this carries the target's world position through the main camera to a screen point,
 * then through the UI camera to a local point on the effect layer. If the target or a rectangular
 * layer is missing, the frame changes nothing.
 */
#include "battle/fx/UIFXUpgradeBatterySpine.h"

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectUtility.h"
#include "ui/UIController.h"

void UIFXUpgradeBatterySpine::update() {
  engine::Transform* target = _target.get();
  UIController* ui = UIController::Instance();
  engine::Transform* root = ui ? ui->FxRoot() : nullptr;
  if (!target || !root || !root->isRect()) return;
  const engine::Vector2 screen = engine::ui::worldToScreenPoint(engine::Camera::main(), target->position());
  engine::Vector2 local;
  engine::ui::screenPointToLocalPointInRectangle(*root->sceneObject().rectTransform(), screen, ui->UICamera(),
                                                 local);
  // Parent first: the local position below is measured from this root.
  if (transform().parent() != root) transform().setParent(root, false);
  transform().setLocalPosition(engine::Vector3(local.x, local.y, 0.f));
  transform().setLocalScale(engine::Vector3(1.f, 1.f, 1.f));
}
