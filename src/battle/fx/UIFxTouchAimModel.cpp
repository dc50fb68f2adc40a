/*
 * InitAnimation turns a screen point into a place on the UI effect layer and starts a short pulse
 * there, replacing one that still runs. Meanwhile update watches for an open window and hides the
 * marker at once. Both paths share _sequence and the image's alpha, and alpha 0 is what counts as
 * hidden.
 */
#include "battle/fx/UIFxTouchAimModel.h"

#include "engine/animation/Tweening.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/UiTweens.h"
#include "ui/UIController.h"
#include "ui/UIPage.h"
#include "ui/UIWindow.h"

namespace {

bool WindowOverTheBattle() {
  UIController* ui = UIController::Instance();
  UIPage* page = ui ? ui->CurrentPage() : nullptr;
  return page && page->CurrentWindow();
}

}  // namespace

void UIFxTouchAimModel::awake() {
  _img = engine::Handle<engine::Image>(getComponent<engine::Image>());
}

void UIFxTouchAimModel::update() {
  if (!WindowOverTheBattle()) return;
  engine::Image* img = _img.get();
  // An already hidden marker needs no work, so the kill below happens once per hiding.
  if (!img || img->color().a <= 0.f) return;
  // Stop the fade before clearing alpha, or its next step would write the alpha again.
  _sequence.kill(false);
  SetAlpha(0.f);
}

void UIFxTouchAimModel::SetAlpha(float alpha) {
  if (engine::Image* img = _img.get()) {
    engine::Color c = img->color();
    c.a = alpha;
    img->setColor(c);
  }
}

void UIFxTouchAimModel::InitAnimation(const std::vector<std::any>& args) {
  // The list must hold a Vector3 first; anything else throws.
  const auto screen = std::any_cast<engine::Vector3>(args.at(0));
  UIController* ui = UIController::Instance();
  engine::Transform* root = ui ? ui->FxRoot() : nullptr;
  engine::Vector2 local;
  if (root && root->isRect())
    engine::ui::screenPointToLocalPointInRectangle(
        *root->sceneObject().rectTransform(), engine::Vector2(screen.x, screen.y), ui->UICamera(), local);
  const int angle = engine::Random::range(0, 360);
  if (root) transform().setParent(root, true);
  transform().setLocalPosition(engine::Vector3(local.x, local.y, 0.f));
  transform().setLocalScale(engine::Vector3(1.f, 1.f, 1.f));
  transform().setRotation(engine::Quaternion::euler(0.f, 0.f, static_cast<float>(angle)));

  // A tap during the pulse starts it again at the new point.
  _sequence.kill(false);
  // A pulse cut short leaves the scale between 1 and 2 and the alpha lowered, so both start
  // afresh.
  transform().setLocalScale(engine::Vector3(1.f, 1.f, 1.f));
  SetAlpha(1.f);
  _sequence = engine::tween::sequence(&sceneObject());
  _sequence.append(engine::tween::scale(transform(), 2.f, 0.2f));
  if (engine::Image* img = _img.get()) _sequence.join(engine::tween::fade(*img, 0.5f, 0.2f));
  _sequence.setLoops(1);
  engine::Handle<UIFxTouchAimModel> self(this);
  _sequence.onComplete([self] {
    // The fade ends at 0.5, so the last half of the alpha is removed here.
    if (UIFxTouchAimModel* fx = self.get()) fx->SetAlpha(0.f);
  });
}
