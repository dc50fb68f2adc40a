// The map build: the composed target against a plain single-threaded composition, levels that cannot be
// built, the scale-in on real time and the start, the halos, the hit shake and objects taken into the map.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "BattleFixture.h"
#include "battle/boss/BossSkillNotices.h"
#include "battle/map/MapModel.h"
#include "core/Utils.h"
#include "data/tables/Tags.h"
#include "engine/asset/Assets.h"

namespace battletest {
namespace {

using engine::Color;
using engine::Color32;
using engine::Texture2D;

// Resampling written out as the algorithm reads: four neighbours, three lerps, the tint, one pixel at a
// time; neighbours past the last row or column read that row or column.
std::shared_ptr<Texture2D> PlainBilinear(const Texture2D& src, int w2, int h2, Color tint) {
  auto out = std::make_shared<Texture2D>(w2, h2);
  const int w = src.width();
  const int h = src.height();
  // This equals (w - 1) / w2: 30 pixels to 15 step by 29 / 15 = 1.933, and even 41 to 41 steps by
  // 40 / 41, so a scale of 1 still blends neighbours. Keep it as the reciprocal of a quotient: the
  // shorter form can round differently, and the test compares pixels for equality.
  const float ratioX = 1.0f / (static_cast<float>(w2) / static_cast<float>(w - 1));
  const float ratioY = 1.0f / (static_cast<float>(h2) / static_cast<float>(h - 1));
  auto at = [&](int x, int y) { return Color(src.getPixel32(std::min(x, w - 1), std::min(y, h - 1))); };
  auto lerp = [](Color a, Color b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
  };
  for (int y = 0; y < h2; ++y) {
    const float yLerp = static_cast<float>(y) * ratioY;
    const int yFloor = std::min(static_cast<int>(std::floor(yLerp)), h - 1);
    for (int x = 0; x < w2; ++x) {
      const float xLerp = static_cast<float>(x) * ratioX;
      const int xFloor = std::min(static_cast<int>(std::floor(xLerp)), w - 1);
      const float t = xLerp - std::floor(xLerp);
      const Color top = lerp(at(xFloor, yFloor), at(xFloor + 1, yFloor), t);
      const Color bottom = lerp(at(xFloor, yFloor + 1), at(xFloor + 1, yFloor + 1), t);
      const Color c = lerp(top, bottom, yLerp - std::floor(yLerp));
      // The tint multiplies alpha too. The colour stays in floats through all three lerps and the
      // tint and becomes bytes only here; rounding any earlier could shift a channel by one.
      out->setPixel(x, y, Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a));
    }
  }
  return out;
}

// Pastes `small` centre on centre; its pixels with alpha replace those below.
void PlainPaste(Texture2D& big, const Texture2D& small) {
  // Both halves are integer divisions, so odd sizes round down: 15 pixels on 41 start at 20 - 7 =
  // 13 and end at 27. There is no clipping, so `small` has to fit inside `big`.
  const int x0 = big.width() / 2 - small.width() / 2;
  const int y0 = big.height() / 2 - small.height() / 2;
  for (int j = 0; j < small.height(); ++j)
    for (int i = 0; i < small.width(); ++i)
      if (small.getPixel32(i, j).a != 0) big.setPixel32(x0 + i, y0 + j, small.getPixel32(i, j));
}

class MapModelTest : public BattleFixture {};

TEST_F(MapModelTest, TheTargetMatchesAPlainCompositionPixelByPixel) {
  // Colours that change from pixel to pixel, so that every weight of the resampling shows.
  auto pattern = [](int size, int seed) {
    return Image(size, size, [=](int x, int y) {
      // A disc one pixel short of half the size: for 41 the radius is 19 around (20, 20). All
      // beyond it has alpha 0, so the paste rule for clear pixels is exercised too.
      const bool inside =
          (x - size / 2) * (x - size / 2) + (y - size / 2) * (y - size / 2) < (size / 2 - 1) * (size / 2 - 1);
      // The casts wrap at 256, as at x = 38 with seed 3: 269 becomes 13. Alpha stays within 128
      // and 255, so no pixel inside the disc is clear.
      return inside ? Color32(static_cast<uint8_t>(x * 7 + seed), static_cast<uint8_t>(y * 11),
                              static_cast<uint8_t>(x * y + seed), static_cast<uint8_t>(128 + (x + y) % 128))
                    : Color32(0, 0, 0, 0);
    });
  };
  WritePng("Textures/cell/mixbase", pattern(41, 3));
  WritePng("Textures/cell/mixring", pattern(30, 90));
  WritePng("Textures/cell/mixdots", pattern(20, 170));
  WritePng("Textures/cell/mixcore", pattern(10, 40));
  // Each item is texture, scale and tint. The scales turn 30, 20 and 10 pixels into the 15, 30 and
  // 8 used below, and a tint of 1 leaves the colours as they are.
  SetMaps({MapRow(1, {{"cellInfo", "mixbase-1-1;mixring-0.5-FF000080;mixdots-1.5-80FFFF"},
                      {"centerInfo", "mixcore-0.8-1"}})});
  StartLevel();

  auto load = [](const char* name) {
    // Loaded through the engine, so both compositions start from the same decoded pixels.
    return engine::Assets::load<Texture2D>(std::string("Textures/cell/") + name);
  };
  // The base, then the layers in the row's order, the core last. The 30 pixel dots cover the 15
  // pixel ring, so pasting these two the other way round would show.
  auto expected = PlainBilinear(*load("mixbase"), 41, 41, Color::white());
  PlainPaste(*expected, *PlainBilinear(*load("mixring"), 15, 15, Utils::HexToColor("FF000080")));
  PlainPaste(*expected, *PlainBilinear(*load("mixdots"), 30, 30, Utils::HexToColor("80FFFF")));
  PlainPaste(*expected, *PlainBilinear(*load("mixcore"), 8, 8, Color::white()));

  const Texture2D& target = *Cell()->Texture();
  // The target keeps the base's size. This has to hold before the loop reads 41 by 41 pixels of
  // it.
  ASSERT_EQ(target.width(), 41);
  ASSERT_EQ(target.height(), 41);
  int differences = 0;
  for (int y = 0; y < 41; ++y)
    for (int x = 0; x < 41; ++x)
      if (target.getPixel32(x, y) != expected->getPixel32(x, y)) {
        // Only the first five differences are listed, since one wrong weight can change nearly
        // every pixel; the count after the loop covers them all.
        if (++differences <= 5) ADD_FAILURE() << "pixel (" << x << ", " << y << ") differs";
      }
  EXPECT_EQ(differences, 0);
}

// A bad row stops its level with one line naming the row; nothing else is harmed.
TEST_F(MapModelTest, ALevelThatCannotBeBuiltStopsWithOneLineNamingItsRow) {
  struct Case {
    Json fields;
    const char* reason;
  };
  const Case cases[] = {
      {{{"cellInfo", "nothere-1-1"}}, "texture \"Textures/cell/nothere\" is missing"},
      {{{"cellInfo", "base64-1"}}, "needs a texture, a scale and a tint"},
      {{{"cellInfo", "base64-x-1"}}, "scale \"x\" is not a number"},
      {{{"cellInfo", "base64-1-GG00GG"}}, "tint \"GG00GG\""},
      {{{"cellInfo", ""}}, "the layer list is empty"},
      {{{"centerInfo", "big96-1-1"}}, "the core (96 x 96) is larger than the base (64 x 64)"},
      {{{"centerInfo", "core8-1-1;core8-1-1"}}, "must be one item"},
      {{{"prefabName", "NoSuchMap"}}, "template \"Prefabs/Maps/NoSuchMap\" is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    TearDown();
    SetUp();
    // Row 1 stays good and only row 2 carries the bad field, so an error has to name the right
    // row, not just the first.
    SetMaps({MapRow(1), MapRow(2, c.fields)});
    Boot();
    harness->steps(3);  // the store's answer to the start-up, whose restored purchases are saved
    const std::filesystem::path save = std::filesystem::path(harness->dataPath()) / PlayerMgr::kFileName;
    // Read only after the steps above, or the write for the store's answer would be taken for one
    // made by the failed level.
    const auto savedAt = std::filesystem::last_write_time(save);
    Game().Init(2);
    // Far longer than the scale-in of about half a second, so a start that was merely delayed
    // would be seen.
    harness->runFor(2.f);
    int errors = 0;
    for (const auto& e : engine::Log::recorded()) {
      if (e.level != engine::LogLevel::Error) continue;
      ++errors;
      // Every error line must hold both the row and the reason, and the count below allows just
      // one such line.
      EXPECT_NE(e.text.find("map row 2"), std::string::npos) << e.text;
      EXPECT_NE(e.text.find(c.reason), std::string::npos) << e.text;
    }
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(Game().GetGameState(), GameState::none);
    EXPECT_EQ(std::count(calls.trace.begin(), calls.trace.end(), "start"), 0);
    EXPECT_EQ(engine::SceneObject::findWithTag(Tags::map), nullptr) << "no half-built map stays";
    EXPECT_EQ(std::filesystem::last_write_time(save), savedAt) << "the save is not touched";
  }
}

TEST_F(MapModelTest, TheMapScalesInOnRealTimeThenStartsOnce) {
  Boot();
  // Put in place before Init, because the build is what calls it. It only records the call, which
  // gives the order checked at the end.
  BossSkillNotices::Instance()->levelSkillsInit = [this] { calls.trace.push_back("boss skills"); };
  // Game time stands still, so a scale-in driven by it would stay at 0.1 for ever.
  engine::Time::setTimeScale(0.f);
  Game().Init(1);
  engine::SceneObject* map = engine::SceneObject::findWithTag(Tags::map);
  ASSERT_NE(map, nullptr);
  // The small scale is set within Init, before any frame, so the map is not seen at full size
  // first.
  EXPECT_FLOAT_EQ(map->transform().localScale().x, 0.1f);
  harness->runFor(0.25f);
  EXPECT_GT(map->transform().localScale().x, 0.5f);
  EXPECT_LT(map->transform().localScale().x, 1.f);
  // Half grown, the map must not have started the level yet.
  EXPECT_EQ(std::count(calls.trace.begin(), calls.trace.end(), "start"), 0);
  // At 0.55 s in all the scale-in is over; the further second below would catch a second start.
  harness->runFor(0.3f);
  EXPECT_FLOAT_EQ(map->transform().localScale().x, 1.f);
  harness->runFor(1.f);
  const std::vector<std::string> expected = {"skills", "boss skills", "start"};
  EXPECT_EQ(calls.trace, expected) << "the boss skills, then the start, once";
  EXPECT_EQ(Game().GetGameState(), GameState::start);
}

TEST_F(MapModelTest, HalosTakeTheLevelTintUnlessWhiteAndTurnAtTheirOwnSpeeds) {
  // The level's own tint is (16, 32, 48), which FFFFFF falls back to. Another colour is used as it
  // is: FF, 60 and 40 are 255, 96 and 64.
  const std::pair<const char*, Color32> cases[] = {{"", Color32(16, 32, 48, 255)},
                                                   {"FFFFFF", Color32(16, 32, 48, 255)},
                                                   {"FF6040", Color32(255, 96, 64, 255)}};
  for (auto [hex, expected] : cases) {
    SCOPED_TRACE(hex);
    TearDown();
    SetUp();
    SetMaps({MapRow(1, {{"haloColorHex", hex}})});
    StartLevel();
    engine::SceneObject* map = engine::SceneObject::findWithTag(Tags::map);
    auto* halo = map->transform().find("bg/halo1")->sceneObject().getComponent<engine::SpriteRenderer>();
    EXPECT_EQ(Color32(halo->color), expected);
  }
  // Turning is measured from here on the level of the last case. The fastest parts turn 6 degrees
  // a second, so the tolerance of 1 degree allows about 0.17 s of delay.
  const float started = engine::Time::time();
  harness->runFor(45.f);
  const float t = engine::Time::time() - started;
  engine::SceneObject* map = engine::SceneObject::findWithTag(Tags::map);
  auto angle = [&](const char* path) { return map->transform().find(path)->localEulerAngles().z; };
  // Clockwise turning lowers z from 360. After 45 s the period of 180 s has turned 90 degrees and
  // reads 270, 120 s reads 225 and 60 s reads 90. The outer fmod makes a full 360 read as 0.
  auto turned = [t](float period) { return std::fmod(360.f - std::fmod(t, period) / period * 360.f, 360.f); };
  EXPECT_NEAR(angle("bg/halo0"), turned(180.f), 1.f);
  EXPECT_NEAR(angle("bg/halo1"), turned(120.f), 1.f);
  EXPECT_NEAR(angle("bg/halo2"), turned(60.f), 1.f);
  EXPECT_NEAR(angle("function/cells"), turned(60.f), 1.f);
}

TEST_F(MapModelTest, OverlappingShakesStartFromWhereTheMapIsAndEndAtRest) {
  StartLevel();
  engine::SceneObject* map = engine::SceneObject::findWithTag(Tags::map);
  const engine::Vector3 rest = map->transform().position();
  auto hit = [] {
    // The vector points to -x and the map is pushed the other way, to +x.
    EventArgsOne<engine::Vector3> args(EnumEventType::Event_Map_Attack, engine::Vector3(-1.f, 0.f, 0.f));
    EventDispatcher::Instance()->TriggerEvent(args);
  };
  hit();
  // Short steps stop the first shake in the middle, so the second one begins from a displaced map.
  for (int i = 0; i < 5; ++i) harness->step(0.01f);
  const float displaced = map->transform().position().x;
  EXPECT_GT(displaced, 0.05f);
  hit();
  for (int i = 0; i < 8; ++i) harness->step(0.01f);
  EXPECT_GT(map->transform().position().x, 0.12f) << "the second shake moved on from the displaced place";
  for (int i = 0; i < 30; ++i) harness->step(0.01f);
  // Rest is the place before the first hit. Had the second shake taken its own starting place for
  // rest, the map would stay displaced.
  EXPECT_TRUE(map->transform().position() == rest);
}

TEST_F(MapModelTest, AnObjectTakenIntoTheMapKeepsItsPlaceAndTurnsWithIt) {
  StartLevel();
  engine::SceneObject* stone = engine::SceneObject::create("stone");
  stone->transform().setPosition(engine::Vector3(1.f, 2.f, 0.f));
  EventArgsOne<engine::Transform*> in(EnumEventType::Event_Map_In, &stone->transform());
  EventDispatcher::Instance()->TriggerEvent(in);
  // The new parent is the layer that holds the cell, which turns, and not the map's root, which
  // does not turn with it.
  ASSERT_EQ(stone->transform().parent(), &Cell()->transform().parent()->sceneObject().transform());
  // The world position survives the change of parent.
  EXPECT_TRUE(stone->transform().position() == engine::Vector3(1.f, 2.f, 0.f));
  // At 60 s a turn, 15 s is 90 degrees: clockwise about the origin, (1, 2) goes to (2, -1).
  harness->runFor(15.f);  // a quarter turn of the cell layer, clockwise
  EXPECT_NEAR(stone->transform().position().x, 2.f, 0.05f);
  EXPECT_NEAR(stone->transform().position().y, -1.f, 0.05f);
}

}  // namespace
}  // namespace battletest
