#pragma once
// What the battle asks of parts that live above it: the screens, the guide, the skill bar and the UI
// effects. The app wires each step; an empty step is skipped, so the level road runs before those parts
// exist, and tests can watch or replace any of them. The battle's own parts call each other directly.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/flow/GameOverData.h"
#include "core/Singleton.h"
#include "data/tables/GameEnums.h"

class BattleServices : public Foundation::Singleton<BattleServices> {
 public:
  // Screens of the level-end road, opened by their path-table keys. The level-end window runs the
  // continuation once it is done with its advertisement.
  std::function<void(std::function<void()> continuation)> openLevelEndWindow;
  std::function<void(std::shared_ptr<GameOverData> result)> openGameResultWindow;
  std::function<void()> openLoadingWindow;
  std::function<void()> openGoodReputationWindow;
  // Closes the main shop popup when it is open, then opens the small remove-ads one.
  std::function<void()> openRemoveAdsPopup;

  // The guide's record of finished steps.
  std::function<bool(GuideType step)> isGuideComplete;

  // The main page's skill bar: its deployments start afresh.
  std::function<void()> initSkills;

  // The main page's UI effects: the unlocked cannon's show and its icon's flight to the ring.
  std::function<void(std::string_view path, std::vector<std::any> args)> playUIFx;
  std::function<void(std::string_view path, std::vector<std::any> args)> playUnlockBallAnim;

  // Each step by name, with whether it is connected.
  std::vector<std::pair<const char*, bool>> Hooks() const {
    return {{"openLevelEndWindow", bool(openLevelEndWindow)},
            {"openGameResultWindow", bool(openGameResultWindow)},
            {"openLoadingWindow", bool(openLoadingWindow)},
            {"openGoodReputationWindow", bool(openGoodReputationWindow)},
            {"openRemoveAdsPopup", bool(openRemoveAdsPopup)},
            {"isGuideComplete", bool(isGuideComplete)},
            {"initSkills", bool(initSkills)},
            {"playUIFx", bool(playUIFx)},
            {"playUnlockBallAnim", bool(playUnlockBallAnim)}};
  }
};
