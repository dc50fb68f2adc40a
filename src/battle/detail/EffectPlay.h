#pragma once
// What the battle's world effects share: whether the fight runs, the blast sound, and playing one
// animation once with an end step.
#include <string>

#include "battle/flow/GameCtrl.h"
#include "core/PelkFramework/AudioCtrl.h"
#include "data/tables/GameAudio.h"
#include "engine/skeleton/SkeletonPlayer.h"

namespace battle::detail {

inline bool Fighting() {
  GameCtrl* game = GameCtrl::Instance();
  return game && game->GetGameState() == GameState::start;
}

inline void PlayBoomSound() {
  if (auto* audio = PelkFramework::AudioCtrl::Instance())
    audio->PlaySingleSound2D(std::string(GameAudio::generalboom), false, 1.f);
}

// Plays `name` once on track 0 and runs `done` when it completes; false when it cannot play.
template <class Done>
bool PlayOnce(engine::SkeletonPlayer* skeleton, const char* name, Done done) {
  if (!skeleton) return false;
  engine::AnimTrack* track = skeleton->state().setAnimation(0, name, false);
  if (!track) return false;
  track->onComplete([done](engine::AnimTrack&) { done(); });
  return true;
}

}  // namespace battle::detail
