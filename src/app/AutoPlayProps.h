#pragma once
// The autoplay's props, used as a player uses them while the fight runs: a tap on a floating prop button of
// the main page that shows and is ready (a timed video buff on screen, the income buff's offer, the bomb
// button with bombs left), else, once a level, a look in the props tab, where it taps a row's use or video
// button, or its buy button while the row shows the diamonds cover it, and goes back to the cannon tab. The
// game starts, runs and ends every prop itself. What the level's line says comes from the player's
// records: the prop entries' use counts and the bombs spent, and the income prop's share of the coins while
// the prop controller's bonus runs.
#include <cstdint>

#include "core/Long2.h"

class AutoPlayTaps;
namespace engine {
class SceneObject;
}

class AutoPlayProps {
 public:
  // Frames after a tap before the next is looked for: the video's answer (half a second on the desktop
  // platform) lands and the button or row shows its new state.
  static constexpr int kSettleFrames = 60;

  void LevelStarted();
  // One frame of the fight; the finger is free when nothing else holds it.
  void EachFrame(AutoPlayTaps& taps, bool fingerFree, bool fighting);
  // On the props tab: the other hands leave the tabs alone until it has gone back.
  bool Busy() const { return _step != Step::none; }

  int Started() const { return _started; }
  const Foundation::Long2& IncomeCoins() const { return _incomeCoins; }

 private:
  enum class Step { none, onPropTab, goingBack };

  void Observe();
  bool TapAFloatingButton(AutoPlayTaps& taps);
  bool TapARow(AutoPlayTaps& taps);
  bool TapTab(AutoPlayTaps& taps, const char* path);
  // A tap on what shows there, then the settling frames.
  bool TapOn(AutoPlayTaps& taps, const engine::SceneObject* object);

  Step _step = Step::none;
  bool _tabTried = false;  // the props tab was looked at this level
  int _settle = 0;
  int _started = 0;
  Foundation::Long2 _incomeCoins;
  int64_t _lastUses = -1;
  int _lastBombs = 0;
  Foundation::Long2 _lastMoney;
};
