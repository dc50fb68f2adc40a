#pragma once
// The fixed order of one frame.
namespace engine {

enum class FramePhase : int {
  Begin = 0,
  Input = 1,
  Start = 2,
  Fixed = 3,
  Update = 4,
  Routines = 5,
  Tweens = 6,
  Animation = 7,
  LateUpdate = 8,
  EndOfFrame = 9,
  Destroy = 10,
  Canvas = 11,
  Render = 12,
};
inline constexpr int kFramePhaseCount = 13;

}  // namespace engine
