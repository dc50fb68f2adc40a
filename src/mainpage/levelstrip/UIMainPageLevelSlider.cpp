/*
 * Sets the bar once on creation and again on each level-up, both times from the player's current
 * level.
 */
#include "mainpage/levelstrip/UIMainPageLevelSlider.h"

#include <optional>

#include "data/player/PlayerMgr.h"
#include "data/tables/MapMgr.h"
#include "mainpage/levelstrip/ChapterLevels.h"

void UIMainPageLevelSlider::awake() {
  engine::Handle<UIMainPageLevelSlider> me(this);
  _levelUp.Start([me] {
    if (UIMainPageLevelSlider* slider = me.get()) slider->UpdateValue();
  });
  UpdateValue();
}

void UIMainPageLevelSlider::onDestroy() {
  _levelUp.Stop();
}

void UIMainPageLevelSlider::UpdateValue() {
  _lv = PlayerMgr::Instance()->player().pveLv;
  // Level 6 of 100 maps is the second of its chapter: 6 % 4 = 2 picks entry 2, one third.
  const std::optional<float> value = ChapterLevels::SliderValue(_lv, MapMgr::Instance()->maxMapId);
  engine::Slider* slider = _slider.get();
  // Without a value the bar is left alone.
  if (slider && value) slider->setValue(*value);
}

void UIMainPageLevelSlider::Bind(engine::Binder<UIMainPageLevelSlider>& b) {
  b.field("_slider", &UIMainPageLevelSlider::_slider);
}
