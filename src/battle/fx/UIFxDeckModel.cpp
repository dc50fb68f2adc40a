/*
 * Init does all the work: it reads the arguments, puts the picture on the UI effect layer,
 * converts the battle target to UI space and starts a one-second move. The move's completion runs
 * the callback and then returns the effect.
 */
#include "battle/fx/UIFxDeckModel.h"

#include <memory>

#include "engine/animation/Tweening.h"
#include "engine/asset/Sprite.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "ui/UIController.h"

void UIFxDeckModel::awake() {
  _rectTransform = engine::Handle<engine::RectTransform>(sceneObject().rectTransform());
  _img = engine::Handle<engine::Image>(getComponent<engine::Image>());
}

void UIFxDeckModel::Init(const std::vector<std::any>& args) {
  // The first three values are required: a short list or a wrong type throws. A fourth value of
  // another type only leaves the picture without a sprite.
  const auto start = std::any_cast<engine::Vector3>(args.at(0));
  const auto target = std::any_cast<engine::Vector3>(args.at(1));
  const auto euler = std::any_cast<engine::Vector3>(args.at(2));
  const auto* sprite = std::any_cast<std::shared_ptr<engine::Sprite>>(&args.at(3));
  std::function<void()> callback;
  if (args.size() > 4) {
    if (const auto* fn = std::any_cast<std::function<void()>>(&args[4])) callback = *fn;
  }

  UIController* ui = UIController::Instance();
  if (ui && ui->FxRoot()) transform().setParent(ui->FxRoot(), true);
  transform().setLocalScale(engine::Vector3(1.f, 1.f, 1.f));
  transform().setPosition(start);
  // Both cameras look at the origin: the battle position in the UI camera's space is a plain scale.
  const engine::Camera* uiCamera = ui ? ui->UICamera() : nullptr;
  const engine::Camera* mainCamera = engine::Camera::main();
  // With a UI camera size of 10 and a battle size of 12.5, d is 0.8, so a target x of 5 becomes 4.
  const float d = uiCamera && mainCamera && mainCamera->orthographicSize != 0.f
                      ? uiCamera->orthographicSize / mainCamera->orthographicSize
                      : 1.f;
  const engine::Vector3 end = target * d;
  transform().setRotation(engine::Quaternion::euler(euler));
  if (engine::Image* img = _img.get()) img->setSprite(sprite ? *sprite : nullptr);

  engine::Handle<UIFxDeckModel> self(this);
  engine::tween::move(transform(), end, 1.f).onComplete([self, callback] {
    // The callback was copied into the closure, so it runs even if the effect no longer exists.
    if (callback) callback();
    if (UIFxDeckModel* fx = self.get()) fx->ReturnToPool();
  });
}
