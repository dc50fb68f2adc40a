#pragma once
// The question every shot, eraser and flying skill asks the boss parts at every step, and the parts'
// answer. A part answers synchronously inside the raise: an empty answer means a part swallowed the
// object; [BossSkillPaper::slow, factor] means it flies on through a slow zone at that speed factor.
// Senders build the payload on the stack.
#include <any>
#include <functional>
#include <vector>

#include "core/BaseEventArgs.h"
#include "engine/math/Vector3.h"

enum class BossSkillPaper : int { none = 0, slow = 1 };

using BossTriggerCallback = std::function<void(const std::vector<std::any>& objs)>;
using BossTriggerArgs = EventArgsTwo<engine::Vector3, BossTriggerCallback>;

// The slow factor of an answer, when it is a slowing one.
inline bool ReadSlowAnswer(const std::vector<std::any>& objs, float& factor) {
  if (objs.size() < 2) return false;
  const auto* paper = std::any_cast<BossSkillPaper>(&objs[0]);
  if (!paper || *paper != BossSkillPaper::slow) return false;
  if (const float* f = std::any_cast<float>(&objs[1])) {
    factor = *f;
    return true;
  }
  if (const double* d = std::any_cast<double>(&objs[1])) {
    factor = static_cast<float>(*d);
    return true;
  }
  return false;
}
