/*
 * Checks how the table paths depend on the A/B group and where the group's answer comes from.
 * Files::Build asks a callback for a prefix, empty for group A and "BTest_" for group B, and puts
 * it into the paths of the tables under test. In the running game ABTestCtrl gives that prefix,
 * from a test answer or from the platform's question. ABTestCtrl and the game player are shared
 * statics, so tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/ConnectPlatform.h"
#include "data/tables/ABTestCtrl.h"
#include "data/tables/Files.h"
#include "device/GamePlayer.h"
#include "device/GamePlayerDouble.h"
#include "engine/core/StaticReset.h"
#include "engine/testing/EngineHarness.h"
#include "platform/PlatformFactory.h"

namespace {

// The prefix has to stand at position 0, so a path that merely contains it further on is not
// counted.
int CountWithPrefix(const Files& files) {
  int count = 0;
  for (const std::string* path : files.All())
    if (path->find("JsonData/BTest_") == 0) ++count;
  return count;
}

TEST(FilesTest, GroupAReadsPlainFilesAndGroupBPrefixesExactlyTheSevenABTables) {
  const Files a = Files::Build([] { return std::string(); });
  const Files b = Files::Build([] { return std::string(Files::bTestPrefix); });
  ASSERT_EQ(a.All().size(), 37u);
  EXPECT_EQ(CountWithPrefix(a), 0);
  EXPECT_EQ(CountWithPrefix(b), 7);
  EXPECT_EQ(a.map, "JsonData/Map");
  EXPECT_EQ(b.map, "JsonData/BTest_Map");
  EXPECT_EQ(b.IAPProductConfig, "JsonData/BTest_IAPProductConfig");
  EXPECT_EQ(b.notificationInfo, "JsonData/NotificationInfoData");
  EXPECT_EQ(b.bTest, "BTest_");
  // The same index names the same table in both groups, so paths can be compared pair by pair.
  for (std::size_t i = 1; i < a.All().size(); ++i) {
    const std::string& plain = *a.All()[i];
    const std::string& grouped = *b.All()[i];
    if (plain != grouped) {
      // The first 9 characters are "JsonData/": "JsonData/Map" leaves "Map", which becomes
      // "JsonData/BTest_Map".
      EXPECT_EQ("JsonData/BTest_" + plain.substr(9), grouped);
    }
  }
}

TEST(FilesTest, TheGroupIsAskedOncePerABTableAndFixedForTheRun) {
  int asked = 0;
  // The callback counts its own calls; 7 matches the number of prefixed tables, so paths outside
  // the test do not ask.
  Files::Build([&] {
    ++asked;
    return std::string();
  });
  EXPECT_EQ(asked, 7);

  // This first read makes sure the paths are built before the answer changes; they must stay as
  // they are afterwards.
  const std::string before = Files::Get().map;
  ABTestCtrl::SetPlatformAnswer([] { return true; });
  EXPECT_EQ(Files::Get().map, before);
  ABTestCtrl::ResetForTests();
}

TEST(FilesTest, PlatformAnswerTrueIsGroupA) {
  ABTestCtrl::SetPlatformAnswer([] { return true; });
  EXPECT_EQ(ABTestCtrl::GetGoFile(), "");
  ABTestCtrl::SetPlatformAnswer([] { return false; });
  EXPECT_EQ(ABTestCtrl::GetGoFile(), "BTest_");
  ABTestCtrl::ResetForTests();
}

// Tools and checks that run without the start-up read the plain tables.
TEST(FilesTest, WithoutAPlatformQuestionTheRunIsGroupA) {
  // Takes the platform question away for this test; ConnectABTest at the end connects it again for
  // the tests that follow.
  ABTestCtrl::SetPlatformQuestion(nullptr);
  ABTestCtrl::ResetForTests();
  EXPECT_EQ(ABTestCtrl::GetGoFile(), "");
  ConnectABTest();
}

// Without a test answer the group is the platform's own A/B answer, as the start-up connects it.
TEST(FilesTest, DefaultAnswerComesFromThePlatform) {
  engine::testing::EngineHarness harness;
  ABTestCtrl::ResetForTests();
  ConnectABTest();
  auto phone = std::make_shared<device::GamePlayerDouble>();
  device::setGamePlayer(phone);
  PlatformFactory::Instance()->initSDK();
  for (bool answer : {true, false}) {
    // The second pass flips the phone's answer without a reset, so GetGoFile has to ask again on
    // each call.
    phone->abTest = answer;
    EXPECT_EQ(ABTestCtrl::GetGoFile(), answer ? "" : "BTest_");
  }
  device::setGamePlayer(nullptr);
}

}  // namespace
