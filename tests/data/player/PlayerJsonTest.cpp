// The player record's save JSON: round trip, layout, old saves and mistyped fields.
#include "data/player/PlayerJson.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Foundation::Long2;
using Json = PlayerJson::Json;

// The values are ones a careless writer or reader would lose: quotes, a backslash and Chinese
// characters in the name, and map keys inserted in descending order, which sorting would
// rearrange.
Player Populated() {
  Player p;
  p.playerName = "Q\"uo\\te 金币 玩家";
  p.pveLv = 57;
  // This is 3.5 at exponent 40. The save holds it as x 3500000.0 and y 34, because six powers of
  // ten move from the exponent into x and the value stays the same.
  p.money = Long2(3.5f, int64_t(40));
  p.diamond = Long2(20);
  p.leaveTime = engine::datetime::make(2026, 3, 1, 23, 59, 58, 250);
  p.ballDecks.set(BallType::laser, 7);
  p.ballDecks.set(BallType::general, 3);
  p.allBallDecks = {BallType::laser, BallType::general, BallType::shot};
  // The skill copies leaveTime as its use time, so leaveTime has to be set before this line.
  p.skills.push_back(std::make_shared<SkillUse>(SkillUse{SkillType(3), 2, p.leaveTime, SkillUseState(2)}));
  auto prop = std::make_shared<PropUse>();
  prop->id = 4;
  // The count is above 2147483647, so it survives only if it is written and read as unsigned.
  prop->count = 4000000000u;
  p.props.push_back(prop);
  auto task = std::make_shared<DailyTaskData>();
  task->taskConfigId = 12;
  task->taskConfig = Json{{"id", 12}};
  p.dailyTaskList.push_back(task);
  p.productIdList = {"pack.a", "pack.b"};
  p.ballSkinIds.set(BallType::ice, {0, 3});
  p.curBallSkinId.set(BallType::ice, 3);
  p.unlockAirVehicleDic.set(2, std::make_shared<PlayerAirVehicle>(PlayerAirVehicle{2, 5, true}));
  p.unlockAirVehicleDic.set(1, std::make_shared<PlayerAirVehicle>(PlayerAirVehicle{1, 9, false}));
  return p;
}

TEST(PlayerJsonTest, RoundTripKeepsEveryFieldAndOrder) {
  const Json written = PlayerJson::Write(Populated());
  std::vector<std::string> problems;
  auto back = PlayerJson::Read(written, problems);
  EXPECT_TRUE(problems.empty());
  // Comparing the text covers nested values and key order at once, but it sees only what Write
  // emits. The checks below therefore read some values straight from the player.
  EXPECT_EQ(PlayerJson::Write(*back).dump(), written.dump());
  EXPECT_EQ(back->playerName, "Q\"uo\\te 金币 玩家");
  EXPECT_EQ(back->money, Long2(3.5f, int64_t(40)));
  EXPECT_EQ(back->props[0]->count, 4000000000u);
  EXPECT_EQ(back->unlockAirVehicleDic.keys(), (std::vector<int>{2, 1}));
  EXPECT_EQ(back->ballDecks.keys(), (std::vector<BallType>{BallType::laser, BallType::general}));
}

TEST(PlayerJsonTest, LayoutOfTheSave) {
  const Json j = PlayerJson::Write(Populated());
  EXPECT_EQ(j.begin().key(), "playerName");
  // This counts the top-level keys, so adding or removing a saved field changes the number.
  EXPECT_EQ(j.size(), 86u);
  // The transactions already granted, kept so that a redelivered order is not granted twice.
  EXPECT_EQ(j["grantedOrderIds"].dump(), "[]");
  EXPECT_EQ(j["money"].dump(), R"({"x":3500000.0,"y":34})");
  EXPECT_EQ(j["leaveTime"], "2026-03-01T23:59:58.250Z");
  // Kinds are keyed by their number, laser 3 and general 1, in the order they were inserted.
  EXPECT_EQ(j["ballDecks"].dump(), R"({"3":7,"1":3})");
  EXPECT_EQ(j["allBallDecks"].dump(), "[3,1,2]");
  EXPECT_EQ(j["skills"][0].dump(), R"({"typeId":3,"lv":2,"useTime":"2026-03-01T23:59:58.250Z","state":2})");
  EXPECT_EQ(j["ballSkinIds"].dump(), R"({"4":[0,3]})");
  EXPECT_EQ(j["lastPlayerStar"]["name"], "");
}

TEST(PlayerJsonTest, FieldsMissingFromAnOldSaveKeepTheirDefaults) {
  std::vector<std::string> problems;
  // A field that is absent is not a problem, unlike one that is present with the wrong type.
  auto p = PlayerJson::Read(Json{{"pveLv", 9}, {"playerName", "Old"}}, problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(p->pveLv, 9);
  EXPECT_EQ(p->activityRank, 10000);
  EXPECT_EQ(p->pingFenNum, -1);
  EXPECT_EQ(p->country, 10);
  EXPECT_EQ(p->playerZuRangkingNum, "890143523");
  EXPECT_TRUE(p->isFirstGame);
  EXPECT_EQ(p->lastDayChangeDate, engine::datetime::minValue());

  // An empty object still makes an entry, and that entry takes the defaults of its own type.
  auto activity = PlayerJson::Read(Json{{"activityPlayers", Json::array({Json::object()})}}, problems);
  ASSERT_EQ(activity->activityPlayers.size(), 1u);
  EXPECT_EQ(activity->activityPlayers[0]->configId, 1);
  EXPECT_EQ(activity->activityPlayers[0]->acitvityKillNum_first, 100);
}

TEST(PlayerJsonTest, MistypedFieldsKeepTheirDefaultsAndAreReported) {
  struct Case {
    const char* field;
    Json value;
    const char* problem;
  };
  // Nothing is converted: "12" is not parsed and 1.5 is not truncated. 1e12 is whole but too large
  // for the field, and 1e39 is beyond the largest float, about 3.4e38. A nested fault is named by
  // its path, as in money.x.
  const std::vector<Case> cases = {
      {"pveLv", "12", "pveLv: not a whole number"},
      {"pveLv", 1.5, "pveLv: not a whole number"},
      {"pveLv", 1e12, "pveLv: out of range"},
      {"isVibrate", 1, "isVibrate: not a boolean"},
      {"money", "5,3", "money: not an amount"},
      {"money", Json{{"x", "a"}, {"y", 0}}, "money.x: not a number"},
      {"money", Json{{"x", 1e39}, {"y", 0}}, "money.x: out of range"},
      {"leaveTime", "yesterday", "leaveTime: not an ISO date"},
      {"ballDecks", Json::array(), "ballDecks: not a map"},
      {"skills", Json::object(), "skills: not a list"},
      {"lastPlayerStar", nullptr, "lastPlayerStar: not an object"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> problems;
    auto p = PlayerJson::Read(Json{{c.field, c.value}}, problems);
    // This has to stop the test on failure, because the next line indexes problems[0].
    ASSERT_EQ(problems.size(), 1u) << c.field;
    EXPECT_EQ(problems[0], c.problem);
    // Comparing with a default player shows that the bad field changed nothing else. An amount
    // with a bad x does not keep its good y either.
    EXPECT_EQ(PlayerJson::Write(*p).dump(), PlayerJson::Write(Player{}).dump()) << c.field;
  }
}

TEST(PlayerJsonTest, BadEntriesAreDroppedAndTheRestKept) {
  std::vector<std::string> problems;
  // Four entries are bad: the 7 among the skills, the key "x", the level "high" and the product 3.
  // The skill without a lv is only incomplete, so it is kept and not reported.
  Json j = {{"skills", Json::array({Json{{"typeId", 2}, {"lv", 1}}, 7, Json{{"typeId", 4}}})},
            {"ballDecks", Json{{"x", 1}, {"2", 5}, {"3", "high"}}},
            {"productIdList", Json::array({"a", 3, "b"})}};
  auto p = PlayerJson::Read(j, problems);
  ASSERT_EQ(p->skills.size(), 2u);
  EXPECT_EQ(p->skills[1]->typeId, SkillType(4));
  EXPECT_EQ(p->ballDecks.size(), 1u);
  EXPECT_EQ(p->ballDecks.at(BallType::shot), 5);
  EXPECT_EQ(p->productIdList, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(problems.size(), 4u);
}

}  // namespace
