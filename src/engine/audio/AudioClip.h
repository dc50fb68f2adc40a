#pragma once
// Clip facts and sound for the audio layer: from a .wav file (8- or 16-bit PCM, mixed down to mono) or
// a .clip.json {length}, which sounds as a generated placeholder tone.
#include <memory>
#include <string>
#include <vector>

#include "engine/asset/Asset.h"

namespace engine {

class AudioClip : public Asset {
 public:
  AudioClip(std::string name, float length, int channels = 1, int frequency = 44100, int samples = 0)
      : Asset(std::move(name)),
        length_(length),
        channels_(channels),
        frequency_(frequency),
        samples_(samples) {}

  static std::shared_ptr<AudioClip> fromWav(std::string_view bytes, std::string name, std::string& error);

  float length() const { return length_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  int samples() const { return samples_; }

  // Mono samples in [-1, 1] at frequency(); a clip without decoded sound gets its placeholder on the
  // first call. Main thread only.
  const std::vector<float>& pcm() const;
  void setPcm(std::vector<float> mono) { pcm_ = std::move(mono), hasPcm_ = true; }

 private:
  float length_;
  int channels_;
  int frequency_;
  int samples_;
  mutable std::vector<float> pcm_;
  mutable bool hasPcm_ = false;
};

}  // namespace engine
