/*
 * Reads one group's tables into typed rows, collects issues about them and answers the lookups
 * that rule families share. LoadTables runs first; a table that cannot be read is reported and
 * remembered, and Loaded then lets rules skip it. The lookups rest on an index built from the rows
 * at the first question, so the rows must be in place by then and stay unchanged. The text helpers
 * test or take apart the small formats held in table cells and leave the wording of issues to
 * their callers.
 */
#include "data/check/DataCheck.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string_view>

// A bad cooldown can read "JsonData/Ball, row 3, field cd: must be above 0"; rows count from 0.
std::string DataIssue::ToString() const {
  std::string where = table;
  if (row >= 0) where += fmt::format(", row {}", row);
  if (!field.empty()) where += ", field " + field;
  return where + ": " + message;
}

namespace datacheck {

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  std::string piece;
  std::istringstream in(text);
  while (std::getline(in, piece, separator)) pieces.push_back(piece);
  // getline gives no piece after a final separator, so "1:5," would pass for one reward; the added
  // empty piece makes RewardList reject it.
  if (!text.empty() && text.back() == separator) pieces.emplace_back();
  return pieces;
}

// from_chars takes a minus sign but no plus sign or leading space, and fails on values outside
// int. Comparing end rejects trailing text such as "12x".
bool IsInteger(const std::string& text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

bool IsPlainMantissa(const std::string& text) {
  auto point = text.find('.');
  auto digits = [](std::string_view s) {
    // The empty test rejects ".5" and "5.", where one side of the point has no digits.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (point == std::string::npos) return digits(text);
  return digits(std::string_view(text).substr(0, point)) && digits(std::string_view(text).substr(point + 1));
}

bool IsAmount(const std::string& text) {
  auto comma = text.find(',');
  if (comma == std::string::npos) return IsPlainMantissa(text);
  // Splits at the first comma: "1.5,3" passes, and "1,2,3" fails because "2,3" is not an integer.
  return IsPlainMantissa(text.substr(0, comma)) && IsInteger(text.substr(comma + 1));
}

std::optional<std::vector<std::pair<int, std::string>>> RewardList(const std::string& text) {
  std::vector<std::pair<int, std::string>> items;
  for (const std::string& item : Split(text, ',')) {
    auto colon = item.find(':');
    if (colon == std::string::npos || !IsInteger(item.substr(0, colon))) return std::nullopt;
    // stoi cannot throw here, since IsInteger has accepted the same text. "1:50,2:3" gives (1,
    // "50") and (2, "3"), and empty text gives an empty list rather than nullopt.
    items.emplace_back(std::stoi(item.substr(0, colon)), item.substr(colon + 1));
  }
  return items;
}

std::optional<std::pair<int, int>> PropTextIds(const PropConfig& prop) {
  auto pieces = Split(prop.nameId, ',');
  if (pieces.size() != 2 || !IsInteger(pieces[0]) || !IsInteger(pieces[1])) return std::nullopt;
  return std::pair(std::stoi(pieces[0]), std::stoi(pieces[1]));
}

// The order of these lines is the order of read errors in the report. Paths marked true differ
// between the groups; the others name the same file for both.
void DataCheck::LoadTables() {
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
}

std::optional<std::string> DataCheck::ReadText(const std::string& path) {
  std::ifstream in(root_ / (path + ".json"), std::ios::binary);
  if (!in) {
    LoadFailed(path, "the table file is missing");
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void DataCheck::LoadFailed(const std::string& path, const std::string& message) {
  Issue(path, -1, "", message);
  // Loaded looks for this exact string, so rules must ask with the path that was loaded, prefix
  // included.
  failed_.insert(path);
}

bool DataCheck::AllLoaded(std::initializer_list<std::string> tables) const {
  return std::all_of(tables.begin(), tables.end(), [this](const std::string& t) { return Loaded(t); });
}

void DataCheck::RequireRows(const std::string& table, std::size_t have, std::size_t need, bool exactly) {
  // With need 2, three rows fail only when exactly is set.
  if (!Loaded(table) || (have >= need && !(exactly && have != need))) return;
  Issue(table, -1, "",
        fmt::format("needs {}{} rows, has {}", exactly ? "exactly " : "at least ", need, have));
}

void DataCheck::CheckAmount(const std::string& table, int row, const char* field, const std::string& text) {
  if (!IsAmount(text)) Issue(table, row, field, "\"" + text + "\" is not an amount (\"m\" or \"m,e\")");
}

const DataCheck::Index& DataCheck::Lookups() const {
  // A lookup before LoadTables would fix an empty index for good, as nothing rebuilds it.
  if (index_) return *index_;
  Index& index = index_.emplace();
  for (const auto& s : skills)
    if (s->lv == 1) index.skillsAtLevelOne.insert(s->type);
  for (const auto& b : balls) index.ballLevels.emplace(static_cast<int>(b->type), b->lv);
  // The three skin tables feed one set, so a number found here does not tell which table holds it.
  for (const auto& s : uiSkins) index.skinNumbers.insert(s->skinId);
  for (const auto& s : ballSkins) index.skinNumbers.insert(s->skinId);
  for (const auto& s : autoSkins) index.skinNumbers.insert(s->skinId);
  for (const auto& p : powers)
    if (p->type == PowerType::interval) index.topIntervalPower = std::max(index.topIntervalPower, p->num);
  return index;
}

bool DataCheck::HasSkillLevelOne(SkillType type) const {
  return Lookups().skillsAtLevelOne.contains(type);
}

bool DataCheck::HasBallLevel(int kind, int lv) const {
  return Lookups().ballLevels.contains({kind, lv});
}

bool DataCheck::HasSkinNumber(int skinId) const {
  return Lookups().skinNumbers.contains(skinId);
}

float DataCheck::TopIntervalPower() const {
  return Lookups().topIntervalPower;
}

namespace {

class CheckOnly final : public DataRules {
 public:
  explicit CheckOnly(std::function<void(DataCheck&)> check) : check_(std::move(check)) {}
  void Check(DataCheck& check) override { check_(check); }

 private:
  std::function<void(DataCheck&)> check_;
};

}  // namespace

// Each call of the factory copies the captured check into a new object, so groups do not share a
// family.
DataRulesFactory RulesOf(std::function<void(DataCheck&)> check) {
  return [check = std::move(check)] { return std::make_unique<CheckOnly>(check); };
}

}  // namespace datacheck
