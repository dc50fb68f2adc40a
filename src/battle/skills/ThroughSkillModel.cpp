/*
 * The first erase only starts a timer, and its end bursts the shot and returns it to the pool.
 */
#include "battle/skills/ThroughSkillModel.h"

#include "core/Timer.h"
#include "engine/scene/SceneObject.h"

void ThroughSkillModel::EraseMask() {
  // Erases go on during the run-out, and without this flag each would start another timer.
  // RunOutEnd and Stop clear it for the next use.
  if (_isEraseMask) return;
  _isEraseMask = true;
  _timerEvent = Foundation::Timer::Instance()
                    ->Register(kRunOut, [this](std::vector<std::any>&) { RunOutEnd(); })
                    .AddTo(&sceneObject());
}

void ThroughSkillModel::RunOutEnd() {
  if (_timerEvent) Foundation::Timer::Instance()->DestroyTimer(_timerEvent, false);
  _timerEvent = {};
  Burst();
  _isMove = false;
  ReturnPool();
  _isEraseMask = false;
}

void ThroughSkillModel::Stop(BaseEventArgs& args) {
  _isEraseMask = false;
  if (_timerEvent) Foundation::Timer::Instance()->DestroyTimer(_timerEvent, false);
  _timerEvent = {};
  BaseSkillModel::Stop(args);
}
