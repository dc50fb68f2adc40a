#include "engine/math/Random.h"

#include <cmath>

namespace engine {

namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kStream = 0xda3e39cb94b95bdbULL;

Pcg32& stream() {
  static Pcg32 pcg(1);
  return pcg;
}
}  // namespace

void Pcg32::seedWith(uint64_t seed) {
  state_ = 0;
  increment_ = (kStream << 1u) | 1u;
  next();
  state_ += seed;
  next();
}

uint32_t Pcg32::next() {
  uint64_t old = state_;
  state_ = old * kMultiplier + increment_;
  auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rotation = static_cast<uint32_t>(old >> 59u);
  return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

void Random::initState(uint64_t seed) {
  stream().seedWith(seed);
}

uint32_t Random::nextUInt() {
  return stream().next();
}

int Random::range(int lo, int hi) {
  if (hi <= lo) return lo;
  auto span = static_cast<uint32_t>(static_cast<int64_t>(hi) - static_cast<int64_t>(lo));
  uint64_t product = uint64_t{nextUInt()} * span;
  auto low = static_cast<uint32_t>(product);
  if (low < span) {
    uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      product = uint64_t{nextUInt()} * span;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(product >> 32));
}

float Random::value() {
  return static_cast<float>(nextUInt() >> 8) / 16777215.f;
}

float Random::range(float lo, float hi) {
  return lo + (hi - lo) * value();
}

Vector2 Random::insideUnitCircle() {
  while (true) {
    float x = range(-1.f, 1.f);
    float y = range(-1.f, 1.f);
    if (x * x + y * y <= 1.f) return {x, y};
  }
}

Vector3 Random::insideUnitSphere() {
  while (true) {
    float x = range(-1.f, 1.f);
    float y = range(-1.f, 1.f);
    float z = range(-1.f, 1.f);
    if (x * x + y * y + z * z <= 1.f) return {x, y, z};
  }
}

Vector3 Random::onUnitSphere() {
  while (true) {
    float x = range(-1.f, 1.f);
    float y = range(-1.f, 1.f);
    float z = range(-1.f, 1.f);
    Vector3 v{x, y, z};
    float s = v.sqrMagnitude();
    if (s <= 1.f && s > 1e-6f) return v / std::sqrt(s);  // near zero the direction is noise
  }
}

}  // namespace engine
