/*
 * Builds the list of rule families, wrapping each check function with RulesOf; the list order is
 * the order in which they check.
 */
#include "data/check/TableRules.h"

namespace datacheck {

std::vector<DataRulesFactory> TableRules() {
  return {RulesOf(CheckLevels),         RulesOf(CheckCannons),   RulesOf(CheckSkills),
          RulesOf(CheckPropsAndPowers), RulesOf(CheckShop),      RulesOf(CheckQuests),
          RulesOf(CheckLeaderboard),    RulesOf(CheckSkins),     RulesOf(CheckActivities),
          RulesOf(CheckSettings),       RulesOf(CheckAssetPaths)};
}

}  // namespace datacheck
