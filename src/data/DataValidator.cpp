/*
 * Reads the JSON tables of both A/B groups, tests their content and cross references, and prints
 * what is wrong. RunDataCheck starts DataValidator::Run, which builds one GroupCheck per group;
 * each loads its tables first and then runs its checks over the stored rows. CheckParity
 * afterwards compares the two groups, so both must still be alive. Findings go into one shared
 * list instead of stopping the run, and repeats are dropped at the end.
 */
#include "data/DataValidator.h"

#include <fmt/format.h>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <tuple>

#include "core/FullSerializerAPI.h"
#include "data/AchievementQuestConfig.h"
#include "data/ActivityConfig.h"
#include "data/ActivityConfigMgr.h"
#include "data/ActivityMap.h"
#include "data/ActivityParaConfig.h"
#include "data/ActivityPowerConfig.h"
#include "data/ActivityRankingConfig.h"
#include "data/ActivityRewardConfig.h"
#include "data/AirVehicleConfig.h"
#include "data/AutoBallSkinConfig.h"
#include "data/Ball.h"
#include "data/BallAuto.h"
#include "data/BallSkinConfig.h"
#include "data/BattleAssetCheck.h"
#include "data/BornDifficultyConfig.h"
#include "data/BossSkillConfig.h"
#include "data/DailyQuestConfig.h"
#include "data/GuideConfig.h"
#include "data/IAPProductConfig.h"
#include "data/IAPSkillConfig.h"
#include "data/IncomeConfig.h"
#include "data/Map.h"
#include "data/NewBornSkillConfig.h"
#include "data/NotificationInfoData.h"
#include "data/PowerInfo.h"
#include "data/PropConfig.h"
#include "data/RandomNameInfo.h"
#include "data/RankingConfig.h"
#include "data/RecordReader.h"
#include "data/ShopGoodsConfig.h"
#include "data/SkillConfig.h"
#include "data/UISkinConfig.h"
#include "data/UnitConvert.h"
#include "data/WexCommonUtil.h"
#include "engine/Log.h"
#include "platform/AdjustContentData.h"
#include "ui/LanguageData.h"

// Row -1 stands for the whole table and an empty field for the whole row; both are then left out.
// Row 3 of JsonData/Map with field cutMax starts as "JsonData/Map, row 3, field cutMax: ". Rows
// count from 0.
std::string DataIssue::ToString() const {
  std::string where = table;
  if (row >= 0) where += fmt::format(", row {}", row);
  if (!field.empty()) where += ", field " + field;
  return where + ": " + message;
}

namespace {

// The index of an element is the row number that the checks report.
template <class T>
using Rows = std::vector<std::shared_ptr<T>>;

// Keeps empty pieces, also the one after a trailing separator, which std::getline alone would
// drop: "a,b," gives "a", "b" and "". That lets callers refuse a stray comma. An empty text gives
// no pieces at all.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  std::string piece;
  std::istringstream in(text);
  while (std::getline(in, piece, separator)) pieces.push_back(piece);
  if (!text.empty() && text.back() == separator) pieces.emplace_back();
  return pieces;
}

// The whole text must be one int. A leading minus is accepted; a plus, spaces, trailing characters
// and values outside int are not. Callers test with this before std::stoi, which would throw on an
// empty or overflowing text and quietly read "12x" as 12.
bool IsInteger(const std::string& text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// Digits with an optional ".digits"; no sign, no leading point.
bool IsPlainMantissa(const std::string& text) {
  // Splits at the first point and wants digits on both sides, so "12" and "1.5" pass while "1."
  // and ".5" fail. "1.2.3" fails too, because its remainder "2.3" still holds a point.
  auto point = text.find('.');
  auto digits = [](std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (point == std::string::npos) return digits(text);
  return digits(std::string_view(text).substr(0, point)) && digits(std::string_view(text).substr(point + 1));
}

// The first comma parts mantissa and exponent: "1.5,6" passes, "1,2,3" fails because "2,3" is not
// an integer. The exponent may be negative, the mantissa may not.
bool IsAmount(const std::string& text) {
  auto comma = text.find(',');
  if (comma == std::string::npos) return IsPlainMantissa(text);
  return IsPlainMantissa(text.substr(0, comma)) && IsInteger(text.substr(comma + 1));
}

// "k:v,k:v" with integer kinds and plain amounts; the kinds found, or nullopt when malformed.
std::optional<std::vector<std::pair<int, std::string>>> RewardList(const std::string& text) {
  // An empty text gives an empty list, not nullopt. "1:50,5:3" gives (1, "50") and (5, "3"). The
  // value stays text because its form depends on the kind; CheckPackItem tests it for shop packs.
  std::vector<std::pair<int, std::string>> items;
  for (const std::string& item : Split(text, ',')) {
    auto colon = item.find(':');
    if (colon == std::string::npos || !IsInteger(item.substr(0, colon))) return std::nullopt;
    items.emplace_back(std::stoi(item.substr(0, colon)), item.substr(colon + 1));
  }
  return items;
}

// The language texts the code shows by id, with the number of arguments it formats into each.
const std::map<int, int> kCodeTexts = {
    {38, 0},  {42, 1},  {65, 1},  {67, 1},  {70, 1},  {74, 0},  {80, 2},  {89, 1},  {92, 0},  {93, 0},
    {94, 0},  {95, 0},  {98, 0},  {103, 0}, {104, 0}, {109, 2}, {110, 1}, {111, 0}, {112, 0}, {113, 0},
    {124, 0}, {135, 0}, {150, 0}, {153, 0}, {154, 0}, {155, 1}, {156, 0}, {157, 0}, {169, 1}, {170, 0},
    {171, 0}, {172, 0}, {173, 0}, {174, 1}, {175, 1}, {176, 1}, {177, 1}, {178, 1}, {183, 0}, {184, 0},
    {185, 0}, {192, 0}, {195, 1}, {201, 0}, {202, 0}, {203, 0}, {204, 0}, {205, 0}, {208, 0}, {211, 0},
    {226, 0}, {228, 1}, {239, 0}, {247, 0}, {252, 0}, {255, 0},
};

// Loads and checks the tables as one group sees them: the empty prefix is group A, "BTest_" is
// group B. Tables without a group variant are read by both, because a shared row can refer to a
// row that just one group has.
class GroupCheck {
 public:
  // Only the prefix is stored by value. The root path and the issue list are held by reference and
  // must outlive this object.
  GroupCheck(const std::filesystem::path& root, std::string prefix, std::vector<DataIssue>& issues)
      : root_(root), prefix_(std::move(prefix)), issues_(issues) {}

  // LoadAll has to come first: the checks read its row vectors and failed_, and many look across
  // tables, such as maps against skills. The checks do not use each other's results, so their
  // order sets just the order of the report.
  void Run() {
    LoadAll();
    CheckLevels();
    CheckCannons();
    CheckSkills();
    CheckPropsAndPowers();
    CheckShop();
    CheckQuests();
    CheckLeaderboard();
    CheckSkins();
    CheckActivities();
    CheckSettings();
    CheckLanguage();
    CheckBattleAssets();
  }

 private:
  // The result is both the file path without ".json" and the table name in issues. For group B,
  // Path("Map", true) gives "JsonData/BTest_Map" but Path("PowerInfo") gives "JsonData/PowerInfo",
  // so a finding in a shared table reads the same from both groups and can be merged.
  std::string Path(const std::string& name, bool ab = false) const {
    return "JsonData/" + (ab ? prefix_ : "") + name;
  }

  void Issue(const std::string& table, int row, std::string field, std::string message) {
    issues_.push_back({table, row, std::move(field), std::move(message)});
  }

  // Turns a missing file or a std::exception from the readers into one issue for the whole table.
  // The path is remembered in failed_ and the caller gets no rows, so loops over that table do
  // nothing.
  template <class T>
  Rows<T> Load(const std::string& path) {
    std::ifstream in(root_ / (path + ".json"), std::ios::binary);
    if (!in) {
      Issue(path, -1, "", "the table file is missing");
      failed_.insert(path);
      return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
      return ReadTable<T>(FullSerializerAPI::ReadTable(text.str()), path);
    } catch (const std::exception& e) {
      Issue(path, -1, "", e.what());
      failed_.insert(path);
      return {};
    }
  }

  // A true argument marks the tables that have a file per group. The checks must pass the same
  // flag for the same table, since failed_ is searched by exact path: asking for "JsonData/Map"
  // would miss a failure of "JsonData/BTest_Map".
  void LoadAll() {
    maps = Load<Map>(Path("Map", true));
    activityMaps = Load<ActivityMap>(Path("ActivityMap"));
    born = Load<BornDifficultyConfig>(Path("BornDifficultyConfig", true));
    balls = Load<Ball>(Path("Ball", true));
    ballAutos = Load<BallAuto>(Path("BallAuto"));
    skills = Load<SkillConfig>(Path("SkillConfig"));
    newBornSkills = Load<NewBornSkillConfig>(Path("NewBornSkillConfig"));
    iapSkills = Load<IAPSkillConfig>(Path("IAPSkillConfig"));
    bossSkills = Load<BossSkillConfig>(Path("BossSkillConfig"));
    props = Load<PropConfig>(Path("PropConfig"));
    powers = Load<PowerInfo>(Path("PowerInfo"));
    products = Load<IAPProductConfig>(Path("IAPProductConfig", true));
    goods = Load<ShopGoodsConfig>(Path("ShopGoodsConfig", true));
    daily = Load<DailyQuestConfig>(Path("DailyQuestConfig", true));
    achievements = Load<AchievementQuestConfig>(Path("AchievementQuestConfig", true));
    ranking = Load<RankingConfig>(Path("RankingConfig"));
    names = Load<RandomNameInfo>(Path("RandomNameInfo"));
    uiSkins = Load<UISkinConfig>(Path("UISkinConfig"));
    ballSkins = Load<BallSkinConfig>(Path("BallSkinConfig"));
    autoSkins = Load<AutoBallSkinConfig>(Path("AutoBallSkinConfig"));
    activities = Load<ActivityConfig>(Path("ActivityConfig"));
    paras = Load<ActivityParaConfig>(Path("ActivityParaConfig"));
    rewards = Load<ActivityRewardConfig>(Path("ActivityRewardConfig"));
    ranks = Load<ActivityRankingConfig>(Path("ActivityRankingConfig"));
    activityPowers = Load<ActivityPowerConfig>(Path("ActivityPowerConfig"));
    income = Load<IncomeConfig>(Path("IncomeConfig"));
    common = Load<WexCommonUtil>(Path("WexCommonUtil"));
    vehicles = Load<AirVehicleConfig>(Path("AirVehicleConfig"));
    notifications = Load<NotificationInfoData>(Path("NotificationInfoData"));
    guide = Load<GuideConfig>(Path("GuideConfig"));
    units = Load<UnitConvert>(Path("UnitConvert"));
    language = Load<LanguageData>(Path("LanguageData"));
    attribution = Load<AdjustContentData>(Path("AdjustContentData"));
  }

  // Content rules are not checked on a table that could not be read; its read error is the report.
  bool Loaded(const std::string& table) const { return !failed_.contains(table); }

  // Stays silent for a table that failed to load, as its empty vector would only add a second
  // complaint. With exactly set, 3 rows against a need of 2 are reported as well; without it they
  // pass.
  void RequireRows(const std::string& table, std::size_t have, std::size_t need, bool exactly = false) {
    if (!Loaded(table) || (have >= need && !(exactly && have != need))) return;
    Issue(table, -1, "",
          fmt::format("needs {}{} rows, has {}", exactly ? "exactly " : "at least ", need, have));
  }

  void CheckAmount(const std::string& table, int row, const char* field, const std::string& text) {
    if (!IsAmount(text)) Issue(table, row, field, "\"" + text + "\" is not an amount (\"m\" or \"m,e\")");
  }

  // Ids 1..N in row order.
  template <class T, class Id>
  void CheckRunsFromOne(const std::string& table, const Rows<T>& rows, const char* field, Id id) {
    // Row 0 must hold 1, row 1 must hold 2 and so on. With the values 1, 3, 3 just row 1 is
    // reported, because each row is compared with its own position and not with its neighbour.
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (id(*rows[i]) != static_cast<int>(i) + 1)
        Issue(table, static_cast<int>(i), field, fmt::format("expected {}, found {}", i + 1, id(*rows[i])));
  }

  template <class T, class Key>
  void CheckUnique(const std::string& table, const Rows<T>& rows, const char* field, Key key) {
    // The element type is taken from the key's result without running the call, so front() does no
    // harm on an empty table. The first holder of a value passes and later ones are reported.
    std::set<decltype(key(*rows.front()))> seen;
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (!seen.insert(key(*rows[i])).second)
        Issue(table, static_cast<int>(i), field, "repeats an earlier row's value");
  }

  // Levels 1..L (L >= minLevels) per group key, in file order.
  template <class T, class Kind>
  void CheckLevelsPerKind(const std::string& table, const Rows<T>& rows, Kind kind, std::size_t minLevels) {
    // Counts the rows met so far per kind, and that count is the level expected next. Kinds may be
    // mixed in the file: kind 1 level 1, kind 2 level 1, kind 1 level 2 passes.
    std::map<int, int> seen;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const int expected = ++seen[kind(*rows[i])];
      if (rows[i]->lv != expected)
        Issue(table, static_cast<int>(i), "lv",
              fmt::format("expected level {}, found {}", expected, rows[i]->lv));
    }
    // The map knows just the kinds that have a row, so this minimum says nothing about a kind that
    // is absent altogether.
    for (const auto& [k, count] : seen)
      if (static_cast<std::size_t>(count) < minLevels)
        Issue(table, -1, "lv", fmt::format("kind {} needs at least {} levels", k, minLevels));
  }

  // Looks for level 1 since CheckLevelsPerKind demands that the levels of a kind start there.
  bool HasSkillLevelOne(SkillType type) const {
    return std::any_of(skills.begin(), skills.end(),
                       [&](const auto& s) { return s->type == type && s->lv == 1; });
  }
  // Takes the kind as a plain int because callers read it from columns of other tables. A number
  // outside the enum finds no row and gives false.
  bool HasBallLevel(int kind, int lv) const {
    return std::any_of(balls.begin(), balls.end(),
                       [&](const auto& b) { return static_cast<int>(b->type) == kind && b->lv == lv; });
  }

  // The row order matters at both ends of the main map table: the first level must give a skill
  // and the last must be a boss level. Activity maps need unique ids but no numbering from 1. Rows
  // of both tables then share CheckMapRow.
  void CheckLevels() {
    const std::string table = Path("Map", true);
    RequireRows(table, maps.size(), 1);
    CheckRunsFromOne(table, maps, "id", [](const Map& m) { return m.id; });
    std::set<int> bossIds;
    for (const auto& boss : bossSkills) bossIds.insert(boss->skillId);
    for (std::size_t i = 0; i < maps.size(); ++i) CheckMapRow(table, static_cast<int>(i), *maps[i], bossIds);
    // front() and back() need a row. An empty table has already been reported by RequireRows or by
    // Load.
    if (!maps.empty()) {
      if (maps.front()->skillType == SkillType::none)
        Issue(table, 0, "skillType", "the first level must give a skill");
      if (maps.back()->mapType != MapType::boss)
        Issue(table, static_cast<int>(maps.size()) - 1, "mapType", "the last level must be a boss level");
    }
    const std::string activityTable = Path("ActivityMap");
    RequireRows(activityTable, activityMaps.size(), 1);
    CheckUnique(activityTable, activityMaps, "id", [](const ActivityMap& m) { return m.id; });
    for (std::size_t i = 0; i < activityMaps.size(); ++i)
      CheckMapRow(activityTable, static_cast<int>(i), *activityMaps[i], bossIds);
  }

  void CheckMapRow(const std::string& table, int row, const Map& map, const std::set<int>& bossIds) {
    // The limit itself is refused: 0.5 + 0.5 is reported, 0.5 + 0.25 passes.
    if (map.cutMax + map.eraseMul >= 1.0f)
      Issue(table, row, "cutMax", "cutMax + eraseMul must stay below 1, or erases shrink to nothing");
    if (map.skillType != SkillType::none && !HasSkillLevelOne(map.skillType))
      Issue(table, row, "skillType",
            fmt::format("skill {} has no level-1 skill row", static_cast<int>(map.skillType)));
    // Each pair couples the field name for the issue with the text to test, so a new amount column
    // needs one more pair here.
    for (auto [field, text] : {std::pair{"erasePrice", &map.erasePrice},
                               {"moneyReward", &map.moneyReward},
                               {"diamondReward", &map.diamondReward},
                               {"shopAdsMoney", &map.shopAdsMoney},
                               {"shopOneMoney", &map.shopOneMoney},
                               {"shopTwoMoney", &map.shopTwoMoney}})
      CheckAmount(table, row, field, *text);
    const bool boss = map.mapType == MapType::boss;
    // Equality is the faulty case in both directions: a boss level with an empty list, or another
    // level with a filled one.
    if (boss == map.bossSkillIds.empty())
      Issue(table, row, "bossSkillIds",
            boss ? "a boss level needs boss skills" : "only boss levels have boss skills");
    // The tests go from form to meaning, so std::stoi is reached only after IsInteger, and a
    // repeat is looked for only among ids that exist. In "7,7" the second 7 is reported as a
    // repeat, and "7," is reported for its empty last piece.
    std::set<int> seen;
    for (const std::string& piece :
         map.bossSkillIds.empty() ? std::vector<std::string>{} : Split(map.bossSkillIds, ',')) {
      if (!IsInteger(piece)) {
        Issue(table, row, "bossSkillIds", "\"" + piece + "\" is not a boss skill id");
      } else if (!bossIds.contains(std::stoi(piece))) {
        Issue(table, row, "bossSkillIds", "no boss skill " + piece);
      } else if (!seen.insert(std::stoi(piece)).second) {
        Issue(table, row, "bossSkillIds", "boss skill " + piece + " is named twice");
      }
    }
  }

  // Hands over the same issue list, so asset findings take part in the merging of repeats. Tables
  // that failed to load arrive as empty vectors and lead to no file lookups.
  void CheckBattleAssets() {
    BattleAssetCheck assets(root_, issues_);
    assets.CheckLevels(Path("Map", true), maps);
    assets.CheckLevels(Path("ActivityMap"), activityMaps);
    assets.CheckShotTemplates(Path("Ball", true), balls, ballSkins, autoSkins);
  }

  void CheckCannons() {
    const std::string table = Path("Ball", true);
    CheckLevelsPerKind(
        table, balls, [](const Ball& b) { return static_cast<int>(b.type); }, 2);
    // The level check above cannot notice a kind without rows, so the nine kinds are looked for by
    // number.
    for (int kind = 1; kind <= 9; ++kind)
      if (!HasBallLevel(kind, 1)) Issue(table, -1, "type", fmt::format("cannon kind {} has no rows", kind));
    if (!balls.empty()) {
      if (balls.front()->type != BallType::general)
        Issue(table, 0, "type", "the general cannon must come first");
      // Compared as text, so "0.0" is refused although it is a valid amount.
      if (balls.front()->price != "0") Issue(table, 0, "price", "the first general level must be free");
    }
    for (std::size_t i = 0; i < balls.size(); ++i) {
      const Ball& ball = *balls[i];
      const int row = static_cast<int>(i);
      CheckAmount(table, row, "price", ball.price);
      if (ball.cd <= 0) Issue(table, row, "cd", "must be above 0");
      // Two of the conditions name a cannon kind in conditionParam1, and 0 there skips the test.
      // BallLv also takes its level from conditionParam2, while BallUnlock just needs the kind to
      // exist, so level 1 is looked up. BallLv with parameters 3 and 5 needs a row of kind 3 at
      // level 5.
      const bool named = ball.conditionParam1 != 0 && (ball.upBallCondition == UpBallCondition::BallLv ||
                                                       ball.upBallCondition == UpBallCondition::BallUnlock);
      const int lv = ball.upBallCondition == UpBallCondition::BallLv ? ball.conditionParam2 : 1;
      if (named && !HasBallLevel(ball.conditionParam1, lv))
        Issue(table, row, "conditionParam1",
              fmt::format("names cannon kind {} at level {}, which has no row", ball.conditionParam1, lv));
    }
    RequireRows(Path("BallAuto"), ballAutos.size(), 2, true);
    CheckAutoCooldowns();
  }

  // The largest num among the interval rows, whatever their level. Without such a row it is 0,
  // which leaves CheckAutoCooldowns with just its fixed margin.
  float TopIntervalPower() const {
    float topInterval = 0;
    for (const auto& p : powers)
      if (p->type == PowerType::interval) topInterval = std::max(topInterval, p->num);
    return topInterval;
  }

  // The interval power line shortens both automatic cooldowns; they must stay positive at its top.
  void CheckAutoCooldowns() {
    // With a top power of 0.5 the cooldown has to reach 0.7: 0.6 is reported and 0.8 passes. Rows
    // after the second are left to the exact row count asked for in CheckCannons.
    const float topInterval = TopIntervalPower();
    for (std::size_t i = 0; i < ballAutos.size() && i < 2; ++i)
      if (ballAutos[i]->cd < topInterval + 0.2f)
        Issue(Path("BallAuto"), static_cast<int>(i), "cd",
              fmt::format("must exceed the top interval power {} by at least 0.2 s", topInterval));
  }

  void CheckSkills() {
    // One function serves all three skill tables, so their row types must stay usable as a
    // SkillConfig.
    auto kind = [](const SkillConfig& s) { return static_cast<int>(s.type); };
    CheckLevelsPerKind(Path("SkillConfig"), skills, kind, 1);
    CheckLevelsPerKind(Path("NewBornSkillConfig"), newBornSkills, kind, 1);
    CheckLevelsPerKind(Path("IAPSkillConfig"), iapSkills, kind, 1);
    RequireRows(Path("SkillConfig"), skills.size(), 1);
    std::map<SkillType, std::string> owner;
    // A kind belongs to the table that claims it first. More rows in that same table are fine, as
    // they are its levels; a row in another table is reported there. The order of the calls below
    // therefore decides which table gets the issue.
    auto claim = [&](const auto& rows, const std::string& table) {
      for (std::size_t i = 0; i < rows.size(); ++i) {
        auto [it, isNew] = owner.try_emplace(rows[i]->type, table);
        if (!isNew && it->second != table)
          Issue(table, static_cast<int>(i), "type", "the kind is already in " + it->second);
      }
    };
    claim(skills, Path("SkillConfig"));
    claim(newBornSkills, Path("NewBornSkillConfig"));
    claim(iapSkills, Path("IAPSkillConfig"));
    const std::string table = Path("BossSkillConfig");
    RequireRows(table, bossSkills.size(), 1);
    CheckUnique(table, bossSkills, "skillId", [](const BossSkillConfig& b) { return b.skillId; });
    for (std::size_t i = 0; i < bossSkills.size(); ++i) {
      const float cool = bossSkills[i]->coolTime;
      // -1 is the single value accepted below 1: 0.5 and -2 are both reported.
      if (cool != -1.0f && cool < 1.0f)
        Issue(table, static_cast<int>(i), "coolTime", "must be -1 or at least 1 s");
    }
  }

  void CheckPropsAndPowers() {
    const std::string propTable = Path("PropConfig");
    RequireRows(propTable, props.size(), 1);
    CheckUnique(propTable, props, "id", [](const PropConfig& p) { return p.id; });
    for (std::size_t i = 0; i < props.size(); ++i) {
      CheckAmount(propTable, static_cast<int>(i), "price", props[i]->price);
      CheckPropRow(propTable, static_cast<int>(i), *props[i]);
    }
    // Runs once after the row loop, because its rules concern rows taken together rather than one
    // at a time.
    CheckPropOffers(propTable);
    const std::string table = Path("PowerInfo");
    CheckLevelsPerKind(
        table, powers, [](const PowerInfo& p) { return static_cast<int>(p.type); }, 2);
    for (int line = 1; line <= 4; ++line)
      if (std::none_of(powers.begin(), powers.end(),
                       [&](const auto& p) { return static_cast<int>(p->type) == line; }))
        Issue(table, -1, "type", fmt::format("power line {} has no rows", line));
    for (std::size_t i = 0; i < powers.size(); ++i)
      CheckAmount(table, static_cast<int>(i), "price", powers[i]->price);
  }

  // A boom prop is the one kind that may go without a duration. The text ids are tested here for
  // form; whether they exist in the language table is left to CheckLanguage.
  void CheckPropRow(const std::string& table, int row, const PropConfig& prop) {
    if (prop.type == PropType::none) Issue(table, row, "type", "must name a prop kind");
    if (prop.type != PropType::boom && prop.duration <= 0)
      Issue(table, row, "duration", "timed props need a duration above 0");
    if (!PropTextIds(prop))
      Issue(table, row, "nameId", "\"" + prop.nameId + "\" is not two text ids \"a,b\"");
    if (auto problem = PropOperandProblem(prop)) Issue(table, row, "operand", *problem);
  }

  // Returns the message instead of adding an issue, so the caller supplies table, row and field.
  // The operand means something else for each kind, hence one range per case; nullopt means that
  // it fits.
  std::optional<std::string> PropOperandProblem(const PropConfig& prop) const {
    const float x = prop.operand;
    switch (prop.type) {
      case PropType::batteryUpSpeed:
      case PropType::skillUpTime:
        if (x < 0 || x > 0.9f) return "must be a cooldown fraction from 0 to 0.9";
        break;
      case PropType::incomeUp:
        if (x < 0) return "must not be negative";
        break;
      // The operand scales the cooldown of automatic row 0, and the result must stay above the top
      // interval power. With cooldown 2 and operand 0.5 that is 1, so a top power of 1 is refused
      // and 0.5 passes. Without automatic rows just the operand's own range is tested. The braces
      // keep topInterval out of the later cases, which could not be jumped to past its
      // initialization.
      case PropType::autoBomb: {
        const float topInterval = TopIntervalPower();
        if (x <= 0 || (!ballAutos.empty() && ballAutos[0]->cd * x <= topInterval))
          return fmt::format("the bomb cooldown times the operand must stay above the top interval power {}",
                             topInterval);
        break;
      }
      case PropType::boom:
        if (x <= 0) return "the bomb's erase radius must be above 0";
        break;
      case PropType::none:
        break;
    }
    return std::nullopt;
  }

  // The idle and the unaffordable text of a prop row.
  static std::optional<std::pair<int, int>> PropTextIds(const PropConfig& prop) {
    // "12,34" gives (12, 34). A single id, three ids or a trailing comma give nullopt, which
    // CheckPropRow reports and CheckLanguage passes over.
    auto pieces = Split(prop.nameId, ',');
    if (pieces.size() != 2 || !IsInteger(pieces[0]) || !IsInteger(pieces[1])) return std::nullopt;
    return std::pair(std::stoi(pieces[0]), std::stoi(pieces[1]));
  }

  // The player keeps one entry per prop kind, and each video button reads one row of its kind.
  void CheckPropOffers(const std::string& table) {
    // Tab rows and video rows are counted apart, so a kind may have one of each. Diamond and
    // downVedio rows share the tab set, so two rows of one kind collide there even when they
    // differ in the way of buying.
    std::set<PropType> tab, video;
    for (std::size_t i = 0; i < props.size(); ++i) {
      const PropConfig& prop = *props[i];
      const int row = static_cast<int>(i);
      const bool inTab =
          prop.buyPropType == BuyPropType::diamond || prop.buyPropType == BuyPropType::downVedio;
      // A bomb row in the tab gets this issue alone. It is not entered in the set, so a second one
      // is not called a duplicate as well.
      if (inTab && prop.type == PropType::boom)
        Issue(table, row, "type", "the prop tab has no bomb row");
      else if (inTab && !tab.insert(prop.type).second)
        Issue(table, row, "type", "the prop tab holds one row per kind");
      if (prop.buyPropType == BuyPropType::vedio && !video.insert(prop.type).second)
        Issue(table, row, "type", "one video row per kind");
    }
    // The first bomb row decides; a video row further down does not help. The Loaded test keeps an
    // unread table from being reported as lacking a bomb row.
    auto firstBoom =
        std::find_if(props.begin(), props.end(), [](const auto& p) { return p->type == PropType::boom; });
    if (Loaded(table) && (firstBoom == props.end() || (*firstBoom)->buyPropType != BuyPropType::vedio))
      Issue(table, -1, "type", "the bomb button needs a video row as the first bomb row");
  }

  void CheckShop() {
    const std::string productTable = Path("IAPProductConfig", true);
    CheckUnique(productTable, products, "id", [](const IAPProductConfig& p) { return p.id; });
    CheckUnique(productTable, products, "productId", [](const IAPProductConfig& p) { return p.productId; });
    // Id and type must match in the same row: a product with the right id but a productType other
    // than 1 counts as missing.
    for (const char* fixed :
         {"quarnfell_removeads", "quarnfell_removepopupads", "quarnfell_lv1cannon", "quarnfell_maxcannon"})
      if (std::none_of(products.begin(), products.end(),
                       [&](const auto& p) { return p->productId == fixed && p->productType == 1; }))
        Issue(productTable, -1, "productId",
              std::string("the non-consumable product \"") + fixed + "\" is missing");

    const std::string table = Path("ShopGoodsConfig", true);
    RequireRows(table, goods.size(), 2);
    CheckUnique(table, goods, "id", [](const ShopGoodsConfig& g) { return g.id; });
    // The first two goods are checked by position, so the table cannot be sorted freely. The
    // cannon packs may stand anywhere after them, and a pack in row 0 or 1 is reported like a
    // missing one.
    if (goods.size() >= 2) {
      if (goods[0]->type != static_cast<int>(GoodsType::RemoveAllAd))
        Issue(table, 0, "type", "row 0 removes all ads");
      if (goods[1]->type != static_cast<int>(GoodsType::RemoveAd))
        Issue(table, 1, "type", "row 1 removes the forced ads");
    }
    for (int packId : {12, 13}) {
      auto it = std::find_if(goods.begin(), goods.end(), [&](const auto& g) { return g->id == packId; });
      if (it == goods.end() || it - goods.begin() < 2)
        Issue(table, -1, "id", fmt::format("the cannon pack {} must be a row from row 2 on", packId));
    }
    // These are the numeric ids that a good names in purchaseId, not the productId texts.
    std::set<int> productIds;
    for (const auto& p : products) productIds.insert(p->id);
    for (std::size_t i = 0; i < goods.size(); ++i)
      CheckGood(table, static_cast<int>(i), *goods[i], productIds);
  }

  // The goods type decides how content is read: a skin number, one amount, or a "kind:value" list
  // for the other types. The early returns matter, since a skin number or an amount has no colon
  // and would be refused as a list.
  void CheckGood(const std::string& table, int row, const ShopGoodsConfig& good,
                 const std::set<int>& productIds) {
    CheckAmount(table, row, "price", good.price);
    // purchaseId counts just for goods bought through Purchase; for another way of buying its
    // value is not looked at.
    if (good.buyWay == static_cast<int>(BuyWay::Purchase) && !productIds.contains(good.purchaseId))
      Issue(table, row, "purchaseId", fmt::format("no product {}", good.purchaseId));
    const auto type = static_cast<GoodsType>(good.type);
    if (type == GoodsType::Skin) {
      if (!IsInteger(good.content) || !HasSkinNumber(std::stoi(good.content)))
        Issue(table, row, "content", "\"" + good.content + "\" names no skin");
      return;
    }
    if (type == GoodsType::Gold || type == GoodsType::Diamond || type == GoodsType::Boom) {
      CheckAmount(table, row, "content", good.content);
      return;
    }
    auto items = RewardList(good.content);
    if (!items) {
      Issue(table, row, "content", "\"" + good.content + "\" is not a reward list");
      return;
    }
    for (const auto& [kind, value] : *items) CheckPackItem(table, row, kind, value);
  }

  // Kinds without a rule here pass unchecked. Kinds 1 and 2 cannot use the "m,e" form of an amount
  // because the list itself is split at commas: "1:5,3" would become "1:5" and "3", and the second
  // piece has no colon.
  void CheckPackItem(const std::string& table, int row, int kind, const std::string& value) {
    if ((kind == 1 || kind == 2) && !IsPlainMantissa(value))
      Issue(table, row, "content", "\"" + value + "\" is not a plain amount");
    if (kind == 5 && !(IsInteger(value) && HasBallLevel(std::stoi(value), 1)))
      Issue(table, row, "content", "cannon kind \"" + value + "\" has no rows");
    if (kind == 8) {
      // The skill may be written as its enum name or as its number. Anything else becomes -1 and
      // goes through the same search.
      auto named = EnumFromName<SkillType>(value);
      const int number = named ? static_cast<int>(*named) : (IsInteger(value) ? std::stoi(value) : -1);
      if (std::none_of(iapSkills.begin(), iapSkills.end(),
                       [&](const auto& s) { return static_cast<int>(s->type) == number; }))
        Issue(table, row, "content", "store skill \"" + value + "\" has no rows");
    }
  }

  // The number does not tell which skin table it belongs to, so all three are searched. CheckSkins
  // keeps this unambiguous by demanding numbers that are unique across the tables.
  bool HasSkinNumber(int skinId) const {
    auto has = [skinId](const auto& rows) {
      return std::any_of(rows.begin(), rows.end(), [&](const auto& s) { return s->skinId == skinId; });
    };
    return has(uiSkins) || has(ballSkins) || has(autoSkins);
  }

  void CheckQuests() {
    std::set<int> activityIds;
    for (const auto& a : activities) activityIds.insert(a->id);
    // Serves both quest tables; their row types only have to be usable as a QuestConfig.
    auto check = [&](const auto& rows, const std::string& table) {
      CheckUnique(table, rows, "id", [](const QuestConfig& q) { return q.id; });
      std::map<int, int> lastTarget;
      for (std::size_t i = 0; i < rows.size(); ++i) {
        const QuestConfig& q = *rows[i];
        if (q.isActivityTask && !activityIds.contains(q.activityId))
          Issue(table, static_cast<int>(i), "activityId", fmt::format("no activity {}", q.activityId));
        if (q.rewardType < 1 || q.rewardType > 7 || q.rewardType == 6)
          Issue(table, static_cast<int>(i), "rewardType", "must be 1 to 5 or 7");
        // try_emplace stores the target of a type's first row and leaves an existing entry alone,
        // so it->second still holds the earlier target when the two are compared.
        auto [it, isNew] = lastTarget.try_emplace(q.questType, q.questNum);
        if (!isNew && q.questNum <= it->second)
          Issue(table, static_cast<int>(i), "questNum", "targets of one quest type must rise");
        // Updated after a bad row too, so a target is compared with the one directly before it in
        // its type: 10, 5, 7 reports just the 5.
        it->second = q.questNum;
      }
    };
    RequireRows(Path("DailyQuestConfig", true), daily.size(), 1);
    RequireRows(Path("AchievementQuestConfig", true), achievements.size(), 1);
    check(daily, Path("DailyQuestConfig", true));
    check(achievements, Path("AchievementQuestConfig", true));
  }

  void CheckLeaderboard() {
    const std::string table = Path("RankingConfig");
    // Sums the counts over all bands, so no single band needs six: bands of 2, 3 and 1 are just
    // enough.
    int bots = 0;
    for (std::size_t i = 0; i < ranking.size(); ++i) {
      const RankingConfig& band = *ranking[i];
      bots += band.count;
      // Here upSection is the higher end, the reverse of ActivityRankingConfig in CheckActivities.
      if (band.upSection <= band.downSection)
        Issue(table, static_cast<int>(i), "upSection", "bands must be closed (upSection above downSection)");
      // An item is a cannon kind by enum name, a dash and a level, such as "general-2". Without a
      // dash the kind stays empty and the item is refused. The order of the tests below matters,
      // as *kind and std::stoi need the earlier ones to have passed. An empty unlockBall has no
      // items and passes.
      for (const std::string& item : Split(band.unlockBall, ';')) {
        auto dash = item.find('-');
        auto kind = dash == std::string::npos ? std::nullopt : EnumFromName<BallType>(item.substr(0, dash));
        const std::string lv = dash == std::string::npos ? "" : item.substr(dash + 1);
        if (!kind || !IsInteger(lv) || !HasBallLevel(static_cast<int>(*kind), std::stoi(lv)))
          Issue(table, static_cast<int>(i), "unlockBall", "\"" + item + "\" names no cannon row");
      }
    }
    if (bots < 6) Issue(table, -1, "count", fmt::format("needs at least 6 bots, has {}", bots));
    RequireRows(Path("RandomNameInfo"), names.size(), 1);
    CheckUnique(Path("RandomNameInfo"), names, "Id", [](const RandomNameInfo& n) { return n.Id; });
  }

  void CheckSkins() {
    CheckUnique(Path("UISkinConfig"), uiSkins, "id", [](const UISkinConfig& s) { return s.id; });
    CheckUnique(Path("AutoBallSkinConfig"), autoSkins, "id",
                [](const AutoBallSkinConfig& s) { return s.id; });
    // A ball skin id may recur under another cannon, so the pair of kind and id has to be unique.
    CheckUnique(Path("BallSkinConfig"), ballSkins, "id",
                [](const BallSkinConfig& s) { return std::pair(static_cast<int>(s.ballType), s.id); });
    // One set is kept across the three calls, so a number collides both within a table and between
    // tables. The issue falls on the row that is claimed later.
    std::set<int> skinIds;
    auto claim = [&](const auto& rows, const std::string& table) {
      for (std::size_t i = 0; i < rows.size(); ++i)
        if (!skinIds.insert(rows[i]->skinId).second)
          Issue(table, static_cast<int>(i), "skinId", "skin numbers must be unique across the skin tables");
    };
    claim(uiSkins, Path("UISkinConfig"));
    claim(ballSkins, Path("BallSkinConfig"));
    claim(autoSkins, Path("AutoBallSkinConfig"));
    // Gives false for an empty table too, so a table without rows is reported as lacking its
    // default.
    auto hasDefault = [](const auto& rows) {
      return std::any_of(rows.begin(), rows.end(), [](const auto& s) { return s->id == 0; });
    };
    if (!hasDefault(uiSkins)) Issue(Path("UISkinConfig"), -1, "id", "the default skin 0 is missing");
    if (!hasDefault(autoSkins)) Issue(Path("AutoBallSkinConfig"), -1, "id", "the default skin 0 is missing");
  }

  void CheckActivities() {
    const std::string table = Path("ActivityConfig");
    RequireRows(table, activities.size(), 1);
    CheckUnique(table, activities, "id", [](const ActivityConfig& a) { return a.id; });
    for (std::size_t i = 0; i < activities.size(); ++i)
      CheckActivity(table, static_cast<int>(i), *activities[i]);
    const std::string rankTable = Path("ActivityRankingConfig");
    CheckUnique(rankTable, ranks, "killNum", [](const ActivityRankingConfig& r) { return r.killNum; });
    // Equal bounds are refused because the lower end is included and the upper is not: [5, 5)
    // holds no rank to draw.
    for (std::size_t i = 0; i < ranks.size(); ++i)
      if (ranks[i]->upSection >= ranks[i]->downSection)
        Issue(rankTable, static_cast<int>(i), "upSection",
              "must be below downSection (ranks are drawn from [up, down))");
    const std::string powerTable = Path("ActivityPowerConfig");
    RequireRows(powerTable, activityPowers.size(), 1);
    for (std::size_t i = 0; i < activityPowers.size(); ++i) {
      // Equal bounds are allowed here, unlike in the ranking table above: a section from 50 to 50
      // passes.
      if (activityPowers[i]->downSection > activityPowers[i]->upSection)
        Issue(powerTable, static_cast<int>(i), "upSection", "must not be below downSection");
      if (activityPowers[i]->fireCd <= 0) Issue(powerTable, static_cast<int>(i), "fireCd", "must be above 0");
    }
  }

  // Follows one activity into the other tables: the map and skin that it names, and the step and
  // reward rows that name it. Problems with those steps and rewards are reported under their own
  // tables rather than under this row.
  void CheckActivity(const std::string& table, int row, const ActivityConfig& a) {
    if (std::none_of(activityMaps.begin(), activityMaps.end(),
                     [&](const auto& m) { return m->id == a.mapId; }))
      Issue(table, row, "mapId", fmt::format("no activity level {}", a.mapId));
    if (std::none_of(uiSkins.begin(), uiSkins.end(), [&](const auto& s) { return s->id == a.skinId; }))
      Issue(table, row, "skinId", fmt::format("no interface skin {}", a.skinId));
    // "-1" is accepted in place of a start date. The end date below has no such exception.
    if (a.startTime != "-1" && !ActivityConfigMgr::ParseDateText(a.startTime))
      Issue(table, row, "startTime", "\"" + a.startTime + "\" is not a date \"y,m,d\"");
    if (!ActivityConfigMgr::ParseDateText(a.endTime))
      Issue(table, row, "endTime", "\"" + a.endTime + "\" is not a date \"y,m,d\"");
    if (a.challengeCount < 1) Issue(table, row, "challengeCount", "must be at least 1");
    if (a.challengeTime < 10) Issue(table, row, "challengeTime", "must be at least 10 s");
    if (!RewardList(a.rewardNum))
      Issue(table, row, "rewardNum", "\"" + a.rewardNum + "\" is not a reward list");
    // Counts the rows of this activity that apply from the beginning. One is enough; steps at
    // higher kill counts cannot take its place.
    auto steps = std::count_if(paras.begin(), paras.end(),
                               [&](const auto& p) { return p->activityId == a.id && p->killCount == 0; });
    if (steps == 0)
      Issue(Path("ActivityParaConfig"), -1, "killCount",
            fmt::format("activity {} has no step at 0 kills", a.id));
    // All activities share the reward table, so the thresholds of this one are gathered first, in
    // row order. Their order in the file is what the rising test below judges.
    std::vector<int> thresholds;
    for (std::size_t i = 0; i < rewards.size(); ++i) {
      if (rewards[i]->activityId != a.id) continue;
      thresholds.push_back(rewards[i]->progress);
      if (!RewardList(rewards[i]->reward))
        Issue(Path("ActivityRewardConfig"), static_cast<int>(i), "reward",
              "\"" + rewards[i]->reward + "\" is not a reward list");
    }
    // Searches for a neighbouring pair that does not rise, and finding none means success. Equal
    // values fail as well: 0, 5, 9 passes and 0, 5, 5 does not.
    const bool rising =
        std::adjacent_find(thresholds.begin(), thresholds.end(), std::greater_equal<>()) == thresholds.end();
    // The size is tested first because front() needs an element.
    if (thresholds.size() < 2 || thresholds.front() != 0 || !rising)
      Issue(Path("ActivityRewardConfig"), -1, "progress",
            fmt::format("activity {} needs 2 or more thresholds from 0, strictly rising", a.id));
  }

  void CheckSettings() {
    const std::string incomeTable = Path("IncomeConfig");
    RequireRows(incomeTable, income.size(), 1);
    if (!income.empty()) {
      // Split keeps empty pieces, so seven numbers with a trailing comma make eight pieces and
      // fail. IsInteger stands before std::stoi, which would throw on an empty piece. Just row 0
      // is looked at.
      auto times = Split(income[0]->trunRewardTimes, ',');
      if (times.size() != 7 || !std::all_of(times.begin(), times.end(),
                                            [](const auto& t) { return IsInteger(t) && std::stoi(t) > 0; }))
        Issue(incomeTable, 0, "trunRewardTimes", "needs exactly seven positive integers");
    }
    RequireRows(Path("WexCommonUtil"), common.size(), 1);
    if (!common.empty()) CheckAmount(Path("WexCommonUtil"), 0, "boomDiamondNum", common[0]->boomDiamondNum);
    const std::string vehicleTable = Path("AirVehicleConfig");
    RequireRows(vehicleTable, vehicles.size(), 1);
    CheckRunsFromOne(vehicleTable, vehicles, "id", [](const AirVehicleConfig& v) { return v.id; });
    for (std::size_t i = 0; i < vehicles.size(); ++i) {
      CheckAmount(vehicleTable, static_cast<int>(i), "moneyAdd", vehicles[i]->moneyAdd);
      CheckAmount(vehicleTable, static_cast<int>(i), "diamondAdd", vehicles[i]->diamondAdd);
      if (vehicles[i]->pieceCount <= 0)
        Issue(vehicleTable, static_cast<int>(i), "pieceCount", "must be above 0");
    }
    const std::string noteTable = Path("NotificationInfoData");
    // An unread table would seem to lack both types, hence the Loaded test inside the loop.
    for (int type : {1, 2})
      if (Loaded(noteTable) && std::none_of(notifications.begin(), notifications.end(),
                                            [&](const auto& n) { return n->type == type; }))
        Issue(noteTable, -1, "type", fmt::format("needs a row of type {}", type));
    for (std::size_t i = 0; i < notifications.size(); ++i)
      if (notifications[i]->triggerTime < 0 || notifications[i]->triggerTime > 11)
        Issue(noteTable, static_cast<int>(i), "triggerTime", "must be 0 to 11");
    // The ids are compared as one sequence, so a missing, extra or moved step fails. Step 103
    // belongs at the end, not after 102.
    std::vector<int> steps;
    for (const auto& g : guide) steps.push_back(g->id);
    if (Loaded(Path("GuideConfig")) &&
        steps != std::vector<int>{101, 102, 201, 202, 203, 204, 205, 301, 302, 103})
      Issue(Path("GuideConfig"), -1, "id",
            "the guide steps must be 101, 102, 201, 202, 203, 204, 205, 301, 302, 103");
    const std::string unitTable = Path("UnitConvert");
    RequireRows(unitTable, units.size(), 1);
    // Groups count from 0, unlike the ids tested by CheckRunsFromOne, so row i must hold group i.
    for (std::size_t i = 0; i < units.size(); ++i)
      if (units[i]->x != static_cast<int>(i))
        Issue(unitTable, static_cast<int>(i), "x",
              fmt::format("expected group {}, found {}", i, units[i]->x));
    if (!units.empty() && !units[0]->y.empty()) Issue(unitTable, 0, "y", "group 0 has no suffix");
  }

  void CheckAttribution() {
    // Rows may share a Type as long as one of the two parameters differs.
    CheckUnique(Path("AdjustContentData"), attribution, "Type",
                [](const AdjustContentData& a) { return std::tuple(a.Type, a.Parameter1, a.Parameter2); });
  }

  // Ten filled columns everywhere; the code's texts carry exactly the arguments the code passes.
  void CheckLanguageRows() {
    const std::string table = Path("LanguageData");
    for (std::size_t i = 0; i < language.size(); ++i) {
      const LanguageData& text = *language[i];
      // A text that is not in kCodeTexts has no known argument count, so just the test for an
      // empty column applies to it.
      const auto arguments = kCodeTexts.find(text.Id);
      for (const auto& [column, value] : LanguageColumns(text)) {
        if (value->empty()) Issue(table, static_cast<int>(i), column, "is empty");
        // Sets are compared, so order and repetition are free. For two arguments "{1} of {0}"
        // passes, while "{0}" alone or an additional "{2}" fails. The message then names the range
        // from {0} to {1}.
        if (arguments != kCodeTexts.end() && Placeholders(*value) != Expected(arguments->second))
          Issue(table, static_cast<int>(i), column,
                arguments->second == 0 ? fmt::format("text {} takes no arguments", text.Id)
                                       : fmt::format("text {} must hold the arguments {{0}} to {{{}}}",
                                                     text.Id, arguments->second - 1));
      }
    }
  }

  // Couples each column name with a pointer into the row, so the result must not outlive the row.
  // A language column left out here would go unchecked by CheckLanguageRows.
  static std::vector<std::pair<const char*, const std::string*>> LanguageColumns(const LanguageData& t) {
    return {{"Chinese", &t.Chinese},
            {"ChineseSimplified", &t.ChineseSimplified},
            {"ChineseTraditional", &t.ChineseTraditional},
            {"English", &t.English},
            {"Japanese", &t.Japanese},
            {"Korean", &t.Korean},
            {"German", &t.German},
            {"French", &t.French},
            {"Portuguese", &t.Portuguese},
            {"Indonesian", &t.Indonesian}};
  }

  // The argument numbers written "{n}" in a text.
  static std::set<int> Placeholders(const std::string& text) {
    // Collects whole, non-negative numbers between a brace and the next closing one; "{}", "{-1}"
    // and "{0:N}" are passed over. The search resumes one character after the opening brace, so
    // the 1 in "{a{1}" is still found. A brace that is not closed ends the scan.
    std::set<int> found;
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
      const std::size_t close = text.find('}', open);
      if (close == std::string::npos) break;
      const std::string inside = text.substr(open + 1, close - open - 1);
      if (IsInteger(inside) && inside.front() != '-') found.insert(std::stoi(inside));
    }
    return found;
  }
  // Three arguments give 0, 1 and 2. Zero arguments give the empty set, so a numbered placeholder
  // in such a text is a mismatch.
  static std::set<int> Expected(int arguments) {
    std::set<int> numbers;
    for (int n = 0; n < arguments; ++n) numbers.insert(n);
    return numbers;
  }

  void CheckLanguage() {
    // Comes before the early return because the attribution rows do not depend on the language
    // table.
    CheckAttribution();
    // Without any ids, every reference below would be reported as missing.
    if (language.empty()) return;
    std::set<int> ids;
    for (const auto& row : language) ids.insert(row->Id);
    // The issue names the row that refers to the text, so that the wrong id can be found where it
    // is written.
    auto require = [&](const std::string& table, int row, const char* field, int id) {
      if (!ids.contains(id))
        Issue(table, row, field, fmt::format("text {} is not in the language table", id));
    };
    // These ids are used by code and not by a table row, so the issue is placed on the language
    // table as a whole.
    for (const auto& [id, arguments] : kCodeTexts) require(Path("LanguageData"), -1, "Id", id);
    CheckLanguageRows();
    for (std::size_t i = 0; i < props.size(); ++i) {
      // A nameId in the wrong form has been reported by CheckPropRow, so it is passed over here;
      // tipId is tested either way.
      if (auto texts = PropTextIds(*props[i])) {
        require(Path("PropConfig"), static_cast<int>(i), "nameId", texts->first);
        require(Path("PropConfig"), static_cast<int>(i), "nameId", texts->second);
      }
      require(Path("PropConfig"), static_cast<int>(i), "tipId", props[i]->tipId);
    }
    for (std::size_t i = 0; i < balls.size(); ++i)
      require(Path("Ball", true), static_cast<int>(i), "nameId", balls[i]->nameId);
    for (std::size_t i = 0; i < skills.size(); ++i)
      require(Path("SkillConfig"), static_cast<int>(i), "nameId", skills[i]->nameId);
    for (std::size_t i = 0; i < products.size(); ++i)
      require(Path("IAPProductConfig", true), static_cast<int>(i), "nameId", products[i]->nameId);
    // The function passed as id selects the column, so a table with two text columns goes through
    // twice, once for each.
    auto requireEach = [&](const std::string& table, const auto& rows, const char* field, auto id) {
      for (std::size_t i = 0; i < rows.size(); ++i) require(table, static_cast<int>(i), field, id(*rows[i]));
    };
    requireEach(Path("PowerInfo"), powers, "nameId", [](const PowerInfo& p) { return p.nameId; });
    requireEach(Path("ActivityConfig"), activities, "nameId",
                [](const ActivityConfig& a) { return a.nameId; });
    requireEach(Path("ActivityConfig"), activities, "descId",
                [](const ActivityConfig& a) { return a.descId; });
    requireEach(Path("UISkinConfig"), uiSkins, "nameId", [](const UISkinConfig& s) { return s.nameId; });
    requireEach(Path("BallSkinConfig"), ballSkins, "nameId",
                [](const BallSkinConfig& s) { return s.nameId; });
    requireEach(Path("AutoBallSkinConfig"), autoSkins, "nameId",
                [](const AutoBallSkinConfig& s) { return s.nameId; });
    requireEach(Path("NotificationInfoData"), notifications, "titleId",
                [](const NotificationInfoData& n) { return n.titleId; });
    requireEach(Path("NotificationInfoData"), notifications, "tipsLangId",
                [](const NotificationInfoData& n) { return n.tipsLangId; });
    // questName and questContent hold text ids as well, so each is looked up in the language
    // table.
    for (std::size_t i = 0; i < daily.size(); ++i) {
      require(Path("DailyQuestConfig", true), static_cast<int>(i), "questName", daily[i]->questName);
      require(Path("DailyQuestConfig", true), static_cast<int>(i), "questContent", daily[i]->questContent);
    }
    for (std::size_t i = 0; i < achievements.size(); ++i) {
      require(Path("AchievementQuestConfig", true), static_cast<int>(i), "questName",
              achievements[i]->questName);
      require(Path("AchievementQuestConfig", true), static_cast<int>(i), "questContent",
              achievements[i]->questContent);
    }
  }

  const std::filesystem::path& root_;
  std::string prefix_;
  std::vector<DataIssue>& issues_;
  // Filled by Load with paths as Path builds them, without ".json", and searched by Loaded.
  std::set<std::string> failed_;

 public:
  // CheckParity reads several of these vectors after Run. Before LoadAll, or when a table could
  // not be read, its vector is empty.
  Rows<Map> maps;
  Rows<ActivityMap> activityMaps;
  Rows<BornDifficultyConfig> born;
  Rows<Ball> balls;
  Rows<BallAuto> ballAutos;
  Rows<SkillConfig> skills;
  Rows<NewBornSkillConfig> newBornSkills;
  Rows<IAPSkillConfig> iapSkills;
  Rows<BossSkillConfig> bossSkills;
  Rows<PropConfig> props;
  Rows<PowerInfo> powers;
  Rows<IAPProductConfig> products;
  Rows<ShopGoodsConfig> goods;
  Rows<DailyQuestConfig> daily;
  Rows<AchievementQuestConfig> achievements;
  Rows<RankingConfig> ranking;
  Rows<RandomNameInfo> names;
  Rows<UISkinConfig> uiSkins;
  Rows<BallSkinConfig> ballSkins;
  Rows<AutoBallSkinConfig> autoSkins;
  Rows<ActivityConfig> activities;
  Rows<ActivityParaConfig> paras;
  Rows<ActivityRewardConfig> rewards;
  Rows<ActivityRankingConfig> ranks;
  Rows<ActivityPowerConfig> activityPowers;
  Rows<IncomeConfig> income;
  Rows<WexCommonUtil> common;
  Rows<AirVehicleConfig> vehicles;
  Rows<NotificationInfoData> notifications;
  Rows<GuideConfig> guide;
  Rows<UnitConvert> units;
  Rows<LanguageData> language;
  Rows<AdjustContentData> attribution;
};

// The keys the save names must agree between the groups.
void CheckParity(const GroupCheck& a, const GroupCheck& b, std::vector<DataIssue>& issues) {
  // Whole vectors are compared, so the row order counts as well as the values. A difference gives
  // one issue on the group B table, without a row. A table that was read in just one group is
  // compared as an empty list and so differs from a filled one.
  auto compare = [&](const std::string& name, auto keyA, auto keyB) {
    if (keyA != keyB)
      issues.push_back({"JsonData/BTest_" + name, -1, "", "its keys differ from JsonData/" + name + "'s"});
  };
  // Columns that are not in a key may differ between the groups; for maps these include the prices
  // and money rewards.
  auto mapKeys = [](const GroupCheck& g) {
    std::vector<std::tuple<int, MapType, SkillType, std::string>> keys;
    for (const auto& m : g.maps) keys.emplace_back(m->id, m->mapType, m->skillType, m->bossSkillIds);
    return keys;
  };
  // A cannon row is identified by kind and level, so price and cooldown are free to differ.
  auto ballKeys = [](const GroupCheck& g) {
    std::vector<std::pair<BallType, int>> keys;
    for (const auto& x : g.balls) keys.emplace_back(x->type, x->lv);
    return keys;
  };
  auto productKeys = [](const GroupCheck& g) {
    std::vector<std::tuple<int, std::string, int>> keys;
    for (const auto& p : g.products) keys.emplace_back(p->id, p->productId, p->productType);
    return keys;
  };
  // Price and content are left out of the key, so the groups may sell the same good on different
  // terms.
  auto goodsKeys = [](const GroupCheck& g) {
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

// Both groups stay alive until CheckParity has read their rows. They refer to root_ and to found,
// which is declared before them and therefore destroyed after them.
std::vector<DataIssue> DataValidator::Run() const {
  std::vector<DataIssue> found;
  GroupCheck groupA(root_, "", found);
  groupA.Run();
  GroupCheck groupB(root_, "BTest_", found);
  groupB.Run();
  CheckParity(groupA, groupB, found);
  // Shared tables are checked in both groups; report each issue once.
  std::vector<DataIssue> issues;
  // Keeps the first occurrence and the order of discovery. A finding that just group B makes in a
  // shared table stays, such as a RankingConfig row naming a cannon level that BTest_Ball lacks.
  for (const DataIssue& issue : found)
    if (std::find(issues.begin(), issues.end(), issue) == issues.end()) issues.push_back(issue);
  return issues;
}

// Prints one line per issue and a summary at the end, and returns 0 when no rule is broken,
// otherwise 1. Console logging is switched off before the tables are read and is not switched back
// on here, which matters to a caller that goes on running.
int RunDataCheck(const std::filesystem::path& assetsRoot) {
  // The table reader's own log lines would drown the report.
  engine::Log::setConsoleOutput(false);
  const auto issues = DataValidator(assetsRoot).Run();
  for (const DataIssue& issue : issues) std::printf("%s\n", issue.ToString().c_str());
  if (issues.empty()) {
    std::printf("data check: %s passed\n", assetsRoot.string().c_str());
    return 0;
  }
  std::printf("data check: %zu broken rule(s) in %s\n", issues.size(), assetsRoot.string().c_str());
  return 1;
}
