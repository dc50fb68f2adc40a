/*
 * Fits the top bar to the safe area and loops the guide finger's tap for the pages that share
 * these helpers.
 */
#include "mainpage/shared/PageCommon.h"

#include "engine/animation/Tweening.h"
#include "engine/app/Screen.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace PageCommon {

void FitTopBar(engine::RectTransform* top, float designHeight) {
  if (!top) return;
  const engine::Rect area = engine::Screen::safeArea();
  const float height = static_cast<float>(engine::Screen::height());
  if (height <= 0.f) return;
  // On a 2000-pixel screen whose safe area starts at 0 and is 1900 high, a design height of 1000
  // gives (0 + 1900 - 2000) * 1000 / 2000 = -50, which lowers the bar's top edge by 50 units.
  top->setOffsetMax(engine::Vector2(0.f, (area.yMin() + area.height - height) * designHeight / height));
}

void PlayFingerGoAnim(engine::SceneObject* finger, engine::Sequence& sequence, float pauseSeconds) {
  if (!finger) return;
  if (sequence.isActive()) sequence.kill();
  engine::Transform& t = finger->transform();
  const engine::Vector3 p = t.localPosition();
  sequence = engine::tween::sequence(finger);
  sequence.append(engine::tween::localMove(t, engine::Vector3(p.x - 10.f, p.y + 20.f, p.z), 0.25f)
                      .setEase(engine::Ease::OutQuart));
  sequence.append(engine::tween::localMove(t, engine::Vector3(p.x + 10.f, p.y - 20.f, p.z), 0.45f)
                      .setEase(engine::Ease::OutQuart));
  if (pauseSeconds > 0.f) sequence.appendInterval(pauseSeconds);
  sequence.setLoops(-1, engine::LoopType::Restart).setUpdate(true);
}

}  // namespace PageCommon
