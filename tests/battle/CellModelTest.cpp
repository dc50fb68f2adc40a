// The cell's answer to erase requests: which pixels go, what is paid, when the level is won, what can be
// restored, and the cut-out patch.
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <utility>

#include "BattleFixture.h"
#include "battle/boss/BossSkillCtrl.h"
#include "battle/fx/FxCtrl.h"
#include "engine/template/TemplatePool.h"

namespace battletest {
namespace {

using engine::Color32;

class CellModelTest : public BattleFixture {
 protected:
  // The opaque pixels of the disc of radius r around (cx, cy) inside the texture.
  int OpaqueInDisc(int cx, int cy, int r) {
    int n = 0;
    const CellModel* cell = Cell();
    for (int y = 0; y < cell->Height(); ++y)
      for (int x = 0; x < cell->Width(); ++x)
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r &&
            cell->Texture()->pixelData()[static_cast<size_t>(y) * cell->Width() + x].a != 0)
          ++n;
    return n;
  }
  Color32 PixelOf(int x, int y) { return Cell()->Texture()->getPixel32(x, y); }
};

TEST_F(CellModelTest, AShotOverATransparentPixelErasesAndPaysNothing) {
  StartLevel();
  const int clearBefore = ClearPixels();
  const float moneyBefore = Money();
  EXPECT_FALSE(Erase(WorldOf(1, 32), 5.f));
  EXPECT_EQ(ClearPixels(), clearBefore);
  EXPECT_EQ(Money(), moneyBefore);
}

TEST_F(CellModelTest, AShotOverAnOpaquePixelClearsItsDiscPaysOnceAndCallsBack) {
  StartLevel();
  const int clearBefore = ClearPixels();
  const int inDisc = OpaqueInDisc(10, 32, 3);
  const float moneyBefore = Money();
  Cell()->Texture()->takeDirtyRects();
  EXPECT_TRUE(Erase(WorldOf(10, 32), 3.f));
  EXPECT_EQ(ClearPixels(), clearBefore + inDisc);
  EXPECT_EQ(inDisc, 29);
  EXPECT_EQ(Money(), moneyBefore + 5.f);
  const Color32 erased = PixelOf(10, 32);
  EXPECT_EQ(erased.a, 0);
  EXPECT_EQ(erased.r, 200) << "an erased pixel keeps its colour channels";
  EXPECT_EQ(Cell()->Texture()->dirtyRect(), engine::RectInt(7, 29, 7, 7)) << "only the disc is uploaded";
}

TEST_F(CellModelTest, AnEraseAtTheImageEdgeClearsOnlyThePartInside) {
  SetMaps({MapRow(1, {{"cellInfo", "big96-1-1"}})});
  StartLevel();
  const int inDisc = OpaqueInDisc(0, 48, 5);
  const int clearBefore = ClearPixels();
  EXPECT_TRUE(Erase(WorldOf(0, 48), 5.f));
  EXPECT_EQ(ClearPixels(), clearBefore + inDisc);
  EXPECT_EQ(inDisc, 46);
}

TEST_F(CellModelTest, RadiusZeroErasesTheHitPixelAndStillPaysOnce) {
  StartLevel();
  const int clearBefore = ClearPixels();
  const float moneyBefore = Money();
  EXPECT_TRUE(Erase(WorldOf(10, 32), 0.f));
  EXPECT_EQ(ClearPixels(), clearBefore + 1);
  EXPECT_EQ(Money(), moneyBefore + 5.f);
}

// A forced erase off the image must not land on its corner pixel and pay; over the image it pays even
// on a transparent pixel.
TEST_F(CellModelTest, ForcedErasesActOnlyOverTheImage) {
  StartLevel();
  const int clearBefore = ClearPixels();
  const float moneyBefore = Money();
  EXPECT_FALSE(ForcedErase(engine::Vector3(50.f, 50.f, 0.f), 4.f));
  EXPECT_EQ(PixelOf(0, 0), Color32(0, 0, 0, 0));
  EXPECT_EQ(ClearPixels(), clearBefore);
  EXPECT_EQ(Money(), moneyBefore);

  const int inDisc = OpaqueInDisc(2, 32, 3);
  EXPECT_TRUE(ForcedErase(WorldOf(1, 32), 3.f)) << "(1, 32) is transparent";
  EXPECT_EQ(Money(), moneyBefore + 5.f);
  EXPECT_GT(inDisc, 0);
  EXPECT_EQ(PixelOf(2, 32).a, 0);
}

TEST_F(CellModelTest, ADiscReachingTheCoreWinsInSlowMotionAndTheLevelEnds) {
  StartLevel();
  EXPECT_TRUE(Erase(WorldOf(25, 32), 3.f));  // reaches x = 28, the edge of the core circle
  EXPECT_TRUE(Cell()->IsDeath());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.3f);
  harness->runFor(0.9f);  // 0.27 s of scaled time
  EXPECT_EQ(Game().GetGameState(), GameState::start);
  harness->runFor(0.2f);
  EXPECT_EQ(Game().GetGameState(), GameState::next);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_EQ(calls.trace.back(), "levelEnd");

  Erase(WorldOf(32, 25), 3.f);  // a second core hit erases but never wins twice
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
}

// A bomb dropped while the map still scales in must not leave the slow motion on with nobody to lift it.
TEST_F(CellModelTest, ACoreHitBeforeTheFightErasesButDoesNotWin) {
  Boot();
  Game().Init(1);
  harness->steps(3);
  ASSERT_EQ(Game().GetGameState(), GameState::none);
  const float moneyBefore = Money();
  EXPECT_TRUE(Erase(WorldOf(32, 32), 2.f));
  EXPECT_EQ(Money(), moneyBefore + 5.f);
  EXPECT_FALSE(Cell()->IsDeath());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);

  RunUntilFighting();
  EXPECT_TRUE(Erase(WorldOf(29, 32), 2.f));
  EXPECT_TRUE(Cell()->IsDeath());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.3f);
}

TEST_F(CellModelTest, AMapFactorOfZeroShrinksEveryEraseToOnePixel) {
  SetMaps({MapRow(1, {{"eraseMul", 1.0}})});
  StartLevel();
  ASSERT_FLOAT_EQ(Maps().MapFactor(), 0.f);
  const int clearBefore = ClearPixels();
  EXPECT_TRUE(Erase(WorldOf(10, 32), 20.f));
  EXPECT_EQ(ClearPixels(), clearBefore + 1);
}

// Powers that do not fit an integer saturate instead of being undefined: huge ones clear every pixel the
// disc reaches (the whole image), NaN erases one pixel.
TEST_F(CellModelTest, PowersBeyondTheIntegerRangeSaturate) {
  const std::pair<float, bool> cases[] = {{std::numeric_limits<float>::infinity(), true},
                                          {3e9f, true},
                                          {std::numeric_limits<float>::quiet_NaN(), false}};
  for (auto [power, wholeImage] : cases) {
    SCOPED_TRACE(power);
    TearDown();
    SetUp();
    StartLevel();
    const int clearBefore = ClearPixels();
    EXPECT_TRUE(Erase(WorldOf(10, 32), power));
    const int all = Cell()->Width() * Cell()->Height();
    EXPECT_EQ(ClearPixels(), wholeImage ? all : clearBefore + 1);
  }
}

TEST_F(CellModelTest, WithoutARestoringBossNothingIsRecorded) {
  StartLevel();
  Erase(WorldOf(10, 32), 3.f);
  EXPECT_EQ(Cell()->RecordedMaskCount(), 0);
  EXPECT_EQ(Cell()->FreeMaskCount(), CellModel::kFreeMasks);
  const int clear = ClearPixels();
  Maps().RecoverPixel();
  EXPECT_EQ(ClearPixels(), clear);
}

TEST_F(CellModelTest, RestoresBringBackRecordedErasesNewestFirst) {
  StartLevel();
  BossSkillCtrl::Instance()->m_hasRecover = true;  // as a level with a recover row sets it
  const int clearAtStart = ClearPixels();
  const Color32 original = PixelOf(10, 32);
  Erase(WorldOf(10, 32), 2.f);
  Erase(WorldOf(13, 32), 2.f);  // overlaps the first at x = 11 and 12
  Erase(WorldOf(20, 40), 2.f);
  ASSERT_EQ(Cell()->RecordedMaskCount(), 3);
  EXPECT_EQ(Cell()->FreeMaskCount(), CellModel::kFreeMasks - 3);

  Maps().RecoverPixel();
  EXPECT_EQ(PixelOf(20, 40).a, 255);
  EXPECT_EQ(PixelOf(15, 32).a, 0);
  Maps().RecoverPixel();
  EXPECT_EQ(PixelOf(15, 32).a, 255) << "only the second erase reached x = 15";
  EXPECT_EQ(PixelOf(12, 32).a, 0) << "the first erase had already cleared it";
  Maps().RecoverPixel();
  EXPECT_EQ(PixelOf(10, 32), original);
  EXPECT_EQ(ClearPixels(), clearAtStart);
  EXPECT_EQ(Cell()->FreeMaskCount(), CellModel::kFreeMasks);
  const int clear = ClearPixels();
  Maps().RecoverPixel();
  EXPECT_EQ(ClearPixels(), clear) << "a fourth restore does nothing";
}

TEST_F(CellModelTest, ARestoreFlashesAtTheRestoredDiscScaledByItsRadius) {
  StartLevel();
  BossSkillCtrl::Instance()->m_hasRecover = true;  // as a level with a recover row sets it
  Erase(WorldOf(10, 32), 20.f);
  const engine::Vector3 where = WorldOf(10, 32);
  Maps().RecoverPixel();
  engine::SceneObject* flash = engine::SceneObject::find("fx_Boss_Recover");
  ASSERT_NE(flash, nullptr);
  EXPECT_FLOAT_EQ(flash->transform().localScale().x, 0.5f);
  EXPECT_NEAR(flash->transform().position().x, where.x - 0.005f, 0.02f);
  EXPECT_NEAR(flash->transform().position().y, where.y, 0.02f);
}

TEST_F(CellModelTest, TheCutOutHoldsTheErasedOpaquePixelsAroundTheHit) {
  StartLevel();
  std::shared_ptr<engine::Texture2D> patch;
  auto cut = [&](engine::Vector3 at, float r) {
    patch = nullptr;
    EraseMaskTexArgs args(EnumEventType::Event_Cell_EraseMask_Tex, at, r,
                          [&patch](std::shared_ptr<engine::Texture2D> t) { patch = std::move(t); });
    EventDispatcher::Instance()->TriggerEvent(args);
  };
  cut(WorldOf(10, 32), 0.f);
  ASSERT_NE(patch, nullptr);
  EXPECT_EQ(patch->width(), 1) << "a radius-0 cut-out is one pixel, not an empty texture";
  EXPECT_EQ(patch->getPixel32(0, 0), Color32(200, 40, 40, 255));

  cut(WorldOf(4, 32), 4.f);  // reaches past the disc's edge at x = 2
  ASSERT_NE(patch, nullptr);
  EXPECT_EQ(patch->width(), 8);
  EXPECT_EQ(patch->getPixel32(4, 4), Color32(200, 40, 40, 255)) << "the hit pixel sits at the centre";
  EXPECT_EQ(patch->getPixel32(0, 4), Color32(255, 255, 255, 0)) << "x = 0 was never opaque";
  EXPECT_EQ(patch->getPixel32(7, 7), Color32(255, 255, 255, 0)) << "outside the disc";
}

TEST_F(CellModelTest, TheCutOutWithoutForceNeedsAnOpaquePixel) {
  StartLevel();
  bool called = false;
  EraseMaskTexArgs args(EnumEventType::Event_Cell_EraseMask_Ufo, WorldOf(1, 32), 3.f,
                        [&called](std::shared_ptr<engine::Texture2D>) { called = true; });
  EventDispatcher::Instance()->TriggerEvent(args);
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace battletest
