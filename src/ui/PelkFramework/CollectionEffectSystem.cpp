/*
 * Bursts a group of coins out to random points and then flies them to a destination, each stage
 * scheduling the next. MoveTo starts an interval whose ticks call Burst, a timer leads to Fly, the
 * end of the flight to Arrive, and the end of the destination's bump to BumpEnded. Every stage
 * carries the number of its run and stops when Current rejects it, so callbacks left over from a
 * cancelled run have no effect. The timers and tweens are kept in lists so that CancelPlay can end
 * them together.
 */
#include "ui/PelkFramework/CollectionEffectSystem.h"

#include "core/PelkFramework/AudioCtrl.h"
#include "data/tables/FxPrefabPath.h"
#include "engine/animation/Tweening.h"
#include "engine/asset/Assets.h"
#include "engine/math/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/Template.h"
#include "engine/template/TemplatePool.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"

namespace PelkFramework {

void CollectionEffectSystem::start() {
  Init();
}

// Without a living m_Destination the coins gather at the effect's own transform.
engine::RectTransform* CollectionEffectSystem::Destination() const {
  if (engine::RectTransform* d = m_Destination.get()) return d;
  return sceneObject().rectTransform();
}

// startP is a local position when isOtherCamera is set and a world position otherwise. It is used
// only with a parent; without one the effect stays where it is.
void CollectionEffectSystem::Play(engine::Transform* parent, engine::Vector3 startP,
                                  std::function<void()> callBack, bool isOtherCamera) {
  if (parent) {
    transform().setParent(parent, true);
    if (isOtherCamera) {
      transform().setLocalPosition(startP);
    } else {
      transform().setPosition(startP);
    }
    transform().setLocalScale(engine::Vector3::one());
  }
  // The object is reused through a pool, so the listeners of its last use must go, or they would
  // run again beside the new callback.
  m_OnPerParticleComplete->removeAllListeners();
  if (callBack) m_OnPerParticleComplete->addListener(std::move(callBack));
  Reset();
  Init();
  // With m_PlayOnAwake set, Init has already started a run. MoveTo cancels it before starting this
  // one, so only one remains.
  MoveTo(Destination(), nullptr);
}

// Covers all children, including those beyond m_ParticlesCount, which Init does not touch.
void CollectionEffectSystem::Reset() {
  for (engine::Transform* child : transform().children()) {
    child->setLocalPosition(engine::Vector3::zero());
    child->sceneObject().setActive(false);
  }
}

void CollectionEffectSystem::Init() {
  for (int i = 0; i < m_ParticlesCount; ++i) {
    PrepareCoin(i);
    if (engine::RectTransform* coin = GetChild(i)) coin->sceneObject().setActive(false);
  }
  if (m_PlayOnAwake) MoveTo(Destination(), nullptr);
}

// Can be repeated on the same coin: the child, its image and its sparkle are reused when present
// and created only when absent.
void CollectionEffectSystem::PrepareCoin(int index) {
  engine::SceneObject* coin = nullptr;
  if (index < transform().childCount()) {
    coin = &transform().getChild(index)->sceneObject();
  } else {
    coin = engine::SceneObject::create(engine::text::format("Sub_{0}", index), &transform(), true);
  }
  coin->setActive(true);
  engine::Image* image = coin->getComponent<engine::Image>();
  if (!image) image = coin->addComponent<engine::Image>();
  if (image) {
    image->setSprite(m_BaseSprite);
    image->setPreserveAspect(true);
    image->setNativeSize();
  }
  engine::RectTransform* rect = coin->rectTransform();
  rect->setAnchorMin({0.5f, 0.5f});
  rect->setAnchorMax({0.5f, 0.5f});
  rect->setLocalPosition(engine::Vector3::zero());
  rect->setLocalScale(engine::Vector3::one());
  // setNativeSize above restores the sprite's size each time, so the factor is not compounded: a
  // sprite 100 wide at factor 0.5 gives 50 on every preparation, not 25 on the second.
  rect->setSizeDelta(rect->sizeDelta() * m_ParticlesSize);
  if (!coin->getComponentInChildren<engine::ParticleSystem>(true)) {
    // From the built-in resources, not the pool: the sparkle belongs to the coin for good.
    if (auto sparkle = engine::Assets::load<engine::Template>(FxPrefabPath::fx_rewardEffect)) {
      if (engine::SceneObject* made = engine::instantiate(*sparkle, &coin->transform(), false)) {
        made->transform().setLocalPosition(engine::Vector3::zero());
        made->transform().setLocalScale(engine::Vector3::one());
      }
    }
  }
}

engine::RectTransform* CollectionEffectSystem::GetChild(int index) const {
  if (index < 0 || index >= transform().childCount()) return nullptr;
  return transform().getChild(index)->sceneObject().rectTransform();
}

engine::Vector3 CollectionEffectSystem::GetRandomPoint() const {
  const engine::Vector3 origin = transform().position();
  const engine::Vector3 offset = engine::Random::insideUnitSphere() * m_DiffusionRange;
  // The sphere's depth is dropped, so the coins spread over a disc of radius m_DiffusionRange in
  // the effect's own plane.
  return {origin.x + offset.x, origin.y + offset.y, origin.z};
}

void CollectionEffectSystem::CancelPlay() {
  // The number rises before anything is stopped, because killing a bump calls BumpEnded; by then
  // that call carries an outdated number and cannot raise the completion.
  ++play_;
  ended_ = true;
  for (engine::TimerSubscription& timer : timers_) timer.dispose();
  timers_.clear();
  // The running tweens trade places with the spare buffer's room, so a cancel allocates nothing; a kill's
  // callback that plays again finds tweens_ empty.
  std::vector<engine::Tween> running = std::move(spareTweens_);
  running.swap(tweens_);
  for (engine::Tween& tween : running) tween.kill(false);
  running.clear();
  spareTweens_ = std::move(running);
}

void CollectionEffectSystem::MoveTo(engine::RectTransform* pos,
                                    std::shared_ptr<engine::UiEvent<>> OnPerParticleArrive) {
  CancelPlay();
  ended_ = false;
  completed_ = false;
  // Copied after CancelPlay has raised the number, so the callbacks below belong to this run.
  const int play = play_;
  target_ = engine::Handle<engine::RectTransform>(pos);
  targetIsSelf_ = pos == sceneObject().rectTransform();
  onArrive_ = std::move(OnPerParticleArrive);
  engine::Handle<CollectionEffectSystem> self(this);
  // The interval ticks once per coin, and the tick serves as the coin's index through all later
  // stages.
  timers_.push_back(engine::interval(*this, m_ExplosionQueuingTime, m_ParticlesCount, [self, play](int tick) {
    if (CollectionEffectSystem* effect = self.get()) effect->Burst(play, tick);
  }));
}

void CollectionEffectSystem::Burst(int play, int index) {
  if (!Current(play)) return;
  engine::RectTransform* coin = GetChild(index);
  if (!coin) return;
  coin->sceneObject().setActive(true);
  tweens_.push_back(engine::tween::move(*coin, GetRandomPoint(), m_ExplosionTime));
  engine::Handle<CollectionEffectSystem> self(this);
  // The wait counts from the coin's own burst. With m_ExplosionTime at 0.5 and m_MoveQueuingTime
  // at 0.1, coin 0 leaves after 0.5 seconds and coin 3 after 0.8, so the coins set off in a row
  // even when they burst together.
  const float wait = m_ExplosionTime + m_MoveQueuingTime * static_cast<float>(index);
  timers_.push_back(engine::timerOnce(*this, wait, [self, play, index] {
    if (CollectionEffectSystem* effect = self.get()) effect->Fly(play, index);
  }));
}

void CollectionEffectSystem::Fly(int play, int index) {
  if (!Current(play)) return;
  // The destination may have been destroyed while the coin waited, so it is checked before its
  // position is read.
  if (!DestinationAlive()) {
    DestinationLost();
    return;
  }
  engine::RectTransform* coin = GetChild(index);
  if (!coin) return;
  engine::Handle<CollectionEffectSystem> self(this);
  // The position is read once at take-off; a destination that moves later is not followed.
  tweens_.push_back(
      engine::tween::move(*coin, target_->position(), m_MoveTime).onComplete([self, play, index] {
        if (CollectionEffectSystem* effect = self.get()) effect->Arrive(play, index);
      }));
}

void CollectionEffectSystem::HideCoin(int index) {
  if (engine::RectTransform* coin = GetChild(index)) {
    coin->sceneObject().setActive(false);
    // Back to the centre, so that the next burst starts from the middle.
    coin->setLocalPosition(engine::Vector3::zero());
  }
}

void CollectionEffectSystem::Arrive(int play, int index) {
  if (!Current(play)) return;
  if (onArrive_) onArrive_->invoke();
  // An arrival listener may cancel or restart the effect. Without this second check, the old run
  // would hide a coin of the new one.
  if (!Current(play)) return;
  HideCoin(index);
  if (!DestinationAlive()) {
    DestinationLost();
    return;
  }
  if (m_IsPlayGatherAudio) AudioCtrl::Instance()->PlaySingleSound2D(m_GatherAudioName, false, 1.f);
  if (!m_IsTargetResponse) return;
  engine::RectTransform* target = target_.get();
  engine::Handle<CollectionEffectSystem> self(this);
  engine::Sequence bump = engine::tween::sequence(&target->sceneObject());
  // The bump ends at scale one whatever the scale was before, so the destination is expected to
  // rest at one.
  bump.append(engine::tween::scale(*target, engine::Vector3(kBumpScale, kBumpScale, kBumpScale), kBumpUpTime))
      .append(engine::tween::scale(*target, engine::Vector3::one(), kBumpDownTime));
  // The kill comes after the completion, and also when the destination dies mid-bump.
  bump.onKill([self, play, index] {
    if (CollectionEffectSystem* effect = self.get()) effect->BumpEnded(play, index);
  });
  // Kept with the flights so that CancelPlay also ends a bump in progress.
  tweens_.push_back(bump);
}

// The first coin's bump raises the completion and the last coin's returns the effect: with ten
// coins these are indexes 0 and 9, so the callback runs while others may still be flying. With a
// single coin both happen in one call.
void CollectionEffectSystem::BumpEnded(int play, int index) {
  if (!Current(play)) return;
  if (index == 0) RaiseCompletion();
  // A completion listener may have started a new run, which must not be sent back to the pool.
  if (!Current(play)) return;
  if (index == m_ParticlesCount - 1) ReturnToPool();
}

// Raises the completion even though the coins never all land, so a caller waiting for it is not
// left hanging. ended_ is set by CancelPlay, so a listener that has already ended the run causes
// no second return to the pool.
void CollectionEffectSystem::DestinationLost() {
  RaiseCompletion();
  if (!ended_) ReturnToPool();
}

void CollectionEffectSystem::RaiseCompletion() {
  if (completed_) return;
  // Set before the listeners run, so a call that comes back here from one of them returns at once.
  // MoveTo clears it for the next run.
  completed_ = true;
  m_OnPerParticleComplete->invoke();
}

void CollectionEffectSystem::ReturnToPool() {
  // Timers and tweens are stopped first, so none of them acts on the object once it is in the
  // pool.
  CancelPlay();
  engine::TemplatePool::shared().despawn(&sceneObject());
}

void CollectionEffectSystem::Bind(engine::Binder<CollectionEffectSystem>& b) {
  b.field("m_TestMode", &CollectionEffectSystem::m_TestMode)
      .field("m_Destination", &CollectionEffectSystem::m_Destination)
      .field("m_BaseSprite", &CollectionEffectSystem::m_BaseSprite)
      .field("m_PlayOnAwake", &CollectionEffectSystem::m_PlayOnAwake)
      .field("m_ExplosionTime", &CollectionEffectSystem::m_ExplosionTime)
      .field("m_MoveTime", &CollectionEffectSystem::m_MoveTime)
      .field("m_DiffusionRange", &CollectionEffectSystem::m_DiffusionRange)
      .field("m_ParticlesCount", &CollectionEffectSystem::m_ParticlesCount)
      .field("m_ParticlesSize", &CollectionEffectSystem::m_ParticlesSize)
      .field("m_ExplosionQueuingTime", &CollectionEffectSystem::m_ExplosionQueuingTime)
      .field("m_MoveQueuingTime", &CollectionEffectSystem::m_MoveQueuingTime)
      .field("m_IsTargetResponse", &CollectionEffectSystem::m_IsTargetResponse)
      .field("m_IsPlayGatherAudio", &CollectionEffectSystem::m_IsPlayGatherAudio)
      .field("m_GatherAudioName", &CollectionEffectSystem::m_GatherAudioName);
}

}  // namespace PelkFramework
