#include "app/AutoPlayTaps.h"

#include <array>
#include <utility>

#include "engine/input/Input.h"
#include "engine/math/Vector3.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectUtility.h"
#include "ui/UIController.h"
#include "ui/UIPage.h"
#include "ui/UIWindow.h"

namespace {

constexpr int kFinger = 0;  // the mouse's left button

// The button a player presses: the plain reward of the result windows (it shows after 2.5 s), the
// new-weapon notice's confirm; the rating window is closed unrated.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kAnswers = {{
    {"UIGameResultWindow", "Bg/GainBtn"},
    {"UIGameResultWindow_Activity", "Bg/GainBtn"},
    {"UINewWeaponWindow", "bgRect/confirmBtn"},
    {"UIGoodReputationWindow", "bgRect/closeBtn"},
}};

UIWindow* OpenWindow() {
  UIController* ui = UIController::Instance();
  UIPage* page = ui ? ui->CurrentPage() : nullptr;
  return page ? page->CurrentWindow() : nullptr;
}

}  // namespace

std::string_view AutoPlayTaps::AnswerOf(std::string_view windowName) {
  for (const auto& [window, button] : kAnswers)
    if (window == windowName) return button;
  return {};
}

engine::Vector2 AutoPlayTaps::ScreenPointOf(const engine::SceneObject& object) {
  engine::Vector3 centre = engine::Vector3::zero();
  if (const engine::RectTransform* rect = object.rectTransform()) {
    const engine::Vector2 c = rect->rect().center();
    centre = engine::Vector3(c.x, c.y, 0.f);
  }
  const engine::Vector3 world = object.transform().transformPoint(centre);
  const engine::Canvas* canvas = object.getComponentInParent<engine::Canvas>();
  return engine::ui::worldToScreenPoint(canvas ? canvas->eventCamera() : nullptr, world);
}

void AutoPlayTaps::EachFrame(bool fingerFree) {
  engine::InputQueue* queue = engine::Input::queue();
  if (!queue) return;
  if (_down) {
    queue->touchUp(kFinger, *_down);
    _down.reset();
    return;
  }
  if (!fingerFree) return;
  UIWindow* window = OpenWindow();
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
  return _down.has_value();
}

void AutoPlayTaps::Press(engine::Vector2 point) {
  if (engine::InputQueue* queue = engine::Input::queue()) {
    queue->touchDown(kFinger, point);
    _down = point;
  }
}
