#include "ui/UIFxEffectModel.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

void UIFxEffectModel::awake() {
  _rectTrans = engine::Handle<engine::RectTransform>(sceneObject().rectTransform());
  InitData();
}

// The length of each system: delay, duration and lifetime when it emits over time; a burst-only system
// lasts its delay and the longer of its duration and lifetime.
void UIFxEffectModel::InitData() {
  if (!_particles.empty()) return;
  _maxt = 0.f;
  for (engine::ParticleSystem* p : sceneObject().getComponentsInChildren<engine::ParticleSystem>(false)) {
    _particles.emplace_back(p);
    const float rate = p->emission.rateOverTime;
    const float delay = p->main.startDelay.max;
    const float duration = p->main.duration;
    const float life = p->main.startLifetime.max;
    const float length = rate > 0.f ? delay + duration + life : delay + std::max(duration, life);
    _maxt = std::max(_maxt, length);
  }
}

void UIFxEffectModel::Init(const std::vector<std::any>& args) {
  engine::Transform* parent = ParentArg(args.at(0));
  _callback = args.at(1).has_value() ? std::any_cast<std::function<void()>>(args.at(1)) : nullptr;
  _isLoop = std::any_cast<bool>(args.at(2));
  const float time = std::any_cast<float>(args.at(3));
  if (parent) {
    transform().setParent(parent, true);
    transform().setLocalPosition(engine::Vector3());
    transform().setLocalScale(engine::Vector3(1.f, 1.f, 1.f));
  }
  if (engine::RectTransform* rect = _rectTrans.get()) {
    rect->setAnchoredPosition(engine::Vector2());
    rect->setOffsetMin(engine::Vector2());
    rect->setOffsetMax(engine::Vector2());
    rect->setLocalScale(engine::Vector3(1.f, 1.f, 1.f));
  }
  InitData();
  _t = time == -1.f ? _maxt : std::max(0.f, time);
  Play();
}

void UIFxEffectModel::Play() {
  for (const auto& h : _particles) {
    if (engine::ParticleSystem* p = h.get()) {
      p->simulate(0.f, false, true);
      p->play(false);
    }
  }
}

void UIFxEffectModel::update() {
  if (_isLoop || _t <= 0.f) return;
  _t -= engine::Time::deltaTime();
  // Up at 0 too: frame times that add up to the exact length must end the effect.
  if (_t <= 0.f) Stop();
}

void UIFxEffectModel::Stop() {
  std::function<void()> callback = std::move(_callback);
  _callback = nullptr;
  if (callback) callback();
  ReturnToPool();
}
