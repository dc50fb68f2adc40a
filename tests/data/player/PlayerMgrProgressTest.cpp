// The player manager's operations: wallet, cannons and levels, vehicles, skills and props, skins and
// purchases.
#include <gtest/gtest.h>

#include "data/PlayerMgrFixture.h"
#include "support/RunProgram.h"

namespace {

using Foundation::Long2;
using playertest::PlayerMgrTest;
using E = EnumEventType;

class ProgressTest : public PlayerMgrTest {
 protected:
  // The cannon rows and the display order are prepared first. The events raised so far are then
  // dropped and the listeners added, so a test counts only what its own calls raise. An event
  // missing from this list is not recorded, so a test for a new one has to add it here.
  void SetUp() override {
    PlayerMgrTest::SetUp();
    m = &Start();
    m->LoadPlayerBall();
    m->InitPlayerAllBall();
    raised.clear();
    Listen({E::Event_Player_Money, E::Event_Player_Diamond, E::Event_Player_SuiPian,
            E::Event_Player_SuiPian_Skin, E::Event_Player_Piece, E::Event_MainPage_UpgradePveLv,
            E::Event_Player_PurgeDataEnd, E::Event_MainPage_UnlockSkill, E::Event_MainPage_UnlockSkillAnim,
            E::Event_Prop_AddNum, E::Event_Prop_NumChanged, E::Event_IAP_NoAds, E::Event_IAP_NoAllAds,
            E::Event_IAP_UnlockGun, E::Event_MainPage_UnlockBattery, E::Event_Skin_ChangeUISkin,
            E::Event_AirVehicleFilledPiece});
  }
  // The player is fetched through the manager on every use, so no reference to it is kept between
  // calls.
  Player& p() { return m->player(); }
  PlayerMgr* m = nullptr;
};

// ---- wallet

TEST_F(ProgressTest, EveryCurrencyChangeRaisesItsEvent) {
  struct Case {
    CoinType coin;
    // A pointer to the member lets one loop run the same checks on all four balances.
    Long2 Player::*field;
    E event;
  };
  const std::vector<Case> cases = {
      {CoinType::money, &Player::money, E::Event_Player_Money},
      {CoinType::diamond, &Player::diamond, E::Event_Player_Diamond},
      {CoinType::suiPian, &Player::suiPian_ball, E::Event_Player_SuiPian},
      {CoinType::suiPian_skin, &Player::suiPian_skin, E::Event_Player_SuiPian_Skin}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.coin));
    raised.clear();
    // The balance goes from 20 to 25, which pays a price of 25 but not 26. Cutting 30 then leaves
    // zero.
    p().*c.field = Long2(20);
    m->AddCoin(c.coin, Long2(5));
    EXPECT_EQ(p().*c.field, Long2(25));
    EXPECT_TRUE(m->IsEnoughCoin(c.coin, Long2(25)));
    EXPECT_FALSE(m->IsEnoughCoin(c.coin, Long2(26)));
    m->CutCoin(c.coin, Long2(30));  // more than the balance: emptied, never negative
    EXPECT_EQ(p().*c.field, Long2());
    // Exactly two events are expected, one for the addition and one for the cut. The affordability
    // checks raise nothing.
    EXPECT_EQ(raised, (std::vector<E>{c.event, c.event}));
  }
}

TEST_F(ProgressTest, IapAndUnknownCurrenciesChangeNothing) {
  // These kinds have no balance behind them, so even a price of zero is not affordable.
  for (CoinType coin : {CoinType::iap, CoinType(9)}) {
    m->AddCoin(coin, Long2(5));
    m->CutCoin(coin, Long2(5));
    EXPECT_FALSE(m->IsEnoughCoin(coin, Long2()));
  }
  EXPECT_TRUE(raised.empty());
  EXPECT_EQ(p().diamond, Long2(20));
}

TEST_F(ProgressTest, IncomeUpPropMultipliesCoinsOnly) {
  // The value is added to one, so 0.5 means a factor of 1.5. 100 coins become 150, and "2,3",
  // which is 2 at exponent 3, becomes 3000, together 3150. The diamonds go from 20 to 120 without
  // the factor.
  m->SetMoneyAdd(0.5f);
  m->AddCoin(CoinType::money, Long2(100));
  m->AddCoin(CoinType::diamond, Long2(100));
  m->AddMoney(std::string("2,3"));  // 2000
  EXPECT_EQ(p().money, Long2(3150));
  EXPECT_EQ(p().diamond, Long2(120));
  // At zero the factor is one again, so the next 100 coins arrive unchanged.
  m->SetMoneyAdd(0.f);
  m->AddMoney(Long2(100));
  EXPECT_EQ(p().money, Long2(3250));
}

// ---- cannons and levels

TEST_F(ProgressTest, RebirthOncePerPassThroughTheMaps) {
  struct Case {
    int from;
    int step;
    int rebirths;
  };
  // With three maps, levels 4 and 7 each begin a new pass. Going from 3 to 4 is a rebirth and from
  // 4 to 5 is not. The step from 2 to 8 crosses both, yet raises the event once, because the check
  // is made per call and not per level.
  for (const Case& c : std::vector<Case>{{3, 1, 1}, {4, 1, 0}, {2, 6, 1}, {1, 2, 0}, {6, 1, 1}}) {
    SCOPED_TRACE(c.from);
    raised.clear();
    p().pveLv = c.from;
    m->AddPveLv(c.step);
    EXPECT_EQ(p().pveLv, c.from + c.step);
    EXPECT_EQ(Raised(E::Event_Player_PurgeDataEnd), c.rebirths);
    EXPECT_EQ(Raised(E::Event_MainPage_UpgradePveLv), 1);
  }
  // The count is the number of full passes behind the level, (level - 1) / 3 rounded down: 3 gives
  // 0, 4 gives 1 and 7 gives 2.
  for (auto [lv, count] : std::vector<std::pair<int, int>>{{1, 0}, {3, 0}, {4, 1}, {6, 1}, {7, 2}}) {
    p().pveLv = lv;
    EXPECT_EQ(m->GetReincarnationCount(), count) << lv;
  }
}

TEST_F(ProgressTest, SingleMapRebirthsEveryStep) {
  // With one map every level starts a new pass, so 1 to 2 and 2 to 3 are a rebirth each.
  tables->maps.resize(1);
  p().pveLv = 1;
  m->AddPveLv(1);
  m->AddPveLv(1);
  EXPECT_EQ(Raised(E::Event_Player_PurgeDataEnd), 2);
}

TEST_F(ProgressTest, RebirthResetsCoinsPowersAndSkillsOnly) {
  p().pveLv = 3;
  p().money = Long2(500);
  p().diamond = Long2(70);
  p().ballDecks.set(BallType::general, 3);
  // Powers and skills are raised and unlocked beforehand, so that the values checked later can
  // only come from the reset.
  for (auto& power : p().powers) power->lv = 2;
  for (auto& skill : p().skills) {
    skill->state = SkillUseState::None;
    skill->lv = 2;
  }
  // Level 3 is the last of the three maps, so this step triggers the rebirth.
  m->AddPveLv(1);
  EXPECT_EQ(p().money, Long2());
  EXPECT_EQ(p().diamond, Long2(70));
  EXPECT_EQ(p().ballDecks.at(BallType::general), 3);
  for (const auto& power : p().powers) EXPECT_EQ(power->lv, 1);
  ASSERT_EQ(p().skills.size(), 3u);
  EXPECT_EQ(p().skills[0]->typeId, SkillType::split);  // level 4 is map 1 again
  EXPECT_EQ(p().skills[0]->state, SkillUseState::None);
  EXPECT_EQ(p().skills[1]->state, SkillUseState::Lock);
  EXPECT_EQ(p().skills[2]->state, SkillUseState::Lock);
}

TEST_F(ProgressTest, LevelAdvanceUnlocksTheNewMapsSkillWithItsAnimation) {
  m->AddPveLv(1);
  // One event of each kind is expected: a step that opens one map's skill must not announce
  // others.
  EXPECT_EQ(Raised(E::Event_MainPage_UnlockSkill), 1);
  EXPECT_EQ(Raised(E::Event_MainPage_UnlockSkillAnim), 1);
  auto cluster = std::find_if(p().skills.begin(), p().skills.end(),
                              [](const auto& s) { return s->typeId == SkillType::cluster; });
  EXPECT_EQ((*cluster)->state, SkillUseState::None);
  EXPECT_EQ((*cluster)->lv, 1);
}

TEST_F(ProgressTest, CannonBadges) {
  struct Case {
    const char* name;
    int pveLv;
    int generalLv;  // 0: locked
    int shotLv;
    int money;
    bool unlockOrUp;
    bool unlock;
  };
  // Raising general from 1 to 2 costs 20, so 19 is too little. Unlocking shot costs 50 and needs
  // general at 2. In the last two cases only the level differs: level 4 has one rebirth behind it
  // and level 3 has none, which decides whether the next upgrade is open.
  const std::vector<Case> cases = {
      {"level 1 is always off", 1, 2, 0, 1000, false, true},
      {"upgrade affordable", 2, 1, 0, 20, true, false},
      {"upgrade too dear", 2, 1, 0, 19, false, false},
      {"top level never lights", 2, 3, 0, 0, false, false},
      {"unlock needs general at 2", 2, 2, 0, 50, true, true},
      {"unlock condition not met", 2, 1, 0, 19, false, false},
      {"rebirth condition lights only the cannon badge", 4, 3, 2, 100, true, false},
      {"rebirth condition not yet met", 3, 3, 2, 100, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    p().pveLv = c.pveLv;
    // A locked cannon has no entry at all, so the decks are emptied and a level of zero adds
    // nothing.
    p().ballDecks.clear();
    if (c.generalLv) p().ballDecks.set(BallType::general, c.generalLv);
    if (c.shotLv) p().ballDecks.set(BallType::shot, c.shotLv);
    p().money = Long2(c.money);
    EXPECT_EQ(m->IsHaveUnlockOrUpBattery(), c.unlockOrUp);
    EXPECT_EQ(m->IsHaveUnlockBattery(), c.unlock);
  }
}

TEST_F(ProgressTest, BallLvConditionOnKindZeroCountsAsNoCondition) {
  // General's three levels fill rows 0 to 2, so row 3 is shot at level 1. Its condition asks for
  // level 5 of kind 0, which names no cannon, so only the price of 50 counts.
  tables->balls[3] = playertest::BallRow(BallType::shot, 1, "50", UpBallCondition::BallLv, 0, 5);
  p().pveLv = 2;
  p().ballDecks.clear();
  // General is at its top level, so the combined badge can light only through the unlock of shot.
  p().ballDecks.set(BallType::general, 3);
  p().money = Long2(50);
  EXPECT_TRUE(m->IsHaveUnlockBattery());
  EXPECT_TRUE(m->IsHaveUnlockOrUpBattery());
}

TEST_F(ProgressTest, AnUpgradeIsPaidInTheNextLevelRowsCurrency) {
  // Row 1 is general at level 2, the one read for an upgrade from level 1.
  tables->balls[1] =
      playertest::BallRow(BallType::general, 2, "20", UpBallCondition::None, 0, 0, CoinType::diamond);
  // The combined badge stays off at level 1, so the test needs at least level 2.
  p().pveLv = 2;
  p().ballDecks.clear();
  p().ballDecks.set(BallType::general, 1);
  p().money = Long2(1000);
  p().diamond = Long2(19);
  EXPECT_FALSE(m->IsHaveUnlockOrUpBattery()) << "money does not pay a diamond upgrade";
  p().diamond = Long2(20);
  EXPECT_TRUE(m->IsHaveUnlockOrUpBattery());
}

TEST_F(ProgressTest, CannonRowsAndDisplayOrder) {
  p().ballDecks.clear();
  p().ballDecks.set(BallType::laser, 1);
  m->InitPlayerAllBall();
  // Unlocked cannons come first and the locked ones follow, so laser moves ahead of general.
  EXPECT_EQ(p().allBallDecks, (std::vector<BallType>{BallType::laser, BallType::general, BallType::shot}));
  // One cannon is unlocked, so the pick is position 1 counted from zero. That is shot, although
  // general is locked as well.
  EXPECT_EQ(m->GetNextUnlockBall()->type, BallType::shot);  // position = number unlocked

  p().ballDecks.set(BallType::general, 2);
  // The current rows are chosen from the levels in ballDecks, so they are loaded again after
  // general's level changes.
  m->LoadPlayerBall();
  EXPECT_EQ(m->GetPlayerCurrentBall(BallType::general)->lv, 2);
  EXPECT_EQ(m->GetPlayerCurrentBall(BallType::shot)->lv, 1);  // locked: the level-one row
  EXPECT_EQ(m->GetPlayerBallIndex(BallType::shot), 1);
  // A kind without any row gives 3, one past the last of the three cannons, and not a negative
  // number. Callers must not use it as an index unchecked.
  EXPECT_EQ(m->GetPlayerBallIndex(BallType::ice), 3);
  EXPECT_EQ(m->PlayerBallUpgrade(BallType::general, 3)->lv, 3);
  EXPECT_EQ(m->GetPlayerCurrentBall(BallType::general)->lv, 3);
  // This is 1 for laser plus 2 for general, the levels held in ballDecks. PlayerBallUpgrade moved
  // general's current row to 3 but did not change that entry.
  EXPECT_EQ(m->GetAllBallLevel(), 3);

  // The log is cleared so that an earlier message cannot satisfy the checks below.
  engine::Log::clearRecorded();
  EXPECT_EQ(m->GetPlayerCurrentBall(BallType::ice), nullptr);
  EXPECT_TRUE(engine::Log::contains("没有ice类型", engine::LogLevel::Error));
  EXPECT_FALSE(m->GetBallIsUnLock(BallType::shot));
  EXPECT_TRUE(engine::Log::contains("未解锁shot炮台", engine::LogLevel::Error));

  p().ballDecks.set(BallType::shot, 1);
  // With all three cannons unlocked no position is left, and the result is null.
  EXPECT_EQ(m->GetNextUnlockBall(), nullptr);
}

// ---- air vehicles

TEST_F(ProgressTest, BuildPiecesAndVehicles) {
  EXPECT_EQ(m->GetCurBuildAirId(), 1);
  m->AddBuildPiece(1);
  EXPECT_TRUE(m->IsHaveBuild());
  m->CutBuildPiece(2);  // not enough: nothing
  EXPECT_EQ(m->BuildPieceCount(), 1);
  // Neither the addition nor the refused cut raised the event, so it announces only pieces that
  // were spent.
  EXPECT_EQ(Raised(E::Event_Player_Piece), 0);
  m->CutBuildPiece(1);
  EXPECT_EQ(Raised(E::Event_Player_Piece), 1);

  m->AddAirVehicleFilledPiece(1, 3);
  m->AddAirVehicleFilledPiece(2, 1);  // locked: nothing
  EXPECT_EQ(m->GetAirVehicleFilledPieceCount(1), 3);
  EXPECT_EQ(m->GetAirVehicleFilledPieceCount(2), 0);
  EXPECT_EQ(Raised(E::Event_AirVehicleFilledPiece), 1);
  m->CompleteAirVehicle(1);
  EXPECT_TRUE(m->IsAirVehicleComplete(1));
  m->InitBuildAirData();  // the next one opens
  EXPECT_EQ(m->GetCurBuildAirId(), 2);
  m->CompleteAirVehicle(2);
  m->InitBuildAirData();  // the last is complete: nothing more
  EXPECT_EQ(m->UnlockAirVehicleDic().size(), 2u);
  // Pieces are in stock again, but no vehicle is left to build, so the answer is still no.
  m->AddBuildPiece(4);
  EXPECT_FALSE(m->IsHaveBuild());
}

// ---- skills, props and powers

TEST_F(ProgressTest, LevelUnlockedSkills) {
  // Created at level 1: timing (map 2) and volley (map 5) both wait.
  ASSERT_EQ(p().skillsNewBorn.size(), 2u);
  EXPECT_EQ(p().skillsNewBorn[0]->state, SkillUseState::Lock);
  // The level is set directly, without AddPveLv, so it is InitSkillListNewBorn that has to notice
  // the reached map. It unlocks the skill at level 1 and raises both events.
  p().pveLv = 2;
  m->InitSkillListNewBorn();
  EXPECT_EQ(p().skillsNewBorn[0]->state, SkillUseState::None);
  EXPECT_EQ(p().skillsNewBorn[0]->lv, 1);
  EXPECT_EQ(Raised(E::Event_MainPage_UnlockSkill), 1);
  EXPECT_EQ(Raised(E::Event_MainPage_UnlockSkillAnim), 1);

  // A table that gains a type rebuilds the list; reached ones start unlocked at level 0.
  NewBornSkillConfig extra;
  extra.type = SkillType::laserStar;
  extra.unlockMapId = 1;
  tables->newBornSkills.push_back(playertest::Row(extra));
  m->InitSkillListNewBorn();
  ASSERT_EQ(p().skillsNewBorn.size(), 3u);
  EXPECT_EQ(p().skillsNewBorn[0]->state, SkillUseState::None);
  // Timing was at level 1 before the rebuild, so levels are not carried over when the list is
  // built again.
  EXPECT_EQ(p().skillsNewBorn[0]->lv, 0);
  EXPECT_EQ(p().skillsNewBorn[1]->state, SkillUseState::Lock);
}

TEST_F(ProgressTest, PurchasableSkillsFollowTheirLevelUnlockedTwin) {
  // The list is emptied so that it is built anew from the state set on the next line. Volley then
  // starts unlocked, and random, whose twin is not unlocked, starts locked.
  p().skillsIAP.clear();
  p().skillsNewBorn[1]->state = SkillUseState::None;  // volley
  m->InitSkillListIAP();
  ASSERT_EQ(p().skillsIAP.size(), 2u);
  EXPECT_TRUE(m->IsUnlockIAPSkill(SkillType::volley));
  EXPECT_FALSE(m->IsUnlockIAPSkill(SkillType::random));
  m->UnlockIAPSkill(SkillType::random);
  EXPECT_TRUE(m->IsUnlockIAPSkill(SkillType::random));
  // The one animation event belongs to the explicit unlock. Volley was unlocked while the list was
  // built, which announces nothing.
  EXPECT_EQ(Raised(E::Event_MainPage_UnlockSkillAnim), 1);

  tables->iapSkills.pop_back();  // a type leaves the table
  m->InitSkillListIAP();
  // Random has gone with its table row, although the player had unlocked it.
  ASSERT_EQ(p().skillsIAP.size(), 1u);
  EXPECT_EQ(p().skillsIAP[0]->typeId, SkillType::volley);
}

TEST_F(ProgressTest, PropsAndBombs) {
  std::vector<int> ids;
  for (const auto& prop : p().props) ids.push_back(prop->id);
  EXPECT_EQ(ids, (std::vector<int>{4, 2, 1}));  // video rows in front, in reverse table order
  ASSERT_EQ(p().propsVedio.size(), 1u);
  EXPECT_EQ(p().propsVedio[0]->id, 3);
  // A second run must not add the same props again.
  m->InitPropList();
  EXPECT_EQ(p().props.size(), 3u);

  m->AddProp(PropType::incomeUp, 2);
  m->AddProp(PropType::autoBomb, 2);  // no entry: the event only
  EXPECT_EQ(p().props[1]->count, 2u);
  EXPECT_EQ(Raised(E::Event_Prop_AddNum), 2);

  m->UseProp(PropType::boom);
  EXPECT_EQ(m->BoomCount(), 0);
  // BoomCount follows the bomb entry alone, so adding to another prop leaves it at zero.
  m->AddPropCount(PropType::incomeUp, 3);
  EXPECT_EQ(m->BoomCount(), 0);
  m->AddPropCount(PropType::boom, 3);
  EXPECT_EQ(m->BoomCount(), 3);
  EXPECT_EQ(Raised(E::Event_Prop_NumChanged), 3);
}

// ---- skins

TEST_F(ProgressTest, ShotSkinTableGainingAKindResetsEveryChoice) {
  // General owns skin 1 and wears it, so a reset to 0 can be told from a choice that was left
  // alone.
  p().ballSkinIds.at(BallType::general).push_back(1);
  p().curBallSkinId.set(BallType::general, 1);
  BallSkinConfig laserSkin;
  laserSkin.ballType = BallType::laser;
  tables->ballSkins.push_back(playertest::Row(laserSkin));
  // The new laser kind makes the table differ from the saved choices. All of them are then set up
  // again, and general goes back from 1 to 0.
  m->InitSkinData();
  EXPECT_TRUE(m->IsHaveBallSkinById(BallType::laser, 0));
  EXPECT_FALSE(m->IsHaveBallSkinById(BallType::shot, 0));
  EXPECT_EQ(m->CurBallSkinId().at(BallType::general), 0);
  EXPECT_EQ(m->CurBallSkinId().size(), 3u);
}

TEST_F(ProgressTest, ActivitySkinInAndOutOfTerm) {
  p().activityPlayers = {std::make_shared<ActivityPlayer>(ActivityPlayer{}),
                         std::make_shared<ActivityPlayer>(ActivityPlayer{})};
  p().activityPlayers[1]->configId = 2;  // 1 March to 10 March
  now = engine::datetime::make(2026, 3, 5);
  // 5 March lies within the term, so the activity skin is put on and isChangedSkin remembers that
  // this was done.
  m->InitUISkin();
  EXPECT_EQ(m->CurUISkinId(), 1);
  EXPECT_TRUE(p().isChangedSkin);
  EXPECT_EQ(m->CurActivityUISkins, std::vector<int>{1});

  m->SetCurUISkinId(0);
  m->InitUISkin();  // already dressed once: the choice stays
  EXPECT_EQ(m->CurUISkinId(), 0);

  // The field is written directly, which raises no event and so keeps the count below exact.
  p().curUISkinId = 1;
  now = engine::datetime::make(2026, 3, 10, 0, 0, 1);  // past 00:00 of the end date
  m->InitUISkin();
  EXPECT_EQ(m->CurUISkinId(), 0);  // not owned: back to the default
  // The three changes are the first dressing, the player's own choice of 0 and the return to the
  // default. The second InitUISkin changed nothing and raised nothing.
  EXPECT_EQ(Raised(E::Event_Skin_ChangeUISkin), 3);
}

// ---- purchases

TEST_F(ProgressTest, AdFlagsAndCannonPacks) {
  int closed = 0;
  // The hook captures a local by reference, so it is valid only while this test body runs.
  m->Services().closeOpenAd = [&] { ++closed; };
  m->SetIAPNoAd();
  m->SetIAPNoAllAd();
  EXPECT_TRUE(m->GetIAPNoAd());
  EXPECT_TRUE(m->GetIAPNoAllAd());
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(Raised(E::Event_IAP_NoAds), 1);
  EXPECT_EQ(Raised(E::Event_IAP_NoAllAds), 1);
  // The top-level pack also sets gunAll, so the cannons count as unlocked as well as maxed.
  m->SetIAPGunMax();
  EXPECT_TRUE(p().gunAll);
  EXPECT_TRUE(p().gunMaxAll);
  EXPECT_EQ(Raised(E::Event_IAP_UnlockGun), 1);
}

TEST_F(ProgressTest, RestoreQueue) {
  m->AddNeedRestoreProduct("pack.cannon");
  // Queuing the same product twice keeps one entry.
  m->AddNeedRestoreProduct("pack.cannon");
  EXPECT_EQ(p().needRestoreProductList.size(), 1u);
  m->PurchaseProduct("pack.other");
  m->AddNeedRestoreProduct("pack.other");  // already granted: not queued
  EXPECT_EQ(p().needRestoreProductList, std::vector<std::string>{"pack.cannon"});
  // ContainsProduct looks at both lists, so a product still waiting in the queue counts just like
  // one already granted.
  EXPECT_TRUE(m->ContainsProduct("pack.cannon"));
  EXPECT_TRUE(m->ContainsProduct("pack.other"));
  EXPECT_FALSE(m->ContainsProduct("pack.none"));

  m->AddNeedRestoreProduct("pack.skill");
  // The queue is emptied and its products follow those already granted, in the order they were
  // queued.
  m->RestoreNonConsumableProduct();
  EXPECT_TRUE(p().needRestoreProductList.empty());
  EXPECT_EQ(p().productIdList, (std::vector<std::string>{"pack.other", "pack.cannon", "pack.skill"}));
}

TEST_F(ProgressTest, RestoreNeverLowersWhatThePlayerOwns) {
  p().ballDecks.clear();
  // Level 7 is above what the pack gives, so a restore that simply wrote its own level would show
  // up here.
  p().ballDecks.set(BallType::shot, 7);
  m->RestoreNonConsumableProduct("pack.cannon");  // cannons shot and laser, 50 diamonds
  EXPECT_EQ(p().ballDecks.at(BallType::shot), 7);
  EXPECT_EQ(p().ballDecks.at(BallType::laser), 1);
  // The pack names two cannons but raises the event once.
  EXPECT_EQ(Raised(E::Event_MainPage_UnlockBattery), 1);
  EXPECT_EQ(p().diamond, Long2(70));
  EXPECT_EQ(p().allBallDecks.front(), BallType::shot);

  // A value of 1 doubles coins, so the pack's 100 arrive as 200.
  m->SetMoneyAdd(1.f);
  m->RestoreNonConsumableProduct("pack.skill");  // a skill by name and coins with the income factor
  EXPECT_TRUE(m->IsUnlockIAPSkill(SkillType::random));
  EXPECT_EQ(p().money, Long2(200));
  // A second restore of the same product must not list it twice.
  m->RestoreNonConsumableProduct("pack.skill");
  EXPECT_EQ(p().productIdList, (std::vector<std::string>{"pack.cannon", "pack.skill"}));
}

TEST_F(ProgressTest, NoOperationSaves) {
  // This throws if the file does not exist, so Start() must already have written a save.
  const auto before = std::filesystem::last_write_time(SavePath());
  const std::string bytes = testsupport::ReadFile(SavePath());
  m->AddCoin(CoinType::money, Long2(5));
  m->AddPveLv(3);
  m->SetIAPNoAllAd();
  m->RestoreNonConsumableProduct("pack.cannon");
  // Equal bytes alone would not reveal a save that rewrote the same content, so the write time is
  // compared too. Saving is left to the caller: an operation that began to save by itself would
  // fail here.
  EXPECT_EQ(testsupport::ReadFile(SavePath()), bytes);
  EXPECT_EQ(std::filesystem::last_write_time(SavePath()), before);
}

}  // namespace
