#pragma once
// Screen-fitting constants of the battle: the design size and world units per design pixel.
namespace Orvane {

struct FixScreen {
  static constexpr float width = 1080;
  static constexpr float height = 1920;
  static constexpr float unit = 0.01f;
  static constexpr float idleCameraSize = 9.6f;
};

}  // namespace Orvane
