/*
 * Checks the language table against the texts that the code and the other tables ask for. Load
 * stores the rows and has to run before Check, which gathers their ids and looks up every id
 * listed in kCodeTexts or named by another table. CheckRows then looks inside the rows, column by
 * column, for empty texts and wrong argument numbers. Findings go to the DataCheck as issues with
 * table, row and field, so one run can report many of them.
 */
#include "ui/LanguageTextRules.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

using datacheck::DataCheck;
using datacheck::IsInteger;
using datacheck::PropTextIds;

namespace {

// The language texts the code shows by id, with the number of arguments it formats into each.
const std::map<int, int> kCodeTexts = {
    {38, 0},  {42, 1},  {65, 1},  {67, 1},  {70, 1},  {74, 0},  {80, 2},  {89, 1},  {92, 0},  {93, 0},
    {94, 0},  {95, 0},  {98, 0},  {103, 0}, {104, 0}, {109, 2}, {110, 1}, {111, 0}, {112, 0}, {113, 0},
    {124, 0}, {135, 0}, {150, 0}, {153, 0}, {154, 0}, {155, 1}, {156, 0}, {157, 0}, {169, 1}, {170, 0},
    {171, 0}, {172, 0}, {173, 0}, {174, 1}, {175, 1}, {176, 1}, {177, 1}, {178, 1}, {183, 0}, {184, 0},
    {185, 0}, {192, 0}, {195, 1}, {201, 0}, {202, 0}, {203, 0}, {204, 0}, {205, 0}, {208, 0}, {211, 0},
    {226, 0}, {228, 1}, {239, 0}, {247, 0}, {252, 0}, {255, 0},
};

// Pairs each column's name, as used in the issues, with a pointer into the row; the result must
// not outlive t.
std::vector<std::pair<const char*, const std::string*>> LanguageColumns(const LanguageData& t) {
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
std::set<int> Placeholders(const std::string& text) {
  // A set, because order and repetition do not matter: "{1} of {0}, {1}" gives 0 and 1.
  std::set<int> found;
  // The search goes on one character after the opening brace, not after the closing one, so a
  // stray brace does not hide a real argument. In "{a{0}" the first try reads "a{0", which is no
  // integer; the second starts at the inner brace and finds 0.
  for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
    const std::size_t close = text.find('}', open);
    // With no closing brace after this point, no later opening brace can have one either.
    if (close == std::string::npos) break;
    const std::string inside = text.substr(open + 1, close - open - 1);
    // Braces around other words or around a negative number such as "{-1}" do not count as
    // arguments.
    if (IsInteger(inside) && inside.front() != '-') found.insert(std::stoi(inside));
  }
  return found;
}
// The numbers 0 to arguments - 1: 2 gives 0 and 1, and 0 gives the empty set, which a text without
// arguments must match.
std::set<int> Expected(int arguments) {
  std::set<int> numbers;
  for (int n = 0; n < arguments; ++n) numbers.insert(n);
  return numbers;
}

}  // namespace

void LanguageTextRules::Load(DataCheck& c) {
  language_ = c.Load<LanguageData>(c.Path("LanguageData"));
}

void LanguageTextRules::CheckRows(DataCheck& c) {
  const std::string table = c.Path("LanguageData");
  for (std::size_t i = 0; i < language_.size(); ++i) {
    const LanguageData& text = *language_[i];
    // Rows whose id is not in kCodeTexts are checked for empty columns only, since their argument
    // count is not known here.
    const auto arguments = kCodeTexts.find(text.Id);
    for (const auto& [column, value] : LanguageColumns(text)) {
      if (value->empty()) c.Issue(table, static_cast<int>(i), column, "is empty");
      // Comparing whole sets catches missing and surplus arguments alike. Text 80 takes two, so
      // "{0}" alone fails, and so does a text that adds "{2}"; the message then asks for {0} to
      // {1}. An empty column of such a text gets both issues.
      if (arguments != kCodeTexts.end() && Placeholders(*value) != Expected(arguments->second))
        c.Issue(table, static_cast<int>(i), column,
                arguments->second == 0 ? fmt::format("text {} takes no arguments", text.Id)
                                       : fmt::format("text {} must hold the arguments {{0}} to {{{}}}",
                                                     text.Id, arguments->second - 1));
    }
  }
}

void LanguageTextRules::Check(DataCheck& c) {
  // Every text the game shows comes from here; an unreadable table has already been reported.
  c.RequireRows(c.Path("LanguageData"), language_.size(), 1);
  // Without rows, each id below would be reported as absent, burying the one issue that matters.
  if (language_.empty()) return;
  std::set<int> ids;
  for (const auto& row : language_) ids.insert(row->Id);
  auto require = [&](const std::string& table, int row, const char* field, int id) {
    if (!ids.contains(id))
      c.Issue(table, row, field, fmt::format("text {} is not in the language table", id));
  };
  // A text that is absent has no row to point to, hence -1.
  for (const auto& [id, arguments] : kCodeTexts) require(c.Path("LanguageData"), -1, "Id", id);
  CheckRows(c);
  for (std::size_t i = 0; i < c.props.size(); ++i) {
    // Some props yield no pair of name texts and are then checked for tipId only. Where there is a
    // pair, both ids are reported under nameId, the field they belong to.
    if (auto texts = PropTextIds(*c.props[i])) {
      require(c.Path("PropConfig"), static_cast<int>(i), "nameId", texts->first);
      require(c.Path("PropConfig"), static_cast<int>(i), "nameId", texts->second);
    }
    require(c.Path("PropConfig"), static_cast<int>(i), "tipId", c.props[i]->tipId);
  }
  for (std::size_t i = 0; i < c.balls.size(); ++i)
    require(c.Path("Ball", true), static_cast<int>(i), "nameId", c.balls[i]->nameId);
  for (std::size_t i = 0; i < c.skills.size(); ++i)
    require(c.Path("SkillConfig"), static_cast<int>(i), "nameId", c.skills[i]->nameId);
  for (std::size_t i = 0; i < c.products.size(); ++i)
    require(c.Path("IAPProductConfig", true), static_cast<int>(i), "nameId", c.products[i]->nameId);
  // The same loop for tables that need one id per row; the id argument is a function that picks
  // that field from a row.
  auto requireEach = [&](const std::string& table, const auto& rows, const char* field, auto id) {
    for (std::size_t i = 0; i < rows.size(); ++i) require(table, static_cast<int>(i), field, id(*rows[i]));
  };
  requireEach(c.Path("PowerInfo"), c.powers, "nameId", [](const PowerInfo& p) { return p.nameId; });
  requireEach(c.Path("ActivityConfig"), c.activities, "nameId",
              [](const ActivityConfig& a) { return a.nameId; });
  requireEach(c.Path("ActivityConfig"), c.activities, "descId",
              [](const ActivityConfig& a) { return a.descId; });
  requireEach(c.Path("UISkinConfig"), c.uiSkins, "nameId", [](const UISkinConfig& s) { return s.nameId; });
  requireEach(c.Path("BallSkinConfig"), c.ballSkins, "nameId",
              [](const BallSkinConfig& s) { return s.nameId; });
  requireEach(c.Path("AutoBallSkinConfig"), c.autoSkins, "nameId",
              [](const AutoBallSkinConfig& s) { return s.nameId; });
  requireEach(c.Path("NotificationInfoData"), c.notifications, "titleId",
              [](const NotificationInfoData& n) { return n.titleId; });
  requireEach(c.Path("NotificationInfoData"), c.notifications, "tipsLangId",
              [](const NotificationInfoData& n) { return n.tipsLangId; });
  // In both quest tables questName and questContent hold text ids, not the texts themselves.
  for (std::size_t i = 0; i < c.daily.size(); ++i) {
    require(c.Path("DailyQuestConfig", true), static_cast<int>(i), "questName", c.daily[i]->questName);
    require(c.Path("DailyQuestConfig", true), static_cast<int>(i), "questContent", c.daily[i]->questContent);
  }
  for (std::size_t i = 0; i < c.achievements.size(); ++i) {
    require(c.Path("AchievementQuestConfig", true), static_cast<int>(i), "questName",
            c.achievements[i]->questName);
    require(c.Path("AchievementQuestConfig", true), static_cast<int>(i), "questContent",
            c.achievements[i]->questContent);
  }
}
