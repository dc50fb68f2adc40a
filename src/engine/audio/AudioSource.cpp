/*
 * Runs the playback clocks of one emitter: a main voice and a list of one-shots. awake() registers
 * the source with the current AudioSystem, which then collects its voices through addVoices and
 * moves their clocks through advance. The playback calls only change this state and log a record;
 * no sound is made here. The pause flag holds the main voice and the one-shots together, and
 * play() clears it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void AudioSource::awake() {
  if (AudioSystem* audio = AudioSystem::current()) audio->add(*this);
}

void AudioSource::onEnable() {
  if (playOnAwake_ && clip_) play();
}

void AudioSource::onDisable() {
  // A source with no voice skips stop(), so disabling it adds no Stop record.
  if (anyVoice()) stop();
}

void AudioSource::setMute(bool mute) {
  mute_ = mute;
  record(AudioRecord::Kind::Mute, clip_.get(), volume_);
}

void AudioSource::setVolume(float volume) {
  volume_ = std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f);
}

void AudioSource::setSpatialBlend(float blend) {
  spatialBlend_ = std::isnan(blend) ? 0.f : std::clamp(blend, 0.f, 1.f);
}

bool AudioSource::audible() const {
  return !mute_ && AudioListener::volume() > 0.f && !AudioListener::pause();
}

void AudioSource::play() {
  if (!clip_) {
    Log::warning("AudioSource.play: no clip on " + name(), "engine");
    return;
  }
  if (!isActiveAndEnabled()) {
    Log::warning("AudioSource.play: " + name() + " is disabled or inactive", "engine");
    return;
  }
  // The voice holds its own reference, so a later setClip changes neither what sounds nor the
  // length it runs to.
  mainClip_ = clip_;
  mainPlaying_ = true;
  paused_ = false;
  mainTime_ = 0.f;
  mainTimeExact_ = 0.0;
  record(AudioRecord::Kind::Play, clip_.get(), volume_);
}

void AudioSource::stop() {
  mainPlaying_ = false;
  mainClip_.reset();
  mainTime_ = 0.f;
  mainTimeExact_ = 0.0;
  oneShots_.clear();
  // The record names the assigned clip, which may differ from the one that was sounding.
  record(AudioRecord::Kind::Stop, clip_.get(), volume_);
}

void AudioSource::pause() {
  paused_ = true;
  record(AudioRecord::Kind::Pause, clip_.get(), volume_);
}

void AudioSource::unPause() {
  paused_ = false;
  record(AudioRecord::Kind::UnPause, clip_.get(), volume_);
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!clip) {
    Log::warning("AudioSource.playOneShot: no clip on " + name(), "engine");
    return;
  }
  if (!isActiveAndEnabled()) {
    Log::warning("AudioSource.playOneShot: " + name() + " is disabled or inactive", "engine");
    return;
  }
  // Recorded first, because the next line moves clip away.
  record(AudioRecord::Kind::OneShot, clip.get(), volume_ * volumeScale);
  oneShots_.push_back({std::move(clip), volumeScale, 0.0});
}

bool AudioSource::isPlaying() const {
  return (mainPlaying_ && !paused_) || !oneShots_.empty();
}

void AudioSource::advance(float unscaledDt) {
  if (paused_) return;
  // Only the size of pitch counts: -2 runs forwards at double speed.
  const double step = static_cast<double>(unscaledDt) * std::fabs(static_cast<double>(pitch_));
  if (mainPlaying_) {
    const double length = mainClip_ ? static_cast<double>(mainClip_->length()) : 0.0;
    mainTimeExact_ += step;
    if (mainTimeExact_ >= length) {
      if (loop_ && length > 0.0) {
        // fmod keeps the overshoot: length 2, time 1.9 and step 0.3 wrap to about 0.2, not to 0.
        mainTimeExact_ = std::fmod(mainTimeExact_, length);
      } else if (!loop_) {
        mainPlaying_ = false;
        mainClip_.reset();
        mainTimeExact_ = 0.0;
      } else {
        mainTimeExact_ = 0.0;  // a looping empty clip plays on at 0
      }
    }
    // time() returns this rounded copy; the sum is kept in double so that small steps are not lost
    // in long play.
    mainTime_ = static_cast<float>(mainTimeExact_);
  }
  for (auto& v : oneShots_) v.time += step;
  std::erase_if(oneShots_, [](const OneShot& v) { return v.time >= static_cast<double>(v.clip->length()); });
}

void AudioSource::addVoices(std::vector<MixVoice>& out) const {
  if (paused_ || !audible()) return;
  const double speed = std::fabs(static_cast<double>(pitch_));
  // Source volume 0.5, listener volume 0.5 and a one-shot scale of 0.5 give a gain of 0.125.
  const float gain = volume_ * AudioListener::volume();
  if (mainPlaying_ && mainClip_) out.push_back({mainClip_.get(), mainTimeExact_, speed, gain, loop_});
  for (const OneShot& v : oneShots_)
    out.push_back({v.clip.get(), v.time, speed, gain * v.volumeScale, false});
}

void AudioSource::record(AudioRecord::Kind kind, const AudioClip* clip, float volume) {
  AudioSystem* audio = AudioSystem::current();
  if (!audio) return;
  AudioRecord r;
  r.kind = kind;
  r.object = name();
  r.clip = clip ? clip->name() : std::string();
  r.loop = kind == AudioRecord::Kind::OneShot ? false : loop_;
  r.pitch = pitch_;
  r.volume = volume;
  r.mute = mute_;
  r.audible = audible();
  audio->record(std::move(r));
}

}  // namespace engine
