#pragma once
// The rule families over the data subsystem's tables, one file each, and their check order.
#include <vector>

#include "data/check/DataCheck.h"

namespace datacheck {

void CheckLevels(DataCheck& c);
void CheckCannons(DataCheck& c);
void CheckSkills(DataCheck& c);
void CheckPropsAndPowers(DataCheck& c);
void CheckShop(DataCheck& c);
void CheckQuests(DataCheck& c);
void CheckLeaderboard(DataCheck& c);
void CheckSkins(DataCheck& c);
void CheckActivities(DataCheck& c);
void CheckSettings(DataCheck& c);
void CheckAssetPaths(DataCheck& c);

// The families above, in the order they check.
std::vector<DataRulesFactory> TableRules();

}  // namespace datacheck
