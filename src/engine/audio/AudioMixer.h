#pragma once
// Sums voices into a stereo buffer. A voice reads its clip from a position (clip seconds) onwards at a
// speed (clip seconds per output second, the pitch), with a gain; a looping voice wraps at the clip's end
// and any other falls silent there.
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

struct MixVoice {
  const AudioClip* clip = nullptr;
  double position = 0.0;
  double speed = 1.0;
  float gain = 1.f;
  bool loop = false;
};

// Adds every voice into `stereo` (frames of left, right), which keeps what it held; the sum is clamped to
// [-1, 1].
void mixVoices(std::span<const MixVoice> voices, int sampleRate, std::span<float> stereo);

}  // namespace engine
