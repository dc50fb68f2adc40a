/*
 * Checks the game data validator by breaking one thing at a time in a private copy of the shipped
 * assets and comparing the full report with the expected one. The shipped set itself must give no
 * issues, which is what lets each broken copy be judged by its issues alone. BreakCase entries
 * pair an edit with the issues it must cause, and one parameterized test runs them. Further tests
 * take away or garble each table in turn, check how a bad field is described, and run the built
 * program to check its exit code and printed report.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "app/GameDataCheck.h"
#include "support/RunProgram.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

const fs::path kShipped = fs::path(QUARNFELL_SOURCE_DIR) / "assets";
// Begins with a space because it is appended to the quoted path. Reports are compared as whole
// strings, so it must match the validator's wording to the character.
const char kRefusedPath[] = " is not a path the asset loader takes (absolute, \"..\", \"\\\", \":\" or NUL)";

// A copy of the shipped data set (tables and the files they name) with one table or file edited.
class BrokenDataSet {
 public:
  // The copy takes in the textures and templates as well as the tables, because the validator
  // looks up the files that tables name. Edits stay in the temporary folder, so cases cannot
  // affect each other or the source tree.
  BrokenDataSet() { fs::copy(kShipped, dir_.path(), fs::copy_options::recursive); }
  // The path is relative to the asset root and needs its extension. Removing a file that does not
  // exist is no error here, so a mistyped name shows up as an expected issue that never came.
  void RemoveAsset(const std::string& file) { fs::remove(dir_.path() / file); }
  void WriteAsset(const std::string& file, const std::string& text) {
    testsupport::WriteFile(dir_.path() / file, text);
  }
  // Parses the table, lets the callback change it and writes it back, so the result is still
  // well-formed JSON. The ordered JSON type keeps the fields in their shipped order. Use WriteText
  // for text that must not parse.
  void Edit(const std::string& table, const std::function<void(Json&)>& edit) {
    const fs::path file = dir_.path() / "JsonData" / (table + ".json");
    Json rows = Json::parse(testsupport::ReadFile(file));
    edit(rows);
    testsupport::WriteFile(file, rows.dump(1));
  }
  void Remove(const std::string& table) { fs::remove(dir_.path() / "JsonData" / (table + ".json")); }
  // Replaces the whole file without parsing, which allows broken JSON and empty tables.
  void WriteText(const std::string& table, const std::string& text) {
    testsupport::WriteFile(dir_.path() / "JsonData" / (table + ".json"), text);
  }
  const fs::path& root() const { return dir_.path(); }

 private:
  testsupport::TempDir dir_;
};

// Turning issues into text lets lists be compared in one step, and a failure then prints readable
// messages.
std::vector<std::string> Texts(const std::vector<DataIssue>& issues) {
  std::vector<std::string> texts;
  for (const auto& issue : issues) texts.push_back(issue.ToString());
  return texts;
}

// Comparing with an empty list, instead of asking whether it is empty, prints the issues found
// when the shipped data breaks a rule.
TEST(DataValidatorTest, ShippedDataKeepsEveryRule) {
  EXPECT_EQ(Texts(GameDataValidator(kShipped).Run()), std::vector<std::string>{});
}

// The expected issues must be complete and in the order the validator reports them, since the two
// lists are compared as wholes.
struct BreakCase {
  std::string name;
  std::function<void(BrokenDataSet&)> breakIt;
  std::vector<DataIssue> expected;
};

class DataValidatorBreaks : public ::testing::TestWithParam<BreakCase> {};

// Each case starts from a fresh copy. A side effect on another rule fails the case as surely as a
// report that does not come.
TEST_P(DataValidatorBreaks, ReportsExactlyTheBrokenRule) {
  BrokenDataSet data;
  GetParam().breakIt(data);
  const auto issues = GameDataValidator(data.root()).Run();
  EXPECT_EQ(Texts(issues), Texts(GetParam().expected));
}

// Issues give table, row counted from 0 (-1 for the whole table), field and message. Changing a
// key column in one A/B group also breaks parity: setting r[2]["id"] to 30 reports the id at row 2
// and then BTest_Map's differing keys. Changing cellInfo gives one issue, as it is no key, while
// damaging a texture that both groups use gives one for each. Some numbers depend on the shipped
// data: row 11 is the last of 12 maps, row 202 the last of 203 texts, and row 34 is the one
// appended to 34 attribution rows.
const BreakCase kCases[] = {
    {"MapIdGap",
     [](BrokenDataSet& d) { d.Edit("Map", [](Json& r) { r[2]["id"] = 30; }); },
     {{"JsonData/Map", 2, "id", "expected 3, found 30"},
      {"JsonData/BTest_Map", -1, "", "its keys differ from JsonData/Map's"}}},
    {"BossIdUnknown",
     [](BrokenDataSet& d) { d.Edit("BTest_Map", [](Json& r) { r.back()["bossSkillIds"] = "6,99"; }); },
     {{"JsonData/BTest_Map", 11, "bossSkillIds", "no boss skill 99"},
      {"JsonData/BTest_Map", -1, "", "its keys differ from JsonData/Map's"}}},
    {"MapLayerMissing",
     [](BrokenDataSet& d) { d.Edit("Map", [](Json& r) { r[0]["cellInfo"] = "nothere-1-1"; }); },
     {{"JsonData/Map", 0, "cellInfo", "texture Textures/cell/nothere is missing"}}},
    {"MapLayerListMalformed",
     [](BrokenDataSet& d) { d.Edit("Map", [](Json& r) { r[0]["cellInfo"] = "disc520-1"; }); },
     {{"JsonData/Map", 0, "cellInfo",
       "item 0 \"disc520-1\": needs a texture, a scale and a tint joined by \"-\""}}},
    {"MapLayerUnreadable",
     [](BrokenDataSet& d) { d.WriteAsset("Textures/cell/disc520.png", "not a picture"); },
     {{"JsonData/Map", 0, "cellInfo", "texture Textures/cell/disc520 is not a readable PNG"},
      {"JsonData/BTest_Map", 0, "cellInfo", "texture Textures/cell/disc520 is not a readable PNG"}}},
    {"MapCoreLargerThanBase",
     [](BrokenDataSet& d) { d.Edit("Map", [](Json& r) { r[0]["centerInfo"] = "disc800-1-1"; }); },
     {{"JsonData/Map", 0, "centerInfo", "the core (800 x 800) does not fit the base (520 x 520)"}}},
    {"MapLayerLargerThanBase",
     [](BrokenDataSet& d) { d.Edit("Map", [](Json& r) { r[0]["cellInfo"] = "disc520-1-1;ring640-1-1"; }); },
     {{"JsonData/Map", 0, "cellInfo", "layer ring640 (640 x 640) does not fit the base (520 x 520)"}}},
    {"MapTargetTooLarge",
     [](BrokenDataSet& d) { d.Edit("Map", [](Json& r) { r[0]["cellInfo"] = "disc800-1.5-1"; }); },
     {{"JsonData/Map", 0, "cellInfo", "the target (1200 x 1200) is larger than 1080 x 1080"}}},
    {"MapBackgroundMissing",
     [](BrokenDataSet& d) { d.Edit("ActivityMap", [](Json& r) { r[1]["skinBg"] = "nope"; }); },
     {{"JsonData/ActivityMap", 1, "skinBg", "texture Textures/Skin_Bg/nope is missing"}}},
    {"MapTemplateMissing",
     [](BrokenDataSet& d) { d.Edit("BTest_Map", [](Json& r) { r[3]["prefabName"] = "Nope"; }); },
     {{"JsonData/BTest_Map", 3, "prefabName", "template Prefabs/Maps/Nope is missing"}}},
    {"ShotTemplateMissing",
     [](BrokenDataSet& d) { d.RemoveAsset("Prefabs/Basics/laser.template.json"); },
     {{"JsonData/Ball", 20, "type", "template Prefabs/Basics/laser is missing"},
      {"JsonData/BTest_Ball", 20, "type", "template Prefabs/Basics/laser is missing"}}},
    {"SkinnedShotTemplateMissing",
     [](BrokenDataSet& d) { d.RemoveAsset("Prefabs/Basics/general_1.template.json"); },
     {{"JsonData/BallSkinConfig", 9, "id", "template Prefabs/Basics/general_1 is missing"}}},
    {"BallAutoOneRow",
     [](BrokenDataSet& d) { d.Edit("BallAuto", [](Json& r) { r.erase(1); }); },
     {{"JsonData/BallAuto", -1, "", "needs exactly 2 rows, has 1"}}},
    {"MissingTable",
     [](BrokenDataSet& d) { d.Remove("GuideConfig"); },
     {{"JsonData/GuideConfig", -1, "", "the table file is missing"}}},
    {"GuideOrder",
     [](BrokenDataSet& d) { d.Edit("GuideConfig", [](Json& r) { std::swap(r[0], r[1]); }); },
     {{"JsonData/GuideConfig", -1, "id",
       "the guide steps must be 101, 102, 201, 202, 203, 204, 205, 301, 302, 103"}}},
    {"ActivityMapUnknown",
     [](BrokenDataSet& d) { d.Edit("ActivityConfig", [](Json& r) { r[0]["mapId"] = 42; }); },
     {{"JsonData/ActivityConfig", 0, "mapId", "no activity level 42"}}},
    {"BadDate",
     [](BrokenDataSet& d) { d.Edit("ActivityConfig", [](Json& r) { r[1]["endTime"] = "2036,13,1"; }); },
     {{"JsonData/ActivityConfig", 1, "endTime", "\"2036,13,1\" is not a date \"y,m,d\""}}},
    {"TriggerTime",
     [](BrokenDataSet& d) { d.Edit("NotificationInfoData", [](Json& r) { r[0]["triggerTime"] = 12; }); },
     {{"JsonData/NotificationInfoData", 0, "triggerTime", "must be 0 to 11"}}},
    {"CoolTime",
     [](BrokenDataSet& d) { d.Edit("BossSkillConfig", [](Json& r) { r[0]["coolTime"] = 0; }); },
     {{"JsonData/BossSkillConfig", 0, "coolTime", "must be -1 or at least 1 s"}}},
    {"StonesWithoutHits",
     [](BrokenDataSet& d) { d.Edit("BossSkillConfig", [](Json& r) { r[3]["otherInfo"] = 0.5; }); },
     {{"JsonData/BossSkillConfig", 3, "otherInfo", "a line's stones need at least 1 hit"}}},
    {"PowerLevelGap",
     [](BrokenDataSet& d) { d.Edit("PowerInfo", [](Json& r) { r[1]["lv"] = 3; }); },
     {{"JsonData/PowerInfo", 1, "lv", "expected level 2, found 3"}}},
    {"AmountForm",
     [](BrokenDataSet& d) { d.Edit("PropConfig", [](Json& r) { r[0]["price"] = ".5"; }); },
     {{"JsonData/PropConfig", 0, "price", "\".5\" is not an amount (\"m\" or \"m,e\")"}}},
    {"DuplicateSkinNumber",
     [](BrokenDataSet& d) { d.Edit("AutoBallSkinConfig", [](Json& r) { r[0]["skinId"] = 100; }); },
     {{"JsonData/AutoBallSkinConfig", 0, "skinId", "skin numbers must be unique across the skin tables"}}},
    {"TurnRewardCount",
     [](BrokenDataSet& d) { d.Edit("IncomeConfig", [](Json& r) { r[0]["trunRewardTimes"] = "2,3"; }); },
     {{"JsonData/IncomeConfig", 0, "trunRewardTimes", "needs exactly seven positive integers"}}},
    {"Parity",
     [](BrokenDataSet& d) { d.Edit("BTest_DailyQuestConfig", [](Json& r) { r[0]["id"] = 77; }); },
     {{"JsonData/BTest_DailyQuestConfig", -1, "", "its keys differ from JsonData/DailyQuestConfig's"}}},
    {"AutoCooldown",
     [](BrokenDataSet& d) { d.Edit("BallAuto", [](Json& r) { r[1]["cd"] = 0.1; }); },
     {{"JsonData/BallAuto", 1, "cd", "must exceed the top interval power 1.9 by at least 0.2 s"}}},
    {"CodeTextMissing",
     [](BrokenDataSet& d) {
       // Looks the row up by its Id, so the case still removes text 74 if rows are added or moved.
       d.Edit("LanguageData", [](Json& r) {
         for (auto it = r.begin(); it != r.end(); ++it)
           if ((*it)["Id"] == 74) {
             // Erasing makes the iterator invalid, so the loop has to stop right after it.
             r.erase(it);
             break;
           }
       });
     },
     {{"JsonData/LanguageData", -1, "Id", "text 74 is not in the language table"}}},
    {"CooldownPropOperand",
     [](BrokenDataSet& d) { d.Edit("PropConfig", [](Json& r) { r[0]["operand"] = 0.95; }); },
     {{"JsonData/PropConfig", 0, "operand", "must be a cooldown fraction from 0 to 0.9"}}},
    {"AutoBombPropOperand",
     [](BrokenDataSet& d) { d.Edit("PropConfig", [](Json& r) { r[3]["operand"] = 0.5; }); },
     {{"JsonData/PropConfig", 3, "operand",
       "the bomb cooldown times the operand must stay above the top interval power 1.9"}}},
    {"TimedPropWithoutDuration",
     [](BrokenDataSet& d) { d.Edit("PropConfig", [](Json& r) { r[2]["duration"] = 0; }); },
     {{"JsonData/PropConfig", 2, "duration", "timed props need a duration above 0"}}},
    {"PropTabKindTwice",
     [](BrokenDataSet& d) { d.Edit("PropConfig", [](Json& r) { r[1]["type"] = 1; }); },
     {{"JsonData/PropConfig", 1, "type", "the prop tab holds one row per kind"}}},
    {"BombRowInTheTab",
     [](BrokenDataSet& d) { d.Edit("PropConfig", [](Json& r) { r[7]["buyPropType"] = 1; }); },
     {{"JsonData/PropConfig", 7, "type", "the prop tab has no bomb row"},
      {"JsonData/PropConfig", -1, "type", "the bomb button needs a video row as the first bomb row"}}},
    {"PropTextIds",
     [](BrokenDataSet& d) { d.Edit("PropConfig", [](Json& r) { r[0]["nameId"] = "1200"; }); },
     {{"JsonData/PropConfig", 0, "nameId", "\"1200\" is not two text ids \"a,b\""}}},
    {"PropTipText",
     [](BrokenDataSet& d) { d.Edit("PropConfig", [](Json& r) { r[0]["tipId"] = 1299; }); },
     {{"JsonData/PropConfig", 0, "tipId", "text 1299 is not in the language table"}}},
    {"TableTextsMissing",
     [](BrokenDataSet& d) {
       // Two tables are edited in one case, to show that a bad text id in one does not hide a bad
       // one in the other. The expected list follows the validator's order, with UISkinConfig
       // first.
       d.Edit("UISkinConfig", [](Json& r) { r[1]["nameId"] = 1799; });
       d.Edit("NotificationInfoData", [](Json& r) { r[0]["tipsLangId"] = 1999; });
     },
     {{"JsonData/UISkinConfig", 1, "nameId", "text 1799 is not in the language table"},
      {"JsonData/NotificationInfoData", 0, "tipsLangId", "text 1999 is not in the language table"}}},
    {"TextArgumentMissing",
     [](BrokenDataSet& d) { d.Edit("LanguageData", [](Json& r) { r[6]["German"] = "Abklingzeit {0}"; }); },
     {{"JsonData/LanguageData", 6, "German", "text 80 must hold the arguments {0} to {1}"}}},
    {"TextArgumentUnexpected",
     [](BrokenDataSet& d) { d.Edit("LanguageData", [](Json& r) { r[0]["English"] = "Owned {0}"; }); },
     {{"JsonData/LanguageData", 0, "English", "text 38 takes no arguments"}}},
    {"TextColumnEmpty",
     [](BrokenDataSet& d) { d.Edit("LanguageData", [](Json& r) { r.back()["Korean"] = ""; }); },
     {{"JsonData/LanguageData", 202, "Korean", "is empty"}}},
    {"AttributionKeyTwice",
     [](BrokenDataSet& d) { d.Edit("AdjustContentData", [](Json& r) { r.push_back(r[0]); }); },
     {{"JsonData/AdjustContentData", 34, "Type", "repeats an earlier row's value"}}},

    {"AssetPathUpwards",
     [](BrokenDataSet& d) { d.Edit("Ball", [](Json& r) { r[0]["icon"] = "../../secret"; }); },
     {{"JsonData/Ball", 0, "icon", std::string("\"../../secret\"") + kRefusedPath}}},
    {"AssetPathAbsolute",
     [](BrokenDataSet& d) { d.Edit("SkillConfig", [](Json& r) { r[1]["icon"] = "/etc/passwd"; }); },
     {{"JsonData/SkillConfig", 1, "icon", std::string("\"/etc/passwd\"") + kRefusedPath}}},
    {"AssetPathInALayerList",
     [](BrokenDataSet& d) { d.Edit("Map", [](Json& r) { r[0]["cellInfo"] = "disc520-1-1;a\\b-1-1"; }); },
     {{"JsonData/Map", 0, "cellInfo", std::string("\"a\\b\"") + kRefusedPath}}},
    {"LanguageTableEmpty",
     [](BrokenDataSet& d) { d.WriteText("LanguageData", "[]"); },
     {{"JsonData/LanguageData", -1, "", "needs at least 1 rows, has 0"}}},
    {"OfflineCapOutOfRange",
     [](BrokenDataSet& d) { d.Edit("IncomeConfig", [](Json& r) { r[0]["offlineMaxTime"] = 2147483647; }); },
     {{"JsonData/IncomeConfig", 0, "offlineMaxTime", "must be 300 to 2592000, is 2147483647"}}},
    {"OfflineMultiplierZero",
     [](BrokenDataSet& d) { d.Edit("IncomeConfig", [](Json& r) { r[0]["offlineAdMul"] = 0; }); },
     {{"JsonData/IncomeConfig", 0, "offlineAdMul", "must be 1 to 1000, is 0"}}},
    {"NetworkCheckEveryFrame",
     [](BrokenDataSet& d) { d.Edit("WexCommonUtil", [](Json& r) { r[0]["networkTime"] = 0.0; }); },
     {{"JsonData/WexCommonUtil", 0, "networkTime", "must be 1 to 86400, is 0"}}},
    {"VehiclePiecesOutOfRange",
     [](BrokenDataSet& d) { d.Edit("AirVehicleConfig", [](Json& r) { r[0]["pieceCount"] = 2147483647; }); },
     {{"JsonData/AirVehicleConfig", 0, "pieceCount", "must be 1 to 10000, is 2147483647"}}},
    {"BotCountsThatWrapAnInt",
     [](BrokenDataSet& d) {
       d.Edit("RankingConfig", [](Json& r) {
         // The reference is needed to change the rows in place. The shipped table has four bands,
         // and 4 x 2147483647 = 8589934588, which a 32-bit int cannot hold; the expected message
         // proves that the total is added up in a wider type. Each count is positive, so no single
         // row is reported, just the total.
         for (auto& band : r) band["count"] = 2147483647;
       });
     },
     {{"JsonData/RankingConfig", -1, "count", "has 8589934588 bots, more than the 1000 a board takes"}}},
    {"NegativeBotCount",
     [](BrokenDataSet& d) { d.Edit("RankingConfig", [](Json& r) { r[0]["count"] = -50; }); },
     {{"JsonData/RankingConfig", 0, "count", "must not be negative"},
      {"JsonData/RankingConfig", -1, "count", "needs at least 6 bots, has -25"}}},
    {"TableNested70000Deep",
     [](BrokenDataSet& d) { d.WriteText("UnitConvert", std::string(70000, '[') + std::string(70000, ']')); },
     {{"JsonData/UnitConvert", -1, "", "malformed JSON: nested deeper than 256 levels"}}},
};

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Rules, DataValidatorBreaks, ::testing::ValuesIn(kCases),
                         [](const auto& tested) { return tested.param.name; });

// A table that cannot be read is reported once; no rule that reads it as well fails in its place.
TEST(DataValidatorTest, AMissingOrUnreadableTableIsItsOnlyReport) {
  // Walks the shipped folder, not a fixed list, so a newly added table is covered without a change
  // here. The stem drops ".json" and keeps a "BTest_" prefix.
  for (const auto& entry : fs::directory_iterator(kShipped / "JsonData")) {
    const std::string table = entry.path().stem().string();
    for (bool missing : {true, false}) {
      // A new copy for each round, so a table taken away earlier is back for the next one. That is
      // two full copies of the assets for each table.
      BrokenDataSet data;
      if (missing) {
        data.Remove(table);
      } else {
        // The text stops in the middle of an object, so the file exists but cannot be parsed. This
        // takes a different path from the absent file above.
        data.WriteText(table, "[{\"broken\"");
      }
      const auto issues = GameDataValidator(data.root()).Run();
      // Stops before issues[0] is read from an empty list.
      ASSERT_FALSE(issues.empty()) << table;
      EXPECT_EQ(issues[0].table, "JsonData/" + table);
      // Many rules read more than one table. A second issue here means that some rule went on to
      // judge data that was never loaded, and the printed list shows which.
      EXPECT_EQ(issues.size(), 1u) << table << (missing ? " missing" : " unreadable") << ":\n"
                                   << ::testing::PrintToString(Texts(issues));
    }
  }
}

TEST(DataValidatorTest, MalformedTableNamesTheRowAndField) {
  BrokenDataSet data;
  // The JSON stays well formed; just the type is wrong, a text where the record takes a number.
  // The failure therefore comes from reading the record, not from parsing.
  data.Edit("UnitConvert", [](Json& r) { r[1]["x"] = "one"; });
  const auto issues = GameDataValidator(data.root()).Run();
  ASSERT_EQ(issues.size(), 1u);
  EXPECT_EQ(issues[0].table, "JsonData/UnitConvert");
  // Searches for parts of the message, so its wording may change as long as it names the row,
  // counted from 0, and the quoted field.
  EXPECT_NE(issues[0].message.find("row 1"), std::string::npos) << issues[0].message;
  EXPECT_NE(issues[0].message.find("\"x\""), std::string::npos) << issues[0].message;
}

TEST(DataValidatorTest, CommandLineExitCodeFollowsTheCheck) {
  // Runs the real executable, so it has to be built into the binary folder before this test can
  // pass.
  const std::string program = (fs::path(QUARNFELL_BINARY_DIR) / "quarnfell").string();
  testsupport::TempDir out;
  // Exit code 0 means that the data passed. The output goes to a file because the test also checks
  // what was printed.
  EXPECT_EQ(testsupport::RunProgram({program, "--check-data", kShipped.string()}, {}, out.file("ok.txt")), 0);
  EXPECT_NE(testsupport::ReadFile(out.file("ok.txt")).find("passed"), std::string::npos);
  // This data set is kept broken on purpose in the source tree. Repairing its UnitConvert group or
  // adding a GuideConfig table would make the checks below fail.
  const fs::path fixture = fs::path(QUARNFELL_SOURCE_DIR) / "tests" / "fixtures" / "broken_data";
  EXPECT_EQ(testsupport::RunProgram({program, "--check-data", fixture.string()}, {}, out.file("bad.txt")), 1);
  const std::string report = testsupport::ReadFile(out.file("bad.txt"));
  // The two searches cover both printed forms: an issue tied to a row gives table, row and field
  // before the message, while one about a whole table gives just the table name.
  EXPECT_NE(report.find("JsonData/UnitConvert, row 1, field x: expected group 1, found 2"), std::string::npos)
      << report;
  EXPECT_NE(report.find("JsonData/GuideConfig: the table file is missing"), std::string::npos) << report;
}

}  // namespace
