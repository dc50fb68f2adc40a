#pragma once
// The battle's state machine and level flow: which level is played, in which mode and state, and for
// how long. It starts a level, learns from the map that the level is ready and from the cell that the
// core was hit, and then runs the level-end road: the level-end window, the boss result window, the star
// burst over the map, the next level, and the rating and remove-ads popups.
#include <functional>
#include <memory>
#include <string>

#include "battle/flow/GameOverData.h"
#include "core/BaseEventArgs.h"
#include "core/MonoSingleton.h"
#include "data/tables/ActivityConfig.h"
#include "data/tables/ActivityParaConfig.h"
#include "data/tables/GameEnums.h"
#include "data/tables/Map.h"

class GameCtrl : public Foundation::MonoSingleton<GameCtrl> {
 public:
  GameModel m_gameModel = GameModel::none;
  std::shared_ptr<ActivityConfig> m_currentActivityConfig;
  std::shared_ptr<ActivityParaConfig> m_activityParaConfig;
  int m_currentActivityPower = 0;
  int m_rankModelLv = 0;
  std::string m_rankModelUnlockBall;

  // A level of the ladder; -1 is the player's level. Numbers past the table wrap to its start.
  void Init(int lv);
  void Reset();

  GameState GetGameState() const { return _gameState; }
  float GameTime() const { return _gameTime; }
  const std::shared_ptr<Map>& CurMap() const { return _map; }
  // A boss result window is open and its close will lead to the next level.
  bool ResultPending() const { return _resultPending; }

  // The fight time in 30-second steps, "30" to "300", then "over300".
  static std::string LevelTimeLabel(float gameTime);

  // The end of a won level's road: the next map loads after the rating and remove-ads popup rules.
  void StarBoomEnd();

 protected:
  void awake() override;
  void onDestroy() override;
  void update() override;

 private:
  void GameStart(BaseEventArgs& args);
  void GameNext(BaseEventArgs& args);
  void ChangeGameModel(BaseEventArgs& args);
  void NextMap(BaseEventArgs& args);
  void GameExit(BaseEventArgs& args);
  void PlayerWin(BaseEventArgs& args);
  void PlayerLose(BaseEventArgs& args);

  void OnMapNext();
  void CheckResult(const std::shared_ptr<GameOverData>& data, int maxMapId);
  void NextMap();
  void PlayStarBoom(std::function<void()> end);
  void OpenGoodReputationWindow();
  void OpenRemoveAdsPopup(bool unused);
  void DataPlayerMark() const;
  void ClearLevel();

  GameState _gameState = GameState::none;
  float _gameTime = 0.f;
  std::shared_ptr<Map> _map;
  bool _resultPending = false;
};
