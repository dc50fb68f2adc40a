#pragma once
// Where mixed sound goes: interleaved stereo float samples in [-1, 1] at the output's rate. The window
// backend plays them through SDL; headless runs have none; tests record them.
#include <span>
#include <vector>

namespace engine {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual int sampleRate() const = 0;
  // `stereo` holds frames of two samples, left then right.
  virtual void write(std::span<const float> stereo) = 0;
};

// Keeps every sample written, for tests.
class RecordingAudioOutput final : public AudioOutput {
 public:
  explicit RecordingAudioOutput(int rate = 8000) : rate_(rate) {}
  int sampleRate() const override { return rate_; }
  void write(std::span<const float> stereo) override {
    samples_.insert(samples_.end(), stereo.begin(), stereo.end());
  }
  const std::vector<float>& samples() const { return samples_; }
  size_t frames() const { return samples_.size() / 2; }

 private:
  int rate_;
  std::vector<float> samples_;
};

}  // namespace engine
