#pragma once
// What a moving shot or skill announces to the boss parts at every sub-step, and what it gets back.
// An empty answer means the object was absorbed; one starting with BossSkillPaper::slow carries the
// speed factor as its second value.
#include <any>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/BaseEventArgs.h"
#include "engine/math/Vector3.h"

enum class BossSkillPaper : int32_t { none = 0, slow = 1 };

using BossTriggerCallback = std::function<void(const std::vector<std::any>&)>;
// Event_BossSkill_Trigger: the object's position and its answer.
using BossTriggerArgs = EventArgsTwo<engine::Vector3, BossTriggerCallback>;
