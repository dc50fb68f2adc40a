#pragma once
// The question a flying special shot asks the boss parts at every step, and the parts' answer: an empty
// answer means a part swallowed the shot; [BossSkillPaper::slow, factor] means it flies through a slow
// zone. Senders build the payload on the stack; a part answers inside the raise.
#include <any>
#include <functional>
#include <vector>

#include "core/BaseEventArgs.h"
#include "engine/math/Vector3.h"

enum class BossSkillPaper : int { none = 0, slow = 1 };

using BossTriggerCallback = std::function<void(const std::vector<std::any>& objs)>;
using BossTriggerArgs = EventArgsTwo<engine::Vector3, BossTriggerCallback>;
