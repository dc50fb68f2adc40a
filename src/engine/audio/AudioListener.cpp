/*
 * Keeps one listener volume and pause flag for all instances, and reports each write to the
 * current AudioSystem, if there is one, after the new value is stored, since recordListener reads
 * it back.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/detail/AudioSystem.h"
#include "engine/core/StaticReset.h"

namespace engine {

namespace {
const char listenerKind = 0;

struct ListenerState {
  float volume = 1.f;
  bool paused = false;
};

ListenerState& listener() {
  static ListenerState state = [] {
    // Registered once, on first use; the reset assigns in place, so the returned reference stays
    // valid.
    StaticReset::add(&state, [] { state = ListenerState{}; });
    return ListenerState{};
  }();
  return state;
}
}  // namespace

const void* AudioListener::uniqueKind() const {
  return &listenerKind;
}

float AudioListener::volume() {
  return listener().volume;
}

void AudioListener::setVolume(float volume) {
  // NaN would pass through clamp, so it is turned into silence first.
  listener().volume = std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f);
  if (AudioSystem* audio = AudioSystem::current()) audio->recordListener(AudioRecord::Kind::ListenerVolume);
}

bool AudioListener::pause() {
  return listener().paused;
}

void AudioListener::setPause(bool paused) {
  listener().paused = paused;
  if (AudioSystem* audio = AudioSystem::current()) audio->recordListener(AudioRecord::Kind::ListenerPause);
}

}  // namespace engine
