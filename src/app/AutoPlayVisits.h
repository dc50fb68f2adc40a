#pragma once
// The autoplay's visits to the main page's side windows, every few levels, once the guide has handed over
// and while nothing is open over the page: it opens the task window by its button, claims each ready row of
// both tabs by its claim button and closes the window; then it opens the shop, takes each free good once
// (the rewarded video answers) and closes it. While its window is on top the other answers leave it alone.
// The level's line counts the claims the task records show and the shop's openings the screen showed:
//   tasks=2 shop=1
#include <optional>
#include <set>

#include "engine/math/Vector2.h"

class AutoPlayTaps;
class UIWindow;
namespace engine {
class SceneObject;
}

class AutoPlayVisits {
 public:
  // Levels 4, 8, 12, ... make a visit due; one due before the guide has handed over waits for the main page.
  static constexpr int kEveryLevels = 4;
  // Frames after a tap: a claim's flip or slide and its reward's fly-in, a video's answer, a window's fade.
  static constexpr int kSettleFrames = 30;
  // A window that does not open within this many frames of its button's tap is given up for this time.
  static constexpr int kOpenFrames = 120;
  // A visit closes its window after this long, whatever it still offers; well inside the stuck watch.
  static constexpr int kVisitFrames = 20 * 60;

  void LevelStarted(int level);
  void EachFrame(AutoPlayTaps& taps, bool fingerFree, bool fighting);
  // Its window is the one on top: the window answers must not close it.
  bool Holding() const;

  int Claims() const { return _claims; }
  int ShopVisits() const { return _shopVisits; }

 private:
  enum class Step { none, openingTasks, inTasks, openingShop, inShop };

  void ObserveClaims();
  void Begin(AutoPlayTaps& taps, bool fingerFree);
  void Opening(Step next, const char* windowName);
  void InTasks(AutoPlayTaps& taps, UIWindow& window);
  void InShop(AutoPlayTaps& taps, UIWindow& window);
  bool Press(AutoPlayTaps& taps, const engine::SceneObject* object);
  void Close(AutoPlayTaps& taps, UIWindow& window, const char* closePath);

  Step _step = Step::none;
  bool _tasksDue = false;
  bool _shopDue = false;
  bool _achTabTried = false;
  int _frames = 0;  // in the current step
  int _settle = 0;
  std::optional<engine::Vector2> _buttonPoint;  // where the button to open showed last frame
  std::set<const engine::SceneObject*> _taken;  // the shop's goods this visit has tapped
  int _claims = 0;
  int _shopVisits = 0;
  int _lastClaimed = -1;
};
