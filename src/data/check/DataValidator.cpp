/*
 * Checks both A/B groups of a data set and returns their issues without repeats. Each group loads
 * its tables, then runs the rule families over them; afterwards the two groups' rows are compared
 * and duplicates are dropped from the combined list. The groups append to one vector, so its order
 * is the order of discovery.
 */
#include "data/check/DataValidator.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>

using datacheck::DataCheck;

namespace {

// The keys the save names must agree between the groups.
void CheckParity(const DataCheck& a, const DataCheck& b, std::vector<DataIssue>& issues) {
  auto compare = [&](const std::string& name, auto keyA, auto keyB) {
    // An unread table would differ by its missing rows alone, so both sides must have loaded.
    if (!a.Loaded(a.Path(name, true)) || !b.Loaded(b.Path(name, true))) return;
    // Vector equality covers count and order as well: the same keys listed in another order are
    // reported.
    if (keyA != keyB)
      issues.push_back({"JsonData/BTest_" + name, -1, "", "its keys differ from JsonData/" + name + "'s"});
  };
  auto mapKeys = [](const DataCheck& g) {
    std::vector<std::tuple<int, MapType, SkillType, std::string>> keys;
    for (const auto& m : g.maps) keys.emplace_back(m->id, m->mapType, m->skillType, m->bossSkillIds);
    return keys;
  };
  auto ballKeys = [](const DataCheck& g) {
    std::vector<std::pair<BallType, int>> keys;
    for (const auto& x : g.balls) keys.emplace_back(x->type, x->lv);
    return keys;
  };
  auto productKeys = [](const DataCheck& g) {
    std::vector<std::tuple<int, std::string, int>> keys;
    for (const auto& p : g.products) keys.emplace_back(p->id, p->productId, p->productType);
    return keys;
  };
  auto goodsKeys = [](const DataCheck& g) {
    std::vector<std::tuple<int, int, int, int>> keys;
    for (const auto& x : g.goods) keys.emplace_back(x->id, x->type, x->buyWay, x->purchaseId);
    return keys;
  };
  auto questKeys = [](const auto& rows) {
    std::vector<std::tuple<int, int, int>> keys;
    for (const auto& q : rows) keys.emplace_back(q->id, q->questType, q->questNum);
    return keys;
  };
  compare("Map", mapKeys(a), mapKeys(b));
  compare("Ball", ballKeys(a), ballKeys(b));
  compare("IAPProductConfig", productKeys(a), productKeys(b));
  compare("ShopGoodsConfig", goodsKeys(a), goodsKeys(b));
  compare("DailyQuestConfig", questKeys(a.daily), questKeys(b.daily));
  compare("AchievementQuestConfig", questKeys(a.achievements), questKeys(b.achievements));
}

}  // namespace

std::vector<DataIssue> DataValidator::Run() const {
  std::vector<DataIssue> found;
  auto runGroup = [&](DataCheck& group) {
    group.LoadTables();
    std::vector<std::unique_ptr<datacheck::DataRules>> families;
    // New objects for this group, so a table that a family kept from group A cannot leak into
    // group B.
    for (const auto& make : families_) families.push_back(make());
    for (auto& family : families) family->Load(group);
    for (auto& family : families) family->Check(group);
  };
  DataCheck groupA(root_, "", found);
  runGroup(groupA);
  DataCheck groupB(root_, "BTest_", found);
  runGroup(groupB);
  CheckParity(groupA, groupB, found);
  // Shared tables are checked in both groups; report each issue once, in the order found.
  std::vector<DataIssue> issues;
  // Tables with the BTest_ prefix have their own names, so the same issue in Map and BTest_Map
  // stays as two entries, while one in PropConfig, read by both groups, is kept once.
  std::set<std::tuple<std::string, int, std::string, std::string>> seen;
  for (DataIssue& issue : found)
    if (seen.emplace(issue.table, issue.row, issue.field, issue.message).second)
      issues.push_back(std::move(issue));
  return issues;
}
