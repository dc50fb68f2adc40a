/*
 * Runs a progress bar on a repeating timer while game time stands still. InitWindow stops the time
 * scale and derives the number of steps; each tick then enters Step, which advances the count and
 * redraws. The last step restores the time scale before it swaps this window for the next one.
 */
#include "windows/result/UILoadingWindow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Timer.h"
#include "engine/core/Handle.h"
#include "engine/template/Binder.h"
#include "engine/time/Time.h"
#include "mainpage/shared/UINewWeaponWindow.h"
#include "ui/LanguageCtrl.h"
#include "ui/UIController.h"
#include "ui/UIPrefabPath.h"

void UILoadingWindow::InitWindow(const std::any&) {
  engine::Time::setTimeScale(0.f);
  _currentTimes = 0;
  // Truncated, not rounded: 2 / 0.03 is 66.67 and the bar takes 66 steps.
  _maxTimes = _updateFrequency > 0.f ? static_cast<int>(std::floor(_stayTime / _updateFrequency)) : 0;
  // At least one step, since zero would divide by zero below and leave no tick to end the wait.
  _maxTimes = std::max(_maxTimes, 1);
  _valuePerUpdate = 1.f / static_cast<float>(_maxTimes);
  ShowProgress(0.f);
  engine::Handle<UILoadingWindow> self(this);
  Foundation::Timer::Instance()
      ->Register("UILoadingWindow", _updateFrequency, _maxTimes, true,
                 [self](std::vector<std::any>&) {
                   if (UILoadingWindow* window = self.get()) window->Step();
                 })
      .AddTo(&sceneObject());
}

void UILoadingWindow::Step() {
  ++_currentTimes;
  // The clamp absorbs float rounding, as 66 times 1/66 need not be exactly 1.
  ShowProgress(std::clamp(_valuePerUpdate * static_cast<float>(_currentTimes), 0.f, 1.f));
  if (_currentTimes < _maxTimes) return;
  // Comes before the controller check, so time resumes even when there is no UI to switch.
  engine::Time::setTimeScale(1.f);
  UIController* ui = UIController::Instance();
  if (!ui) return;
  ui->CloseWindowByType<UILoadingWindow>();
  ui->OpenWindow<UINewWeaponWindow>(UIPrefabPath::UI_NewWeaponWindow, {}, true);
}

void UILoadingWindow::ShowProgress(float value) {
  if (engine::Slider* slider = _progressSlider.get()) slider->setValue(value);
  MyText* label = _progressText.get();
  if (!label) return;
  const std::string prefix =
      LanguageCtrl::Instance() ? LanguageCtrl::Instance()->GetLanguageById(kLabelTextId) : "";
  // Rounded to whole percent: step 33 of 66 shows 50%, step 1 shows 2%.
  label->setText(prefix + std::to_string(std::lround(value * 100.f)) + "%");
}

void UILoadingWindow::Bind(engine::Binder<UILoadingWindow>& b) {
  b.field("_progressSlider", &UILoadingWindow::_progressSlider)
      .field("_progressText", &UILoadingWindow::_progressText)
      .field("_stayTime", &UILoadingWindow::_stayTime)
      .field("_updateFrequency", &UILoadingWindow::_updateFrequency);
}
