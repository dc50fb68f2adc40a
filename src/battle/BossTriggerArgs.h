#pragma once
// The question every shot and eraser asks the boss parts before it erases: "does a part stand here?".
// A part answers synchronously inside the raise. No answer array (a null pointer) means the part blocks;
// an array whose first element is the slow answer carries a speed factor as its second.
#include <any>
#include <functional>
#include <vector>

#include "core/BaseEventArgs.h"
#include "engine/math/Vector3.h"

using BossTriggerAnswer = std::function<void(const std::vector<std::any>* objs)>;
using BossTriggerArgs = EventArgsTwo<engine::Vector3, BossTriggerAnswer>;

// First element of a slowing answer; its second element is the float factor.
constexpr int kBossAnswerSlow = 1;

// The slow factor of an answer, when it is one. The first element may come as an int or an enum value
// stored as int.
inline bool ReadSlowAnswer(const std::vector<std::any>& objs, float& factor) {
  if (objs.size() < 2) return false;
  const int* kind = std::any_cast<int>(&objs[0]);
  if (!kind || *kind != kBossAnswerSlow) return false;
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
