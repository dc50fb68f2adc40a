/*
 * Works out one downward shift in start from the screen size and safe area, so a later change of
 * either leaves the element where it is.
 */
#include "mainpage/slides/UIMoneyPosAdapter.h"

#include "data/tables/FixScreen.h"
#include "engine/app/Screen.h"
#include "engine/math/Rect.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"

void UIMoneyPosAdapter::start() {
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  if (width <= 0.f) return;
  const float design =
      static_cast<float>(Orvane::FixScreen::height) / static_cast<float>(Orvane::FixScreen::width);
  const float screen = height / width;
  if (screen <= design) return;
  engine::RectTransform* rect = sceneObject().rectTransform();
  if (!rect) return;
  const engine::Rect area = engine::Screen::safeArea();
  // The safe area is measured from the bottom: height 2400, yMin 60 and area height 2220 leave 120
  // at the top.
  const float notch = height - area.yMin() - area.height;
  engine::Vector2 p = rect->anchoredPosition();
  // At 1080 x 2400 the ratio excess is 2.222 - 1.778 = 0.444, so a _maxDis of 100 adds about 44.
  p.y -= (screen - design) * _maxDis + notch;
  rect->setAnchoredPosition(p);
}
