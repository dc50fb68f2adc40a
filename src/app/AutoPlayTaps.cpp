/*
 * Turns a UI object into a screen point and a press there into a queued touch. The held point is
 * the whole state: it is set when the touch goes down, makes Tapping() true, and is cleared when
 * the next EachFrame lifts the touch at the same place. Callers share this one finger, so they
 * have to see it idle before they press.
 */
#include "app/AutoPlayTaps.h"

#include <vector>

#include "app/AutoPlayWindows.h"
#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/math/Vector3.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/UiSystem.h"
#include "ui/UIWindow.h"

namespace {

constexpr int kFinger = 0;  // the mouse's left button

}  // namespace

std::string_view AutoPlayTaps::AnswerOf(std::string_view windowName) {
  return autoplay::AnswerOf(windowName);
}

engine::Vector2 AutoPlayTaps::ScreenPointOf(const engine::SceneObject& object) {
  engine::Vector3 centre = engine::Vector3::zero();
  // The rect's centre is used because the object's origin may lie elsewhere, such as on its edge;
  // without a rect the origin has to do.
  if (const engine::RectTransform* rect = object.rectTransform()) {
    const engine::Vector2 c = rect->rect().center();
    centre = engine::Vector3(c.x, c.y, 0.f);
  }
  const engine::Vector3 world = object.transform().transformPoint(centre);
  const engine::Canvas* canvas = object.getComponentInParent<engine::Canvas>();
  return engine::ui::worldToScreenPoint(canvas ? canvas->eventCamera() : nullptr, world);
}

bool AutoPlayTaps::Reaches(const engine::SceneObject& object) {
  engine::UiSystem* ui = engine::UiSystem::current();
  if (!ui) return false;
  const engine::Vector2 point = ScreenPointOf(object);
  // A bar sliding in from beyond the edge is hit by a raycast there, never by a finger.
  if (point.x < 0.f || point.y < 0.f || point.x >= static_cast<float>(engine::Screen::width()) ||
      point.y >= static_cast<float>(engine::Screen::height()))
    return false;
  std::vector<engine::RaycastResult> hits;
  ui->raycastAll(point, hits);
  const engine::SceneObject* top = hits.empty() ? nullptr : hits.front().gameObject();
  // A hit on a child counts too, since a button's label or icon may lie on top of it.
  return top && (top == &object || top->transform().isChildOf(&object.transform()));
}

void AutoPlayTaps::EachFrame(bool fingerFree) {
  engine::InputQueue* queue = engine::Input::queue();
  if (!queue) return;
  // Comes before the finger check, so a touch that is down is lifted even if the finger is no
  // longer free.
  if (_down) {
    queue->touchUp(kFinger, *_down);
    _down.reset();
    return;
  }
  if (!fingerFree) return;
  UIWindow* window = autoplay::TopWindow();
  if (!window) return;
  const std::string_view answer = AnswerOf(window->sceneObject().name());
  if (answer.empty()) return;
  engine::Transform* button = window->transform().find(answer);
  if (!button || !button->sceneObject().activeInHierarchy()) return;
  Press(ScreenPointOf(button->sceneObject()));
}

bool AutoPlayTaps::TapOn(const engine::SceneObject& object) {
  if (_down) return false;
  Press(ScreenPointOf(object));
  // Still empty when there was no input queue to take the press.
  return _down.has_value();
}

void AutoPlayTaps::Press(engine::Vector2 point) {
  if (engine::InputQueue* queue = engine::Input::queue()) {
    queue->touchDown(kFinger, point);
    _down = point;
  }
}
