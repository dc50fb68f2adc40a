#pragma once
// A UI effect made of particle systems: it plays them from the start and ends itself (callback, then back
// to the pool) after the longest of them, or after a given time; a looping one never ends by itself.
#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/RectTransform.h"
#include "ui/UIFxModel.h"

class UIFxEffectModel : public PelkFramework::UIFxModel {
 public:
  // [0] parent (or nothing), [1] std::function<void()> end callback (or nothing), [2] bool isLoop,
  // [3] float time: -1 for the longest particle time, otherwise seconds.
  void Init(const std::vector<std::any>& args) override;
  void InitData();
  void Play();
  // Ends the effect at once: the callback runs once, then the object goes back to the pool.
  void Stop();

  float MaxTime() const { return _maxt; }
  float TimeLeft() const { return _t; }

 protected:
  void awake() override;
  void update() override;

 private:
  std::vector<engine::Handle<engine::ParticleSystem>> _particles;
  float _maxt = 0.f;
  engine::Handle<engine::RectTransform> _rectTrans;
  float _t = 0.f;
  std::function<void()> _callback;
  bool _isLoop = false;
};
