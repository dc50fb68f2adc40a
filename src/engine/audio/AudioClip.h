#pragma once
// Clip facts for the audio layer: from a .wav header or a .clip.json {length}.
#include <memory>
#include <string>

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

 private:
  float length_;
  int channels_;
  int frequency_;
  int samples_;
};

}  // namespace engine
