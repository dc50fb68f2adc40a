#pragma once
// The window's sound: mixed frames queued on an SDL audio device (stereo float). Queued sound is kept
// short, so a stalled frame never leaves the sound trailing behind the game.
#include <memory>
#include <span>
#include <string>

#include "engine/audio/AudioOutput.h"

namespace engine {

class SdlAudioOutput final : public AudioOutput {
 public:
  // Null (and the reason in `error`) when no audio device opens.
  static std::unique_ptr<SdlAudioOutput> open(std::string& error);
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  int sampleRate() const override { return rate_; }
  void write(std::span<const float> stereo) override;

 private:
  SdlAudioOutput(unsigned device, int rate) : device_(device), rate_(rate) {}
  unsigned device_;
  int rate_;
};

}  // namespace engine
