// The battle's world effects: explosion, heal flash and star blast.
#include <string>

#include "battle/BoomFxModel.h"
#include "battle/BossRecoverFxModel.h"
#include "battle/FxStartBoomModel.h"
#include "battle/GameCtrl.h"
#include "core/PelkFramework/AudioCtrl.h"
#include "core/Utils.h"
#include "data/GameAudio.h"
#include "engine/SceneObject.h"

using engine::Vector3;

namespace {

// False without a GameCtrl as well as in any state but start; the boom and heal effects then go
// back to the pool unshown.
bool Fighting() {
  GameCtrl* game = GameCtrl::Instance();
  return game && game->GetGameState() == GameState::start;
}

void PlayBoomSound() {
  if (auto* audio = PelkFramework::AudioCtrl::Instance())
    audio->PlaySingleSound2D(std::string(GameAudio::generalboom), false, 1.f);
}

// Plays `name` once on track 0 and runs `done` when it completes; false when it cannot play.
template <class Done>
bool PlayOnce(engine::SkeletonPlayer* skeleton, const char* name, Done done) {
  // Both early exits leave `done` unregistered, so it will never run and the caller must finish
  // the effect itself.
  if (!skeleton) return false;
  engine::AnimTrack* track = skeleton->state().setAnimation(0, name, false);
  if (!track) return false;
  track->onComplete([done](engine::AnimTrack&) { done(); });
  return true;
}

}  // namespace

void BoomFxModel::awake() {
  _skeletonAnimation =
      engine::Handle<engine::SkeletonPlayer>(getComponentInChildren<engine::SkeletonPlayer>(true));
  ListenForMapEnd();
}

void BoomFxModel::onDestroy() {
  StopListeningForMapEnd();
}

void BoomFxModel::Initial(Vector3 pos, float fxScale, bool playSound) {
  if (!Fighting()) {
    ReturnPool();
    return;
  }
  transform().setPosition(pos);
  transform().setLocalScale(Vector3(fxScale, fxScale, fxScale));
  // The completion callback holds a handle, not `this`, and checks it, since the object may be
  // gone by the time the animation ends.
  engine::Handle<BoomFxModel> self(this);
  if (!PlayOnce(_skeletonAnimation.get(), "hit", [self] {
        if (BoomFxModel* fx = self.get()) fx->ReturnPool();
      }))
    ReturnPool();
  // Independent of the animation: the sound plays even if the effect has just been returned for
  // want of one.
  if (playSound) PlayBoomSound();
}

void BoomFxModel::SetColor(std::string_view colorHex) {
  if (engine::SkeletonPlayer* skeleton = _skeletonAnimation.get())
    skeleton->skeleton().color = Utils::HexToColor(colorHex);
}

void BossRecoverFxModel::awake() {
  _skeletonAnimation =
      engine::Handle<engine::SkeletonPlayer>(getComponentInChildren<engine::SkeletonPlayer>(true));
  ListenForMapEnd();
}

void BossRecoverFxModel::onDestroy() {
  StopListeningForMapEnd();
}

// Expects a Vector3 at 0 and an int at 1; a short list or another type, even a float scale,
// throws.
void BossRecoverFxModel::Init(const std::vector<std::any>& objs) {
  if (!Fighting()) {
    ReturnPool();
    return;
  }
  const auto position = std::any_cast<Vector3>(objs.at(0));
  // The size is in fortieths: 40 gives scale 1, 60 gives 1.5.
  const float scale = static_cast<float>(std::any_cast<int>(objs.at(1))) / 40.f;
  transform().setPosition(position);
  transform().setLocalScale(Vector3(scale, scale, scale));
  engine::Handle<BossRecoverFxModel> self(this);
  if (!PlayOnce(_skeletonAnimation.get(), "start", [self] {
        if (BossRecoverFxModel* fx = self.get()) fx->ReturnPool();
      }))
    ReturnPool();
}

// Unlike the other two effects, this one neither listens for the map's end nor checks Fighting.
void FxStartBoomModel::awake() {
  _skeletonAnimation =
      engine::Handle<engine::SkeletonPlayer>(getComponentInChildren<engine::SkeletonPlayer>(true));
}

void FxStartBoomModel::Init(const std::vector<std::any>& objs) {
  // A pooled object may still hold the callback of an earlier use, so it is cleared before the
  // optional new one is read.
  _callback = nullptr;
  if (objs.size() > 1) {
    // The pointer form of any_cast yields null on another type, which leaves the blast without a
    // callback instead of throwing.
    if (const auto* fn = std::any_cast<std::function<void()>>(&objs[1])) _callback = *fn;
  }
  if (!objs.empty()) transform().setPosition(std::any_cast<Vector3>(objs[0]));
}

void FxStartBoomModel::Show() {
  PlayBoomSound();
  engine::Handle<FxStartBoomModel> self(this);
  auto finish = [self] {
    FxStartBoomModel* fx = self.get();
    if (!fx) return;
    // Emptied before the call, so the callback runs at most once per Init, whether finish or
    // OnShowEnd gets there first.
    std::function<void()> callback = std::move(fx->_callback);
    fx->_callback = nullptr;
    if (callback) callback();
    fx->ReturnPool();
  };
  // Without its animation the blast ends at once, so the level-end road never stalls on a bad template.
  if (!PlayOnce(_skeletonAnimation.get(), "start", finish)) finish();
}

// Ends the blast in the reverse order to finish: back to the pool first, then the callback.
void FxStartBoomModel::OnShowEnd() {
  ReturnPool();
  std::function<void()> callback = std::move(_callback);
  _callback = nullptr;
  if (callback) callback();
}
