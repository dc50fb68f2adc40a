/*
 * Checks how start-up fills the table managers, from the shipped files and from files changed for
 * a single test. A test alters the fixture's tables first and then loads, either directly or
 * through a helper that turns a start-up failure into text. Failures fall into two groups: some
 * tables stop the load with an error naming the file, while guarded ones just leave a log line.
 * The managers are singletons, so they can still be queried after the ConfigTables object used for
 * loading is gone.
 */
#include <gtest/gtest.h>

#include "core/StringEncryption.h"
#include "data/TableFixture.h"
#include "data/tables/ConfigTables.h"
#include "engine/testing/EngineHarness.h"

namespace {

class TableLoadingTest : public tablefixture::TablesTest {
 protected:
  // The message of the start-up failure, or empty when every table loaded.
  static std::string LoadFailure() {
    // This object goes away on return, yet callers can go on asking the managers through
    // Instance(), because its members are the singleton instances. Only TableLoadError is turned
    // into text; another exception type escapes and fails the test.
    ConfigTables tables;
    try {
      LoadConfigTables(tables);
    } catch (const TableLoadError& e) {
      return e.what();
    }
    return {};
  }
};

// A ConfigTables can be made again after loading and its map still has the singleton's address.
// Constructing a manager directly while that instance exists throws.
TEST_F(TableLoadingTest, ManagersAreTheSingletonInstances) {
  LoadConfigTables();
  EXPECT_EQ(&ConfigTables{}.map, MapMgr::Instance());
  EXPECT_GT(MapMgr::Instance()->GetMaxId(), 0);
  EXPECT_EQ(BallMgr::Instance()->GetAllBallTypeCount(), 9);
  EXPECT_THROW(MapMgr{}, Foundation::SingletonException) << "a second manager of a kind";
}

TEST_F(TableLoadingTest, ByDefaultTablesComeThroughTheAssetLoaderOfTheRunningEngine) {
  TableSource::ResetToDefault();
  {
    // The inner scope ends this harness before the second one starts with a different assets root.
    engine::testing::HarnessOptions options;
    options.assetsRoot = tablefixture::ShippedAssets().string();
    engine::testing::EngineHarness harness(options);
    LoadConfigTables();
    EXPECT_GT(MapMgr::Instance()->GetMaxId(), 0);
  }
  // The managers filled in the first half are released so that the second load starts afresh. Its
  // root does not exist, and the error names unitConvert because that table is first in the
  // loading order.
  ReleaseConfigTables();
  engine::testing::HarnessOptions empty;
  empty.assetsRoot = (tablefixture::ShippedAssets() / "JsonData" / "no-such-folder").string();
  engine::testing::EngineHarness harness(empty);
  EXPECT_NE(LoadFailure().find("\"" + files().unitConvert + "\": the table file is missing"),
            std::string::npos);
}

TEST_F(TableLoadingTest, EncipheredTablesReadLikePlainOnes) {
  const std::string plain = Rows(files().guideConfig, {{{"id", 7}}, {{"id", 9}}}).dump();
  // The file now holds only the enciphered text of the two guide rows. The step from guide 7 to 9
  // proves that the rows were deciphered and not merely accepted.
  ReplaceText(files().guideConfig, StringEncryption::EncryptDES(plain, StringEncryption::Settings().key));
  EXPECT_EQ(LoadFailure(), "");
  EXPECT_EQ(GuideMgr::Instance()->GetNextGuideId(7), 9);
}

TEST_F(TableLoadingTest, ShippedTablesFillEveryManager) {
  ConfigTables tables;
  LoadConfigTables(tables);
  EXPECT_EQ(tables.InLoadingOrder().size(), 19u);
  EXPECT_EQ(tables.InLoadingOrder().front(), &tables.unitConvert);
  EXPECT_EQ(tables.InLoadingOrder().back(), &tables.airVehicle);
  EXPECT_GT(tables.map.GetMaxId(), 0);
  EXPECT_EQ(tables.ball.GetAllBallTypeCount(), 9);
  EXPECT_NE(tables.incomeConfig.IncomeConfig(), nullptr);
  EXPECT_NE(tables.wexCommonUtil.CommonUtil(), nullptr);
  EXPECT_NE(tables.shopGoods.UnlockMaxGunConfig(), nullptr);
  EXPECT_NE(tables.map.m_activityMap, nullptr);
  EXPECT_GT(tables.airVehicle.MaxConfigCount(), 0);
  // The messages of the guarded tables begin with this text, so its absence shows that none of
  // them failed quietly.
  EXPECT_FALSE(Logged("读取"));
}

TEST_F(TableLoadingTest, AMissingUnguardedTableStopsStartUpNamingIt) {
  for (const std::string* path : {&files().unitConvert, &files().map, &files().ballAuto, &files().skillConfig,
                                  &files().activityPowerConfig, &files().autoBallSkinConfig}) {
    // Each round needs a full set of tables again. Without this, unitConvert would stay missing
    // from the first round and be the one named in each later failure.
    SetUp();
    Remove(*path);
    const std::string failure = LoadFailure();
    EXPECT_NE(failure.find("\"" + *path + "\""), std::string::npos) << failure;
    EXPECT_NE(failure.find("missing"), std::string::npos) << failure;
  }
}

TEST_F(TableLoadingTest, MalformedTablesStopStartUpWithTheRowAndField) {
  struct Case {
    const std::string* path;
    std::string text;
    std::string expected;
  };
  // In order: text cut off in mid-row, an object where an array is expected, a string for a
  // numeric field, an unknown field, and a row without a required field. The paths are held as
  // pointers and read after SetUp runs again, so they must stay valid across it.
  const std::vector<Case> cases = {
      {&files().guideConfig, "[{\"id\": 101", "JsonData/GuideConfig"},
      {&files().guideConfig, "{\"id\": 101}", "array"},
      {&files().guideConfig, "[{\"id\": \"x\", \"descId\": 0}]", "id"},
      {&files().guideConfig, "[{\"id\": 1, \"descId\": 0, \"extra\": 1}]", "extra"},
      {&files().propConfig, "[{\"id\": 1}]", "type"},
  };
  for (const Case& c : cases) {
    SetUp();
    ReplaceText(*c.path, c.text);
    const std::string failure = LoadFailure();
    EXPECT_NE(failure.find(*c.path), std::string::npos) << failure;
    EXPECT_NE(failure.find(c.expected), std::string::npos) << c.text << " -> " << failure;
  }
}

// Code that takes rows by position can't work with an empty table, so "[]" is refused even though
// it is valid JSON. The cannon helper table needs two rows, and a single one is reported with that
// minimum.
TEST_F(TableLoadingTest, PositionReadTablesMustHaveTheirRows) {
  for (const std::string* path : {&files().map, &files().unitConvert, &files().incomeConfig,
                                  &files().wexCommonUtil, &files().randomNameInfo}) {
    SetUp();
    ReplaceText(*path, "[]");
    EXPECT_NE(LoadFailure().find(*path), std::string::npos) << *path;
  }
  SetUp();
  Replace(files().ballAuto, {{{"id", 1}}});
  EXPECT_NE(LoadFailure().find("at least 2 rows"), std::string::npos);
}

// Three kinds of damage at once, a missing file, broken JSON and a shop table with too little in
// it, and start-up still succeeds. The air vehicle message has a space before "错误" and the other
// two have none, so the texts must be matched separately.
TEST_F(TableLoadingTest, GuardedTablesDoNotStopStartUp) {
  Remove(files().airVehicleConfig);
  ReplaceText(files().rankingConfig, "not json");
  Replace(files().shopGoodsConfig, {{{"id", 1}}});
  EXPECT_EQ(LoadFailure(), "");
  EXPECT_TRUE(Logged("读取配置文件：" + files().airVehicleConfig + " 错误："));
  EXPECT_TRUE(Logged("读取配置文件：" + files().rankingConfig + "错误："));
  EXPECT_TRUE(Logged("读取配置文件：" + files().shopGoodsConfig + "错误："));
}

}  // namespace
