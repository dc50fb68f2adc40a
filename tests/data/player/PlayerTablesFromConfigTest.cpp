// The player manager's tables built from the loaded shipped configuration, and a new player on them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/RecordReader.h"
#include "data/player/PlayerMgr.h"
#include "data/player/PlayerTablesFromConfig.h"
#include "data/tables/ConfigTables.h"
#include "data/tables/Files.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineHarness.h"

namespace {

namespace fs = std::filesystem;

// Based on the source directory set by the build, so the harness and the direct file reading below
// use the same assets folder.
fs::path ShippedAssets() {
  return fs::path(QUARNFELL_SOURCE_DIR) / "assets";
}

engine::testing::HarnessOptions ShippedAssetsOptions() {
  engine::testing::HarnessOptions options;
  options.assetsRoot = ShippedAssets().string();
  return options;
}

// A table's rows read straight from its file, apart from the managers.
template <class T>
std::vector<std::shared_ptr<T>> RowsInFile(const std::string& path) {
  // A stream that fails to open does not throw and leaves the text empty, so a wrong path shows up
  // later, in the caller's check for rows.
  std::ifstream in(ShippedAssets() / (path + ".json"), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return ReadTableText<T>(text.str(), path);
}

// Turns rows of differing types into plain strings, so one case list can hold every table and a
// mismatch prints readable keys. Order and duplicates are kept, which the comparison relies on.
template <class T, class KeyOf>
std::vector<std::string> Keys(const std::vector<std::shared_ptr<T>>& rows, KeyOf keyOf) {
  std::vector<std::string> keys;
  for (const auto& row : rows) keys.push_back(keyOf(*row));
  return keys;
}

// The auto parameter makes this a template, so a table's case can name it as IdKey<Map> and pass
// it on as a function.
std::string IdKey(const auto& row) {
  return std::to_string(row.id);
}
// For tables whose rows are told apart by kind and level: type 2 at level 3 becomes "2/3". The
// slash keeps type 1, level 12 apart from type 11, level 2.
template <class T>
std::string TypeLvKey(const T& row) {
  return std::to_string(static_cast<int>(row.type)) + "/" + std::to_string(row.lv);
}

class PlayerTablesFromConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::setConsoleOutput(false);
    // The managers have to be loaded first, since MakePlayerTables takes its rows from them.
    LoadConfigTables();
    tables = MakePlayerTables();
  }
  // The console switch set in SetUp is shared by the whole process, so the log is put back for the
  // tests that follow.
  void TearDown() override { engine::Log::resetForTests(); }

  // Built with the fixture, before SetUp runs, so the assets root is in place when the tables are
  // loaded. Members are destroyed in reverse order, so the tables go before the harness.
  engine::testing::EngineHarness harness{ShippedAssetsOptions()};
  PlayerTables tables;
};

TEST_F(PlayerTablesFromConfigTest, HoldsEveryRowOfEachTableInFileOrder) {
  const Files& files = Files::Get();
  // One side comes through the managers and the other from the file itself, so a row dropped,
  // added or moved on the way makes the two lists differ.
  struct Case {
    std::string table;
    std::vector<std::string> held;
    std::vector<std::string> inFile;
  };
  const std::vector<Case> cases = {
      {files.ballCount, Keys(tables.balls, TypeLvKey<Ball>),
       Keys(RowsInFile<Ball>(files.ballCount), TypeLvKey<Ball>)},
      {files.map, Keys(tables.maps, IdKey<Map>), Keys(RowsInFile<Map>(files.map), IdKey<Map>)},
      {files.skillConfig, Keys(tables.skills, TypeLvKey<SkillConfig>),
       Keys(RowsInFile<SkillConfig>(files.skillConfig), TypeLvKey<SkillConfig>)},
      {files.newBornSkillConfig, Keys(tables.newBornSkills, TypeLvKey<NewBornSkillConfig>),
       Keys(RowsInFile<NewBornSkillConfig>(files.newBornSkillConfig), TypeLvKey<NewBornSkillConfig>)},
      {files.iAPSkillConfig, Keys(tables.iapSkills, TypeLvKey<IAPSkillConfig>),
       Keys(RowsInFile<IAPSkillConfig>(files.iAPSkillConfig), TypeLvKey<IAPSkillConfig>)},
      {files.propConfig, Keys(tables.props, IdKey<PropConfig>),
       Keys(RowsInFile<PropConfig>(files.propConfig), IdKey<PropConfig>)},
      {files.powerInfo, Keys(tables.powers, TypeLvKey<PowerInfo>),
       Keys(RowsInFile<PowerInfo>(files.powerInfo), TypeLvKey<PowerInfo>)},
      {files.airVehicleConfig, Keys(tables.airVehicles, IdKey<AirVehicleConfig>),
       Keys(RowsInFile<AirVehicleConfig>(files.airVehicleConfig), IdKey<AirVehicleConfig>)},
      {files.ballSkinConfig, Keys(tables.ballSkins, IdKey<BallSkinConfig>),
       Keys(RowsInFile<BallSkinConfig>(files.ballSkinConfig), IdKey<BallSkinConfig>)},
      {files.uISkinConfig, Keys(tables.uiSkins, IdKey<UISkinConfig>),
       Keys(RowsInFile<UISkinConfig>(files.uISkinConfig), IdKey<UISkinConfig>)},
      {files.autoBallSkinConfig, Keys(tables.autoBallSkins, IdKey<AutoBallSkinConfig>),
       Keys(RowsInFile<AutoBallSkinConfig>(files.autoBallSkinConfig), IdKey<AutoBallSkinConfig>)},
      {files.activityConfig, Keys(tables.activities, IdKey<ActivityConfig>),
       Keys(RowsInFile<ActivityConfig>(files.activityConfig), IdKey<ActivityConfig>)},
      {files.IAPProductConfig, Keys(tables.products, IdKey<IAPProductConfig>),
       Keys(RowsInFile<IAPProductConfig>(files.IAPProductConfig), IdKey<IAPProductConfig>)},
      {files.shopGoodsConfig, Keys(tables.shopGoods, IdKey<ShopGoodsConfig>),
       Keys(RowsInFile<ShopGoodsConfig>(files.shopGoodsConfig), IdKey<ShopGoodsConfig>)},
  };
  for (const Case& c : cases) {
    // Without this check, two empty lists would be equal and a table that was not read at all
    // would pass.
    EXPECT_FALSE(c.inFile.empty()) << c.table;
    // The vectors compare by length, order and key. Other columns of a row are not compared here.
    EXPECT_EQ(c.held, c.inFile) << c.table;
  }
}

TEST_F(PlayerTablesFromConfigTest, SharesTheManagersRows) {
  ConfigTables managers;
  // Calling front() on an empty vector is undefined, so the test has to stop here if no balls were
  // loaded.
  ASSERT_FALSE(tables.balls.empty());
  // Shared pointers compare by address, so a copied row with equal contents would fail. The two
  // list checks below compare their elements in the same way.
  EXPECT_EQ(tables.balls.front(), managers.ball.Balls().front());
  EXPECT_EQ(tables.maps, managers.map.AllMaps());
  EXPECT_EQ(tables.powers, managers.powerInfo.AllPowers());
}

TEST_F(PlayerTablesFromConfigTest, ANewPlayerStartsWithTheTablesDefaults) {
  auto* mgr = engine::SceneObject::create("PlayerMgr")->addComponent<PlayerMgr>();
  // This copies the lists but not the rows: the pointers inside still lead to the managers'
  // objects.
  auto shared = std::make_shared<PlayerTables>(tables);
  // The tables are handed over first, then the player is read, and the ball steps come last
  // because they work on both.
  mgr->Configure(shared);
  mgr->ReadFile();
  mgr->LoadPlayerBall();
  mgr->InitPlayerAllBall();
  // The values below hold for a player without a save, so a loaded one must end the test here.
  ASSERT_TRUE(mgr->IsNewPlayer());
  const Player& p = mgr->player();

  EXPECT_EQ(p.pveLv, 1);
  EXPECT_EQ(p.playerName, "Player");
  EXPECT_EQ(p.diamond, Foundation::Long2(1) * 20);
  EXPECT_TRUE(p.ballDecks.empty());  // the first cannon comes with the guide

  // Every cannon kind at its level-one row, in table order.
  std::vector<BallType> kinds;
  // Collects the kinds while checking each one, so that allBallDecks can be compared afterwards in
  // the order of the table.
  for (const auto& first : tables.firstBalls()) {
    kinds.push_back(first->type);
    EXPECT_EQ(mgr->GetPlayerCurrentBall(first->type), first);
    EXPECT_EQ(first->lv, 1);
  }
  EXPECT_EQ(p.allBallDecks, kinds);

  // The first level's skill is open at level 1; every other skill kind is locked.
  const SkillType firstSkill = tables.mapById(1)->skillType;
  // The sizes are asserted before front() and the indexing below, which need one entry per skill
  // kind.
  ASSERT_EQ(p.skills.size(), tables.skillTypes().size());
  EXPECT_EQ(p.skills.front()->typeId, firstSkill);
  EXPECT_EQ(p.skills.front()->state, SkillUseState::None);
  EXPECT_EQ(p.skills.front()->lv, 1);
  // Starts at 1 because entry 0 is the open skill just checked. The streamed index tells which
  // entry failed.
  for (size_t i = 1; i < p.skills.size(); ++i) EXPECT_EQ(p.skills[i]->state, SkillUseState::Lock) << i;

  // One power entry per line, each at level 1.
  ASSERT_EQ(p.powers.size(), tables.powerTypes().size());
  // An empty list would skip this loop without a failure; the size check above ties the count to
  // the table's power kinds.
  for (const auto& power : p.powers) EXPECT_EQ(power->lv, 1);
}

}  // namespace
