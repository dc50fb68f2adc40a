#pragma once
// The coin burst: coins burst one by one from the effect's point to random spots around it, then fly one
// after another into the destination, which bumps on each arrival while a gathering sound plays. A play
// owns its timers and tweens: a new Play, a return to the pool or the effect's death ends them. The
// completion event runs once per play (after the first coin's bump, or when the destination dies first),
// and a play returns the effect to the pool at most once.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/asset/Sprite.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/routine/IntervalTimer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"
#include "engine/template/Binder.h"
#include "engine/ui/UiEvent.h"

namespace PelkFramework {

class CollectionEffectSystem : public engine::Behaviour {
 public:
  static constexpr float kBumpScale = 1.2f;
  static constexpr float kBumpUpTime = 0.2f;
  static constexpr float kBumpDownTime = 0.1f;

  CollectionEffectSystem() : m_OnPerParticleComplete(std::make_shared<engine::UiEvent<>>()) {}

  // From startP (local under parent when isOtherCamera, else world) to Destination(); callBack is the only
  // listener of the completion event.
  void Play(engine::Transform* parent, engine::Vector3 startP, std::function<void()> callBack,
            bool isOtherCamera);
  void Init();
  void Reset();
  void MoveTo(engine::RectTransform* pos, std::shared_ptr<engine::UiEvent<>> OnPerParticleArrive);
  // Ends the play: its timers and tweens stop, coins on their way vanish; no completion follows.
  void CancelPlay();
  engine::RectTransform* GetChild(int index) const;
  engine::Vector3 GetRandomPoint() const;

  engine::RectTransform* Destination() const;
  void SetDestination(engine::RectTransform* d) { m_Destination = engine::Handle<engine::RectTransform>(d); }
  bool PlayOnAwake() const { return m_PlayOnAwake; }
  void SetPlayOnAwake(bool v) { m_PlayOnAwake = v; }
  float ExplosionTime() const { return m_ExplosionTime; }
  void SetExplosionTime(float v) { m_ExplosionTime = v; }
  float MoveTime() const { return m_MoveTime; }
  void SetMoveTime(float v) { m_MoveTime = v; }
  float DiffusionRange() const { return m_DiffusionRange; }
  void SetDiffusionRange(float v) { m_DiffusionRange = v; }
  const std::shared_ptr<engine::Sprite>& BaseSprite() const { return m_BaseSprite; }
  void SetBaseSprite(std::shared_ptr<engine::Sprite> s) { m_BaseSprite = std::move(s); }
  int ParticlesCount() const { return m_ParticlesCount; }
  void SetParticlesCount(int v) { m_ParticlesCount = v; }
  float ParticlesSize() const { return m_ParticlesSize; }
  void SetParticlesSize(float v) { m_ParticlesSize = v; }
  float ExplosionQueuingTime() const { return m_ExplosionQueuingTime; }
  void SetExplosionQueuingTime(float v) { m_ExplosionQueuingTime = v; }
  bool IsTargetResponse() const { return m_IsTargetResponse; }
  void SetIsTargetResponse(bool v) { m_IsTargetResponse = v; }
  float MoveQueuingTime() const { return m_MoveQueuingTime; }
  void SetMoveQueuingTime(float v) { m_MoveQueuingTime = v; }
  bool IsPlayGatherAudio() const { return m_IsPlayGatherAudio; }
  void SetIsPlayGatherAudio(bool v) { m_IsPlayGatherAudio = v; }
  const std::string& GatherAudioName() const { return m_GatherAudioName; }
  void SetGatherAudioName(std::string v) { m_GatherAudioName = std::move(v); }
  engine::UiEvent<>& OnPerParticleComplete() { return *m_OnPerParticleComplete; }

  bool m_TestMode = false;

  static void Bind(engine::Binder<CollectionEffectSystem>& b);

 protected:
  void start() override;

 private:
  void PrepareCoin(int index);
  void Burst(int play, int index);
  void Fly(int play, int index);
  void Arrive(int play, int index);
  void BumpEnded(int play, int index);
  // The destination died: the play completes (once) and the effect goes back to the pool.
  void DestinationLost();
  void RaiseCompletion();
  void ReturnToPool();
  bool DestinationAlive() const { return !targetIsSelf_ ? target_.get() != nullptr : true; }
  bool Current(int play) const { return play == play_ && !ended_; }
  void HideCoin(int index);

  engine::Handle<engine::RectTransform> m_Destination;
  std::shared_ptr<engine::Sprite> m_BaseSprite;
  bool m_PlayOnAwake = false;
  float m_ExplosionTime = 0.3f;
  float m_MoveTime = 0.5f;
  float m_DiffusionRange = 2.f;
  int m_ParticlesCount = 10;
  float m_ParticlesSize = 1.f;
  float m_ExplosionQueuingTime = 0.05f;
  float m_MoveQueuingTime = 0.1f;
  bool m_IsTargetResponse = true;
  bool m_IsPlayGatherAudio = false;
  std::string m_GatherAudioName;
  std::shared_ptr<engine::UiEvent<>> m_OnPerParticleComplete;

  // The current play.
  int play_ = 0;
  bool ended_ = true;
  bool completed_ = false;
  engine::Handle<engine::RectTransform> target_;
  bool targetIsSelf_ = false;
  std::shared_ptr<engine::UiEvent<>> onArrive_;
  std::vector<engine::TimerSubscription> timers_;
  std::vector<engine::Tween> tweens_;
  std::vector<engine::Tween> spareTweens_;  // CancelPlay's other buffer
};

}  // namespace PelkFramework
