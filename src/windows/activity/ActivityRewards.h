#pragma once
// The activity tables' reward texts: pairs "type:amount" joined by ",". Type 1 coins, 2 diamonds, 3 ball
// fragments, 4 skin fragments; other types and malformed pairs are left out.
#include <string_view>
#include <vector>

#include "core/Long2.h"
#include "data/tables/GameEnums.h"

namespace activityrewards {

struct Pair {
  CoinType type = CoinType::money;
  Foundation::Long2 amount;
};

std::vector<Pair> Parse(std::string_view text);

}  // namespace activityrewards
