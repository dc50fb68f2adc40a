#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// Placeholders stop growing here: a clip that claims hours still sounds, briefly.
constexpr double kMaxPlaceholderSeconds = 30.0;

// A soft tone with a short attack and a falling tail; its pitch comes from the clip's name, so different
// sounds tell apart by ear.
std::vector<float> placeholderTone(const std::string& name, float length, int frequency) {
  const double seconds = std::min(std::max(0.0, static_cast<double>(length)), kMaxPlaceholderSeconds);
  const auto count = static_cast<size_t>(seconds * frequency);
  std::vector<float> out(count);
  uint32_t hash = 2166136261u;
  for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
  const double hz = 220.0 * std::pow(2.0, static_cast<double>(hash % 24) / 12.0);
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / frequency;
    const double attack = std::min(1.0, t / 0.01);
    const double tail = 1.0 - t / seconds;
    out[i] = static_cast<float>(0.3 * attack * tail * std::sin(2.0 * 3.14159265358979 * hz * t));
  }
  return out;
}

}  // namespace

const std::vector<float>& AudioClip::pcm() const {
  if (!hasPcm_) {
    pcm_ = placeholderTone(name(), length_, frequency_ > 0 ? frequency_ : 44100);
    hasPcm_ = true;
  }
  return pcm_;
}

}  // namespace engine
