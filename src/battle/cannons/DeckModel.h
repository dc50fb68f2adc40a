#pragma once
// The cannon ring around the target: one scene object made once and kept for the whole run. It turns once
// every three minutes, keeps the unlock-progress ring over the cannon the player can buy next, and hands
// every cannon its data when a map starts.
#include <string>
#include <vector>

#include "battle/cannons/BallDeckModel.h"
#include "engine/animation/Tween.h"
#include "engine/render/SceneText.h"

class DeckModel : public engine::Behaviour {
 public:
  static constexpr float kTurnSeconds = 180.f;

  // Empty: the player's cannons; otherwise a rival's, as "general-3;laser-2".
  void Init(const std::string& unlockBall);
  void Animation();
  void InitProgress();

  const std::vector<engine::Handle<BallDeckModel>>& Cannons() const { return _ballDeckModels; }
  BallDeckModel* Cannon(BallType type) const;
  engine::SceneObject* ProgressRing() const { return _progressTran.get(); }
  float ProgressAngle() const;
  std::string ProgressLabel() const;

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  void StopAnimation(BaseEventArgs& args);
  void UpdateProgress(BaseEventArgs& args);
  void UpdateProgressState(BaseEventArgs& args);
  void CollectCannons();
  void SetFill(float angle, const std::string& label);
  void ShowRing(bool shown);

  engine::Tween _tweener;
  std::vector<engine::Handle<BallDeckModel>> _ballDeckModels;
  engine::Handle<engine::SceneObject> _progressTran;
  engine::Handle<engine::SpriteRenderer> _sprite;
  engine::Handle<engine::SceneText> _progressText;
  // Kept between money events so that refreshing the fill reuses its storage.
  engine::PropertyBlock _fillValues;
  // A cannon has placed or hidden the ring; from then on only the cannons decide where it shows.
  bool _placed = false;
};
