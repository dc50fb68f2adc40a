#pragma once
// What the result windows share: paying a reward, at once or at the end of its fly-in, and filling a
// language text's {0}.
#include <string>

#include "core/Long2.h"
#include "data/tables/GameEnums.h"
#include "engine/math/Vector3.h"

namespace rewardpay {

// Seconds of real time a coin or diamond fly-in takes before the amount is added.
inline constexpr float kFlyInSeconds = 0.8f;

// Adds the amount now. With a fly-in, adds it when the fly-in from `from` ends; the amount travels by
// value, so the window that started it may be gone by then.
void Pay(CoinType type, Foundation::Long2 amount, bool flyIn, engine::Vector3 from = {});

// Language text `id` in the player's language with {0} replaced; a text whose format is broken shows as
// it stands.
std::string FormatText(int id, const std::string& arg0);

}  // namespace rewardpay
