#pragma once
// The core of the data check: one A/B group's tables read once, the issues found, and the checks and
// lookups every rule family shares. A rule family reads what it needs from here; a family whose own table
// belongs to a higher subsystem reads that table itself (DataRules::Load).
#include <fmt/format.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/FullSerializerAPI.h"
#include "core/RecordReader.h"
#include "data/tables/AchievementQuestConfig.h"
#include "data/tables/ActivityConfig.h"
#include "data/tables/ActivityMap.h"
#include "data/tables/ActivityParaConfig.h"
#include "data/tables/ActivityPowerConfig.h"
#include "data/tables/ActivityRankingConfig.h"
#include "data/tables/ActivityRewardConfig.h"
#include "data/tables/AirVehicleConfig.h"
#include "data/tables/AutoBallSkinConfig.h"
#include "data/tables/Ball.h"
#include "data/tables/BallAuto.h"
#include "data/tables/BallSkinConfig.h"
#include "data/tables/BornDifficultyConfig.h"
#include "data/tables/BossSkillConfig.h"
#include "data/tables/DailyQuestConfig.h"
#include "data/tables/GuideConfig.h"
#include "data/tables/IAPProductConfig.h"
#include "data/tables/IAPSkillConfig.h"
#include "data/tables/IncomeConfig.h"
#include "data/tables/Map.h"
#include "data/tables/NewBornSkillConfig.h"
#include "data/tables/NotificationInfoData.h"
#include "data/tables/PowerInfo.h"
#include "data/tables/PropConfig.h"
#include "data/tables/RandomNameInfo.h"
#include "data/tables/RankingConfig.h"
#include "data/tables/ShopGoodsConfig.h"
#include "data/tables/SkillConfig.h"
#include "data/tables/UISkinConfig.h"
#include "data/tables/UnitConvert.h"
#include "data/tables/WexCommonUtil.h"

struct DataIssue {
  std::string table;  // asset path, "JsonData/Map"
  int row = -1;       // -1: the table as a whole
  std::string field;  // empty: the row or table as a whole
  std::string message;

  std::string ToString() const;
  bool operator==(const DataIssue&) const = default;
};

namespace datacheck {

template <class T>
using Rows = std::vector<std::shared_ptr<T>>;

// ---- text forms the tables hold
std::vector<std::string> Split(const std::string& text, char separator);
bool IsInteger(const std::string& text);
// Digits with an optional ".digits"; no sign, no leading point.
bool IsPlainMantissa(const std::string& text);
bool IsAmount(const std::string& text);
// "k:v,k:v" with integer kinds and plain amounts; the kinds found, or nullopt when malformed.
std::optional<std::vector<std::pair<int, std::string>>> RewardList(const std::string& text);
// The idle and the unaffordable text of a prop row.
std::optional<std::pair<int, int>> PropTextIds(const PropConfig& prop);

class DataCheck {
 public:
  // `prefix` is the group's file prefix: "" for group A, "BTest_" for group B.
  DataCheck(const std::filesystem::path& root, std::string prefix, std::vector<DataIssue>& issues)
      : root_(root), prefix_(std::move(prefix)), issues_(issues) {}

  // Reads every table of the data subsystem, in the order their read errors are reported.
  void LoadTables();

  // "JsonData/<name>", with the group's prefix for the A/B tables.
  std::string Path(const std::string& name, bool ab = false) const {
    return "JsonData/" + (ab ? prefix_ : "") + name;
  }
  // The data set's folder, for families that look at the files the tables name or read files that are
  // not tables.
  const std::filesystem::path& Root() const { return root_; }
  void Issue(const std::string& table, int row, std::string field, std::string message) {
    issues_.push_back({table, row, std::move(field), std::move(message)});
  }

  // The rows of one table; a missing or unreadable table is reported and reads as no rows.
  template <class T>
  Rows<T> Load(const std::string& path);
  // Content rules are not checked on a table that could not be read; its read error is the report.
  bool Loaded(const std::string& table) const { return !failed_.contains(table); }
  // A rule that reads other tables too is checked only when every one of them could be read: against a
  // missing table it would fail for that reason alone.
  bool AllLoaded(std::initializer_list<std::string> tables) const;

  void RequireRows(const std::string& table, std::size_t have, std::size_t need, bool exactly = false);
  void CheckAmount(const std::string& table, int row, const char* field, const std::string& text);
  // Ids 1..N in row order.
  template <class T, class Id>
  void CheckRunsFromOne(const std::string& table, const Rows<T>& rows, const char* field, Id id);
  template <class T, class Key>
  void CheckUnique(const std::string& table, const Rows<T>& rows, const char* field, Key key);
  // Levels 1..L (L >= minLevels) per group key, in file order.
  template <class T, class Kind>
  void CheckLevelsPerKind(const std::string& table, const Rows<T>& rows, Kind kind, std::size_t minLevels);

  // ---- lookups several families share, answered from an index built at the first lookup (after the
  // tables are read), so that rules stay linear in the rows however large the tables are
  bool HasSkillLevelOne(SkillType type) const;
  bool HasBallLevel(int kind, int lv) const;
  bool HasSkinNumber(int skinId) const;
  float TopIntervalPower() const;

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

 private:
  struct Index {
    std::set<SkillType> skillsAtLevelOne;
    std::set<std::pair<int, int>> ballLevels;  // kind, level
    std::set<int> skinNumbers;
    float topIntervalPower = 0;
  };
  const Index& Lookups() const;
  std::optional<std::string> ReadText(const std::string& path);
  void LoadFailed(const std::string& path, const std::string& message);

  const std::filesystem::path& root_;
  std::string prefix_;
  std::vector<DataIssue>& issues_;
  std::set<std::string> failed_;
  mutable std::optional<Index> index_;
};

// A family of rules over one group. Every family of a group loads before any of them checks, so the read
// errors of all tables come first. A family is made afresh for each group.
class DataRules {
 public:
  virtual ~DataRules() = default;
  // Reads the tables only this family checks.
  virtual void Load(DataCheck& check) { (void)check; }
  virtual void Check(DataCheck& check) = 0;
};

using DataRulesFactory = std::function<std::unique_ptr<DataRules>()>;

// A family that checks the data subsystem's tables and reads none of its own.
DataRulesFactory RulesOf(std::function<void(DataCheck&)> check);

// ---- templates

template <class T>
Rows<T> DataCheck::Load(const std::string& path) {
  std::optional<std::string> text = ReadText(path);
  if (!text) return {};
  try {
    return ReadTable<T>(FullSerializerAPI::ReadTable(*text), path);
  } catch (const std::exception& e) {
    LoadFailed(path, e.what());
    return {};
  }
}

template <class T, class Id>
void DataCheck::CheckRunsFromOne(const std::string& table, const Rows<T>& rows, const char* field, Id id) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (id(*rows[i]) != static_cast<int>(i) + 1)
      Issue(table, static_cast<int>(i), field, fmt::format("expected {}, found {}", i + 1, id(*rows[i])));
}

template <class T, class Key>
void DataCheck::CheckUnique(const std::string& table, const Rows<T>& rows, const char* field, Key key) {
  std::set<decltype(key(*rows.front()))> seen;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (!seen.insert(key(*rows[i])).second)
      Issue(table, static_cast<int>(i), field, "repeats an earlier row's value");
}

template <class T, class Kind>
void DataCheck::CheckLevelsPerKind(const std::string& table, const Rows<T>& rows, Kind kind,
                                   std::size_t minLevels) {
  std::map<int, int> seen;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int expected = ++seen[kind(*rows[i])];
    if (rows[i]->lv != expected)
      Issue(table, static_cast<int>(i), "lv",
            fmt::format("expected level {}, found {}", expected, rows[i]->lv));
  }
  for (const auto& [k, count] : seen)
    if (static_cast<std::size_t>(count) < minLevels)
      Issue(table, -1, "lv", fmt::format("kind {} needs at least {} levels", k, minLevels));
}

}  // namespace datacheck
