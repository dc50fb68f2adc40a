#pragma once
// The engine's side of audio: advances every source's voices at the animation phase, records what was
// asked of them and, with an output, mixes each frame's sound of the audible voices into it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Handle.h"
#include "engine/core/ReusedBuffer.h"

namespace engine {

class AudioSource;

struct AudioRecord {
  enum class Kind { Play, OneShot, Stop, Pause, UnPause, Mute, ListenerVolume, ListenerPause };
  Kind kind = Kind::Play;
  int64_t frame = 0;
  std::string object;  // empty for listener changes
  std::string clip;    // empty without a clip
  bool loop = false;
  float pitch = 1.f;
  float volume = 1.f;  // the source's volume (times the scale for a one-shot); the listener's for its changes
  bool mute = false;
  bool audible = false;

  // "<kind> <object> <clip>", e.g. "OneShot SingleAudio2DAudio boom"
  std::string text() const;
};

class AudioSystem {
 public:
  // The running engine's, or null.
  static AudioSystem* current();

  void add(AudioSource& source);
  void advance(float unscaledDt);

  // Null for none (headless). The output must outlive its use or be unset first.
  void setOutput(AudioOutput* output) { output_ = output, frameCarry_ = 0.0; }
  AudioOutput* output() const { return output_; }

  const std::vector<AudioRecord>& records() const { return records_; }
  std::vector<std::string> texts() const;
  void clearRecords() { records_.clear(); }

  void record(AudioRecord record);
  void recordListener(AudioRecord::Kind kind);

 private:
  void mixInto(AudioOutput& output, const std::vector<MixVoice>& voices, float unscaledDt);

  std::vector<Handle<AudioSource>> sources_;
  ReusedBuffer<Handle<AudioSource>> snapshot_;  // advance()'s walk
  std::vector<AudioRecord> records_;
  AudioOutput* output_ = nullptr;
  double frameCarry_ = 0.0;  // the part of an output frame the last frame's time left over
  std::vector<float> buffer_;
};

}  // namespace engine
