/*
 * Answers questions about the configuration rows: which types exist, which row fits a type, level
 * or id, and whether an activity is running. Each call walks the rows afresh and keeps no cache,
 * so answers follow the rows as they stand. Most lookups rest on two helpers, one collecting
 * distinct keys and one finding the first match, so table order decides between rows that both
 * fit. Rows are handed out as shared pointers to the table's own objects, and a change through one
 * shows everywhere. A miss comes back as null or an empty optional, which callers have to check.
 */
#include "data/player/PlayerTables.h"

#include <algorithm>

namespace {

// Keeps the order of first appearance and leaves out the none key: A, B, none, A gives A, B.
template <class Row, class Key, class KeyOf>
std::vector<Key> DistinctKeys(const std::vector<std::shared_ptr<Row>>& rows, Key none, KeyOf keyOf) {
  std::vector<Key> keys;
  for (const auto& row : rows) {
    Key key = keyOf(*row);
    if (key != none && std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
  }
  return keys;
}

// Null when nothing matches; further matches after the first are not seen.
template <class Row, class Pred>
std::shared_ptr<Row> FirstWhere(const std::vector<std::shared_ptr<Row>>& rows, Pred pred) {
  for (const auto& row : rows)
    if (pred(*row)) return row;
  return nullptr;
}

}  // namespace

PlayerTables::Rows<Ball> PlayerTables::firstBalls() const {
  Rows<Ball> first;
  // Each type comes from the same rows that are then searched, so the result holds no null.
  for (BallType type : DistinctKeys(balls, BallType::none, [](const Ball& b) { return b.type; }))
    first.push_back(FirstWhere(balls, [type](const Ball& b) { return b.type == type; }));
  return first;
}

std::shared_ptr<Ball> PlayerTables::ballByLv(BallType type, int lv) const {
  return FirstWhere(balls, [&](const Ball& b) { return b.type == type && b.lv == lv; });
}

bool PlayerTables::isMaxBallLv(BallType type, int lv) const {
  // Exactly one row at or above lv means lv is the top. With levels 1 to 30, level 30 counts one
  // row and is the top, 29 counts two, and 31 counts none and is not.
  return std::count_if(balls.begin(), balls.end(),
                       [&](const auto& b) { return b->type == type && b->lv >= lv; }) == 1;
}

// Empty when the type has no rows, which keeps that case apart from a real level 0.
std::optional<int> PlayerTables::topBallLv(BallType type) const {
  std::optional<int> top;
  for (const auto& b : balls)
    if (b->type == type && (!top || b->lv > *top)) top = b->lv;
  return top;
}

// Gives 0 for an empty table; mapById relies on this to avoid a division by zero.
int PlayerTables::maxMapId() const {
  int top = 0;
  for (const auto& m : maps) top = std::max(top, m->id);
  return top;
}

std::shared_ptr<Map> PlayerTables::mapById(int level) const {
  int max = maxMapId();
  if (max <= 0) return nullptr;
  // Levels past the last map start over. With 50 as the highest id, level 51 gives map 1, while 50
  // leaves remainder 0 and is lifted back to 50. A gap in the ids gives null.
  int id = level % max;
  if (id <= 0) id += max;
  return FirstWhere(maps, [id](const Map& m) { return m.id == id; });
}

std::vector<SkillType> PlayerTables::skillTypes() const {
  return DistinctKeys(skills, SkillType::none, [](const SkillConfig& s) { return s.type; });
}

std::vector<SkillType> PlayerTables::iapSkillTypes() const {
  return DistinctKeys(iapSkills, SkillType::none, [](const SkillConfig& s) { return s.type; });
}

std::vector<SkillType> PlayerTables::newBornSkillTypes() const {
  return DistinctKeys(newBornSkills, SkillType::none, [](const SkillConfig& s) { return s.type; });
}

std::vector<PowerType> PlayerTables::powerTypes() const {
  return DistinctKeys(powers, PowerType::none, [](const PowerInfo& p) { return p.type; });
}

std::vector<BallType> PlayerTables::ballSkinTypes() const {
  return DistinctKeys(ballSkins, BallType::none, [](const BallSkinConfig& s) { return s.ballType; });
}

std::shared_ptr<NewBornSkillConfig> PlayerTables::firstNewBornSkill(SkillType type) const {
  return FirstWhere(newBornSkills, [type](const SkillConfig& s) { return s.type == type; });
}

std::optional<int> PlayerTables::topPowerLv(PowerType type) const {
  std::optional<int> top;
  for (const auto& p : powers)
    if (p->type == type && (!top || p->lv > *top)) top = p->lv;
  return top;
}

std::shared_ptr<ActivityConfig> PlayerTables::activityById(int id) const {
  return FirstWhere(activities, [id](const ActivityConfig& a) { return a.id == id; });
}

bool PlayerTables::isTermActivity(int id, engine::DateTime now) const {
  auto activity = activityById(id);
  // An id without a row counts as closed.
  return activity && isTermActivity(*activity, now);
}

bool PlayerTables::isTermActivity(const ActivityConfig& activity, engine::DateTime now) const {
  // Asked before the dates are read, so an always-open activity does not depend on dates that can
  // be parsed.
  if (isAlwaysOpen(activity)) return true;
  auto start = ActivityConfigMgr::ParseDateText(activity.startTime);
  auto end = ActivityConfigMgr::ParseDateText(activity.endTime);
  return start && end && *start <= now && now <= *end;  // broken dates keep it closed
}

std::shared_ptr<AirVehicleConfig> PlayerTables::airVehicleById(int id) const {
  return FirstWhere(airVehicles, [id](const AirVehicleConfig& a) { return a.id == id; });
}

std::shared_ptr<IAPProductConfig> PlayerTables::productById(const std::string& productId) const {
  return FirstWhere(products, [&](const IAPProductConfig& p) { return p.productId == productId; });
}

std::shared_ptr<ShopGoodsConfig> PlayerTables::goodsByPurchaseId(int purchaseId) const {
  return FirstWhere(shopGoods, [purchaseId](const ShopGoodsConfig& g) { return g.purchaseId == purchaseId; });
}
