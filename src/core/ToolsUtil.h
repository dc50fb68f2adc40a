#pragma once
// Display-text helpers of the screens, and the playing time of an effect.
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Transform;
}  // namespace engine

class ToolsUtil {
 public:
  // What the playing time needs to know of one particle system of an effect.
  struct ParticleSystemTiming {
    bool activeInHierarchy = true;
    bool emissionEnabled = true;
    bool loop = false;
    float startDelayMultiplier = 0;
    float startLifetimeMultiplier = 0;
    float rateOverTimeMultiplier = 0;
    float duration = 0;
  };

  // The text cut to a display width (common CJK ideographs count 2) followed by "..", or unchanged when it
  // fits. Cuts fall between code points, so the result stays valid UTF-8.
  static std::string GetSubString(std::string_view str, int length);
  // The UTF-16 index of the first decimal digit (any script); 0 when there is none.
  static int GetIndexInStringFirstNumble(std::string_view str);
  // Seconds the effect plays, -1 when any counted system loops, 0 when none counts. The systems are the
  // effect root's and its descendants', gathered by the caller.
  static float ParticleSystemLength(const std::vector<ParticleSystemTiming>& systems);
  // The same over the active particle systems on `transform` and its descendants.
  static float ParticleSystemLength(const engine::Transform& transform);
};
