/*
 * Adds voices into a stereo buffer by resampling each mono clip to the output rate, the same
 * sample going left and right, and clamps only the finished sum.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The clip's sound at `seconds`, linearly between samples; silence outside it.
float sampleAt(const std::vector<float>& pcm, int frequency, double seconds) {
  const double at = seconds * frequency;
  // Written as a negation so that NaN is silent too.
  if (!(at >= 0.0)) return 0.f;
  const auto i = static_cast<size_t>(at);
  if (i >= pcm.size()) return 0.f;
  // After the last sample the line falls towards 0.
  const float next = i + 1 < pcm.size() ? pcm[i + 1] : 0.f;
  const auto frac = static_cast<float>(at - static_cast<double>(i));
  return pcm[i] + (next - pcm[i]) * frac;
}

}  // namespace

void mixVoices(std::span<const MixVoice> voices, int sampleRate, std::span<float> stereo) {
  if (sampleRate <= 0) return;
  const size_t frames = stereo.size() / 2;
  for (const MixVoice& v : voices) {
    if (!v.clip || !(v.gain > 0.f)) continue;
    const std::vector<float>& pcm = v.clip->pcm();
    const int frequency = v.clip->frequency() > 0 ? v.clip->frequency() : 44100;
    const double length = static_cast<double>(pcm.size()) / frequency;
    if (pcm.empty()) continue;
    for (size_t f = 0; f < frames; ++f) {
      // At rate 8000 and speed 2, frame 4000 reads 1 second past position.
      double t = v.position + static_cast<double>(f) * v.speed / sampleRate;
      if (v.loop) t = std::fmod(t, length);
      const float s = sampleAt(pcm, frequency, t) * v.gain;
      stereo[2 * f] += s;
      stereo[2 * f + 1] += s;
    }
  }
  // Clamping waits for the last voice: 0.8 + 0.7 - 0.9 gives 0.6, where clamping midway would give
  // 0.1.
  for (float& s : stereo) s = std::clamp(s, -1.f, 1.f);
}

}  // namespace engine
