#pragma once
// A sound emitter: one main voice plus any number of one-shot voices. Headless: voices are clocks.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/detail/AudioSystem.h"
#include "engine/scene/Behaviour.h"

namespace engine {

enum class AudioRolloffMode : int { Logarithmic = 0, Linear = 1, Custom = 2 };

class AudioSource : public Behaviour {
 public:
  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  void setClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
  bool loop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }
  bool mute() const { return mute_; }
  void setMute(bool mute);
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool on) { playOnAwake_ = on; }
  float volume() const { return volume_; }
  void setVolume(float volume);  // clamped to [0, 1]
  float pitch() const { return pitch_; }
  void setPitch(float pitch) { pitch_ = pitch; }
  float spatialBlend() const { return spatialBlend_; }
  void setSpatialBlend(float blend);  // clamped to [0, 1]
  int priority() const { return priority_; }
  void setPriority(int priority) { priority_ = priority; }
  AudioRolloffMode rolloffMode() const { return rolloffMode_; }
  void setRolloffMode(AudioRolloffMode mode) { rolloffMode_ = mode; }
  float minDistance() const { return minDistance_; }
  void setMinDistance(float d) { minDistance_ = d; }
  float maxDistance() const { return maxDistance_; }
  void setMaxDistance(float d) { maxDistance_ = d; }

  // Restarts the main voice from 0; warns without a clip or while inactive.
  void play();
  // Ends every voice.
  void stop();
  // Holds every voice where it is.
  void pause();
  void unPause();
  // An extra voice of `clip` that ignores loop and ends at its length.
  void playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.f);

  // Main voice playing and not paused, or a one-shot voice alive.
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Seconds into the main voice.
  float time() const { return mainTime_; }
  int oneShotCount() const { return static_cast<int>(oneShots_.size()); }
  // Not muted, the listener's volume above 0 and the listener not paused.
  bool audible() const;

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  friend class AudioSystem;
  struct OneShot {
    std::shared_ptr<AudioClip> clip;
    float volumeScale = 1.f;
    double time = 0.0;
  };
  void advance(float unscaledDt);
  // The voices to hear from here, at their positions now: none while paused or not audible.
  void addVoices(std::vector<MixVoice>& out) const;
  void record(AudioRecord::Kind kind, const AudioClip* clip, float volume);
  bool anyVoice() const { return mainPlaying_ || !oneShots_.empty(); }

  std::shared_ptr<AudioClip> clip_;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = true;
  float volume_ = 1.f;
  float pitch_ = 1.f;
  float spatialBlend_ = 0.f;
  int priority_ = 128;
  AudioRolloffMode rolloffMode_ = AudioRolloffMode::Logarithmic;
  float minDistance_ = 1.f;
  float maxDistance_ = 500.f;

  bool mainPlaying_ = false;
  bool paused_ = false;
  std::shared_ptr<AudioClip> mainClip_;  // the clip the main voice started with
  float mainTime_ = 0.f;
  double mainTimeExact_ = 0.0;
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
