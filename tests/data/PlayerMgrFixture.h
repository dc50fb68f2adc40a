/*
 * Builds the tables, services and clock that a PlayerMgr needs and lets tests watch what it does.
 * SmallTables makes a data set small enough to check by hand. Fresh() creates a manager and
 * configures it with those tables and with services that only count their calls, and Start() also
 * loads the save. Tests change now or the tables, call one of the two, and then look at the
 * manager, the counted calls, the recorded events or the files in the data folder.
 */
#pragma once
// A running engine on a fresh data folder, small tables and a settable "now" for player-manager tests.
// Each Start() is a new run: a fresh manager reading the same save folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/ConnectPlatform.h"
#include "core/EventDispatcher.h"
#include "data/player/PlayerMgr.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineHarness.h"

namespace playertest {

// Takes the row by value, so passing a local copies it and the same local can be changed and
// passed again.
template <class T>
std::shared_ptr<T> Row(T row) {
  return std::make_shared<T>(std::move(row));
}

inline std::shared_ptr<Ball> BallRow(BallType type, int lv, std::string price,
                                     UpBallCondition condition = UpBallCondition::None, int p1 = 0,
                                     int p2 = 0, CoinType coin = CoinType::money) {
  Ball b;
  b.type = type;
  b.lv = lv;
  b.price = std::move(price);
  b.coinType = coin;
  b.upBallCondition = condition;
  b.conditionParam1 = p1;
  b.conditionParam2 = p2;
  return Row(b);
}

// Three maps unlocking skills split, cluster and through; cannons general (3 levels), shot (2 levels, needs
// general at 2), laser (1 level, needs a rebirth).
inline std::shared_ptr<PlayerTables> SmallTables() {
  auto t = std::make_shared<PlayerTables>();
  for (int id = 1; id <= 3; ++id) {
    Map m;
    m.id = id;
    // The map id doubles as the skill's number, so this relies on the first three skill values
    // being 1 to 3. The skill rows below use the same range.
    m.skillType = static_cast<SkillType>(id);
    m.mapType = id == 3 ? MapType::boss : MapType::general;
    t->maps.push_back(Row(m));
  }
  t->balls = {
      BallRow(BallType::general, 1, "0"),  BallRow(BallType::general, 2, "20"),
      BallRow(BallType::general, 3, "30"), BallRow(BallType::shot, 1, "50", UpBallCondition::BallLv, 1, 2),
      BallRow(BallType::shot, 2, "60"),    BallRow(BallType::laser, 1, "100", UpBallCondition::BornNum, 1)};
  // Two levels for each skill a map unlocks, six rows in all.
  for (int type = 1; type <= 3; ++type) {
    for (int lv = 1; lv <= 2; ++lv) {
      SkillConfig s;
      s.type = static_cast<SkillType>(type);
      s.lv = lv;
      t->skills.push_back(Row(s));
    }
  }
  NewBornSkillConfig early;
  early.type = SkillType::timing;
  // Map 2 is in the table, while map 5 for the later skill lies past the last one, so the two rows
  // cover both sides.
  early.unlockMapId = 2;
  NewBornSkillConfig late;
  late.type = SkillType::volley;
  late.unlockMapId = 5;
  t->newBornSkills = {Row(early), Row(late)};
  IAPSkillConfig iapVolley;
  // The same skill also stands in the new-born table above, so one type can come from two sources.
  iapVolley.type = SkillType::volley;
  IAPSkillConfig iapRandom;
  iapRandom.type = SkillType::random;
  t->iapSkills = {Row(iapVolley), Row(iapRandom)};
  auto prop = [](int id, PropType type, BuyPropType buy) {
    PropConfig p;
    p.id = id;
    p.type = type;
    p.buyPropType = buy;
    return Row(p);
  };
  // Covers three ways of buying, and ends with a prop whose type is none.
  t->props = {
      prop(1, PropType::boom, BuyPropType::diamond), prop(2, PropType::incomeUp, BuyPropType::downVedio),
      prop(3, PropType::batteryUpSpeed, BuyPropType::vedio),
      prop(4, PropType::skillUpTime, BuyPropType::downVedio), prop(5, PropType::none, BuyPropType::diamond)};
  // Three levels of one power against a single level of the other.
  for (auto [type, lv] : std::vector<std::pair<PowerType, int>>{
           {PowerType::power, 1}, {PowerType::power, 2}, {PowerType::power, 3}, {PowerType::interval, 1}}) {
    PowerInfo p;
    p.type = type;
    p.lv = lv;
    t->powers.push_back(Row(p));
  }
  for (int id = 1; id <= 2; ++id) {
    AirVehicleConfig a;
    a.id = id;
    a.pieceCount = 3;
    t->airVehicles.push_back(Row(a));
  }
  BallSkinConfig generalSkin;
  generalSkin.ballType = BallType::general;
  generalSkin.id = 1;
  // Ice has a skin but no row in the ball table.
  BallSkinConfig iceSkin;
  iceSkin.ballType = BallType::ice;
  iceSkin.id = 1;
  t->ballSkins = {Row(generalSkin), Row(iceSkin)};
  UISkinConfig ui;
  ui.id = 1;
  UISkinConfig ui2;
  ui2.id = 2;
  t->uiSkins = {Row(ui), Row(ui2)};
  AutoBallSkinConfig autoSkin;
  autoSkin.id = 1;
  t->autoBallSkins = {Row(autoSkin)};
  ActivityConfig always;
  always.id = 1;
  always.startTime = "-1";
  always.endTime = "-1";
  always.skinId = 2;
  ActivityConfig march;
  march.id = 2;
  // The fixture's starting time, 2 March 2026, falls inside these dates; tests can leave them by
  // changing now.
  march.startTime = "2026,3,1";
  march.endTime = "2026,3,10";
  march.skinId = 1;
  t->activities = {Row(always), Row(march)};
  IAPProductConfig cannonPack;
  cannonPack.id = 7;
  cannonPack.productId = "pack.cannon";
  IAPProductConfig skillPack;
  skillPack.id = 8;
  skillPack.productId = "pack.skill";
  t->products = {Row(cannonPack), Row(skillPack)};
  ShopGoodsConfig cannonGoods;
  // Must equal the id of the cannon product above, which is what ties goods to a product; the
  // skill pack is linked the same way through 8.
  cannonGoods.purchaseId = 7;
  cannonGoods.content = "5:2,5:3,2:50";
  ShopGoodsConfig skillGoods;
  skillGoods.purchaseId = 8;
  skillGoods.content = "8:random,1:100";
  t->shopGoods = {Row(cannonGoods), Row(skillGoods)};
  return t;
}

class PlayerMgrTest : public ::testing::Test {
 protected:
  // Derived fixtures can pass their own harness options. The engine is already running when SetUp
  // starts.
  explicit PlayerMgrTest(engine::testing::HarnessOptions options = {}) : harness(std::move(options)) {}

  void SetUp() override {
    engine::Log::resetForTests();
    engine::Log::setConsoleOutput(false);
    // A password set in the shell that runs the tests would otherwise reach them; TearDown clears
    // one that a test has set.
    unsetenv(SavePasswordVariable());
  }
  void TearDown() override {
    unsetenv(SavePasswordVariable());
    engine::Log::resetForTests();
  }
  static const char* SavePasswordVariable() { return "QUARNFELL_SAVE_PASSWORD"; }

  // A new run: a fresh manager on the same data folder, loaded.
  PlayerMgr& Start() {
    PlayerMgr& m = Fresh();
    // Loading comes after Configure, so the manager has its tables, clock and services when it
    // reads the save.
    m.ReadFile();
    return m;
  }
  // A manager that has not read the save yet.
  PlayerMgr& Fresh() {
    // Each call makes a new object and leaves the earlier one in place; mgr then points to the new
    // manager, while references returned before still mean the old one.
    auto* object = engine::SceneObject::create("PlayerMgr");
    mgr = object->addComponent<PlayerMgr>();
    PlayerMgrServices services;
    // Runs first, so that the assignments below win over anything it has filled in.
    ConnectPlatformReports(services);
    // Reads the member at each call, so a test can move the clock while the manager is running.
    services.now = [this] { return now; };
    services.deviceLanguage = [] { return 5; };
    services.refreshRankingList = [this] { ++calls["refreshRankingList"]; };
    services.countLoginTasks = [this] { ++calls["countLoginTasks"]; };
    // The flag selects one of two counters, so a test can tell the two kinds of refresh apart.
    services.refreshDailyDataList = [this](bool scratch) { ++calls[scratch ? "dailyScratch" : "dailyKeep"]; };
    services.refreshActivityData = [this] { ++calls["refreshActivityData"]; };
    services.addActivityData = [this] { ++calls["addActivityData"]; };
    services.setRankingListName = [this] { ++calls["setRankingListName"]; };
    services.loginActivity = [this] { ++calls["loginActivity"]; };
    mgr->Configure(tables, services);
    return *mgr;
  }

  // Records the event types raised from now on.
  void Listen(std::initializer_list<EnumEventType> types) {
    for (EnumEventType type : types) {
      EventDispatcher::Instance()->AddListener(
          type, Listener::lambda([this](BaseEventArgs& args) { raised.push_back(args.eventType); }));
    }
  }
  // Zero for a type that was not passed to Listen, even if it was raised.
  int Raised(EnumEventType type) const { return int(std::count(raised.begin(), raised.end(), type)); }

  // Absolute: the save store puts a relative name under the data folder.
  std::filesystem::path SavePath() const {
    return std::filesystem::absolute(harness.dataPath()) / "player.esl";
  }
  std::vector<std::filesystem::path> AsideFiles() const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(harness.dataPath())) {
      // Searching backwards from position 0 can match only at the start of the name, so this is a
      // prefix test. The files come in no fixed order.
      if (entry.path().filename().string().rfind("player.esl.bad-", 0) == 0) found.push_back(entry.path());
    }
    return found;
  }

  engine::testing::EngineHarness harness;
  // All runs within a test share these tables, so a change made before one Start() also holds for
  // the next.
  std::shared_ptr<PlayerTables> tables = SmallTables();
  engine::DateTime now = engine::datetime::make(2026, 3, 2, 10, 0, 0);
  // Null until Start() or Fresh() has been called.
  PlayerMgr* mgr = nullptr;
  // Keyed by service name. Reading a name that was never called adds it with 0, so tests can
  // compare without checking first.
  std::map<std::string, int> calls;
  std::vector<EnumEventType> raised;
};

}  // namespace playertest
