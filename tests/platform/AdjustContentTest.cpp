/*
 * Checks the attribution table, which turns a kind and two parameters into an advertising token
 * and a Firebase category, and the calls that send them to the platform. The fixture loads four
 * small rows and the Java double records what is sent. Two tests go without the fixture: one lets
 * Init read the table from a temporary asset folder, the other loads the table from the source
 * tree. The table is a shared instance, so each test has to load its own rows before it looks
 * anything up.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/TempAssets.h"
#include "platform/AdjustContentCtrl.h"
#include "platform/PlatformFixture.h"

namespace {

using quarnfell_test::PlatformFixture;

// Builds one JSON row with Parameter2 fixed at -1. The two strings go in unescaped, so they must
// not contain quotes or backslashes.
std::string Row(int id, int type, int p1, const std::string& token, const std::string& category) {
  return "{\"Id\":" + std::to_string(id) + ",\"Type\":" + std::to_string(type) +
         ",\"Parameter1\":" + std::to_string(p1) +
         ",\"Parameter2\":-1,\"IOSToken\":\"\",\"AndroidToken\":\"" + token + "\",\"FireBaseCategory\":\"" +
         category + "\"}";
}

class AttributionTable : public PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    // Rows 1 and 2 have the same kind and parameters, so the first must win and "tok_dup" must
    // never come out. Row 3 has only a category and row 4 only a token.
    table().Load("[" + Row(1, 2, 1, "tok_pass_1", "pass_level_1") + "," + Row(2, 2, 1, "tok_dup", "dup") +
                 "," + Row(3, 2, 2, "", "pass_level_2") + "," + Row(4, 3, 1, "tok_watch_1", "") + "]");
  }
  static AdjustContentCtrl& table() { return *AdjustContentCtrl::Instance(); }
};

TEST_F(AttributionTable, LookupsTakeTheFirstRowOfTheKindWithBothParameters) {
  struct Case {
    AdjustContentType type;
    int param1;
    int param2;
    // Nothing at all means the kind has no rows. An empty string means the kind exists, but either
    // no row fits the parameters or the fitting row has that field empty.
    std::optional<std::string> token;
    std::optional<std::string> category;
  };
  // Parameter2 is compared exactly and -1 is no wildcard: (1, -1) finds row 1, while (1, 0) finds
  // nothing.
  const Case cases[] = {
      {AdjustContentType::PassLevel, 1, -1, "tok_pass_1", "pass_level_1"},
      {AdjustContentType::PassLevel, 2, -1, "", "pass_level_2"},
      {AdjustContentType::PassLevel, 1, 0, "", ""},
      {AdjustContentType::PassLevel, 9, -1, "", ""},
      {AdjustContentType::FirstDayWatchAd, 1, -1, "tok_watch_1", ""},
      {AdjustContentType::SecondDayLogin, -1, -1, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.type) << " " << c.param1 << " " << c.param2);
    EXPECT_EQ(table().GetToken(c.type, c.param1, c.param2), c.token);
    EXPECT_EQ(table().GetFireBaseCategory(c.type, c.param1, c.param2), c.category);
  }
}

TEST_F(AttributionTable, ChecksSendOnlyTheNonEmptyHalf) {
  struct Case {
    AdjustContentType type;
    int param1;
    std::vector<std::string> sent;
  };
  const Case cases[] = {
      {AdjustContentType::PassLevel,
       1,
       {"TreskAdjustEvent(tok_pass_1,false)", "TreskAboutFirebase(pass_level_1,,)"}},
      {AdjustContentType::PassLevel, 2, {"TreskAboutFirebase(pass_level_2,,)"}},
      {AdjustContentType::FirstDayWatchAd, 1, {"TreskAdjustEvent(tok_watch_1,false)"}},
      {AdjustContentType::SeventhDayLogin, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.type));
    java->clear();
    // This call sends the token and the next one the category, so the expected texts stand in that
    // order, with one missing where its field is empty.
    table().Check(c.type, c.param1, -1, false);
    table().CheckFireBase(c.type, c.param1, -1);
    EXPECT_EQ(java->texts(), c.sent);
  }
}

TEST_F(AttributionTable, OrderIdFlagAndRepeatsReachThePlatform) {
  table().Check(AdjustContentType::PassLevel, 1, -1, true);
  // The same check again is sent again: the table does not remember what went out, so sending
  // something just once is up to the caller.
  table().Check(AdjustContentType::PassLevel, 1, -1, true);
  EXPECT_EQ(java->texts(), (std::vector<std::string>{"TreskAdjustEvent(tok_pass_1,true)",
                                                     "TreskAdjustEvent(tok_pass_1,true)"}));
}

TEST_F(AttributionTable, BadTableTextIsRefusedAndKeepsTheRows) {
  // Text that is no JSON, JSON that is no array, and a row that lacks its other fields. The old
  // rows must survive all three, so nothing may be replaced before the whole text has been read.
  for (const char* text : {"not json", "{}", R"([{"Id":1}])"}) {
    SCOPED_TRACE(text);
    EXPECT_ANY_THROW(table().Load(text));
    EXPECT_EQ(table().Rows().size(), 4u);
  }
}

TEST(AttributionTableAsset, InitReadsTheTableAssetAndLogsAMissingOne) {
  for (bool present : {true, false}) {
    SCOPED_TRACE(present ? "present" : "missing");
    quarnfell_test::TempAssets files;
    if (present)
      files.write("JsonData/AdjustContentData.json", "[" + Row(1, 1, -1, "tok_1", "second_day") + "]");
    engine::testing::HarnessOptions options;
    options.assetsRoot = files.root();
    engine::Log::setConsoleOutput(false);
    engine::testing::EngineHarness harness(options);
    auto java = std::make_shared<device::GamePlayerDouble>();
    // The double has to be in place before initSDK(), which sets up the platform the table sends
    // through.
    device::setGamePlayer(java);
    PlatformFactory::Instance()->initSDK();
    // Only calls and log lines from Init and Check may count below, so those of the set-up are
    // dropped.
    java->clear();
    engine::Log::clearRecorded();

    AdjustContentCtrl::Instance()->Init();
    AdjustContentCtrl::Instance()->Check(AdjustContentType::SecondDayLogin, -1, -1, true);
    // In the second pass nothing may be sent, so the row loaded in the first one must not live on
    // into it.
    EXPECT_EQ(java->texts().size(), present ? 1u : 0u);
    EXPECT_EQ(engine::Log::contains("AdjustContentCtrl: table missing", engine::LogLevel::Error), !present);
  }
}

TEST(AttributionTableData, ShippedTableGroupsEveryRowByItsKind) {
  std::ifstream in(std::filesystem::path(QUARNFELL_SOURCE_DIR) / "assets/JsonData/AdjustContentData.json");
  ASSERT_TRUE(in);
  std::stringstream text;
  text << in.rdbuf();
  // Starts from a fresh instance and drops it again at the end, so these rows do not mix with
  // those of other tests.
  AdjustContentCtrl::Release();
  AdjustContentCtrl& table = *AdjustContentCtrl::Instance();
  table.Load(text.str());
  ASSERT_FALSE(table.Rows().empty());
  for (const auto& row : table.Rows()) {
    SCOPED_TRACE(row->Id);
    const auto type = static_cast<AdjustContentType>(row->Type);
    EXPECT_GE(row->Type, 1);
    EXPECT_LE(row->Type, 8);
    // A value here proves that the row was filed under its kind; an empty token passes as well.
    EXPECT_TRUE(table.GetToken(type, row->Parameter1, row->Parameter2).has_value());
  }
  AdjustContentCtrl::Release();
}

}  // namespace
