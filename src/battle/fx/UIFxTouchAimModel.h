#pragma once
// The marker where the player tapped to aim the bomb launcher: it appears at the tap with a random turn,
// grows to twice its size while it fades to half, then vanishes. The launcher keeps one and replays it.
#include <any>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "ui/UIFxModel.h"

class UIFxTouchAimModel : public PelkFramework::UIFxModel {
 public:
  void Init(const std::vector<std::any>& args) override { (void)args; }
  // [0] Vector3 screen position of the tap.
  void InitAnimation(const std::vector<std::any>& args);
  bool IsPulsing() const { return _sequence.isActive(); }

 protected:
  void awake() override;
  // A window opened over the battle hides the marker: its pulse stops with the game's time, and it would
  // stay over the window.
  void update() override;

 private:
  void SetAlpha(float alpha);
  engine::Sequence _sequence;
  engine::Handle<engine::Image> _img;
};
