#pragma once
// A booted game on a small battle asset set: test textures, a map template, effect templates with their
// animations, and the shipped tables with the level table replaced by rows made for the case. The
// battle's outside steps are scripted and recorded.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameBoot.h"
#include "app/RegisterAll.h"
#include "battle/flow/BattleServices.h"
#include "battle/flow/GameCtrl.h"
#include "battle/map/CellEvents.h"
#include "battle/map/CellModel.h"
#include "battle/map/MapCtrl.h"
#include "core/EventDispatcher.h"
#include "core/LogUtility.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/ConfigTables.h"
#include "data/tables/FixScreen.h"
#include "data/tables/TableSource.h"
#include "device/GamePlayerDouble.h"
#include "engine/asset/Texture2D.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/testing/EngineHarness.h"
#include "engine/time/Time.h"

namespace battletest {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

inline fs::path ShippedAssets() {
  return fs::path(QUARNFELL_SOURCE_DIR) / "assets";
}

// An image whose pixels come from fn(x, y), row 0 at the bottom.
inline std::shared_ptr<engine::Texture2D> Image(int w, int h,
                                                const std::function<engine::Color32(int, int)>& fn) {
  auto t = std::make_shared<engine::Texture2D>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t->setPixel32(x, y, fn(x, y));
  return t;
}

// Opaque inside the circle of that radius around the image centre, clear outside.
inline std::shared_ptr<engine::Texture2D> Disc(int size, float radius, engine::Color32 inside) {
  return Image(size, size, [=](int x, int y) {
    const float dx = static_cast<float>(x) + 0.5f - static_cast<float>(size) / 2.f;
    const float dy = static_cast<float>(y) + 0.5f - static_cast<float>(size) / 2.f;
    return dx * dx + dy * dy <= radius * radius ? inside : engine::Color32(0, 0, 0, 0);
  });
}

// Level rows: the shipped first row with the case's fields; erasing costs 5, the power factor is 1.
inline Json MapRow(int id, Json fields = Json::object()) {
  std::ifstream in(ShippedAssets() / "JsonData/Map.json", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  Json row = Json::parse(text.str()).at(0);
  row["id"] = id;
  row["prefabName"] = "TestMap";
  row["cellInfo"] = "base64-1-1";
  row["centerInfo"] = "core8-1-1";
  row["haloColorHex"] = "";
  row["mapType"] = 1;
  row["erasePrice"] = "5";
  row["skillType"] = id == 1 ? row["skillType"] : Json(0);
  row["eraseMul"] = 0.0;
  row["deckMaxLv"] = 1;
  row["addlvMul"] = 0.0;
  row["addMax"] = 0.0;
  row["cutlvMul"] = 0.0;
  row["cutMax"] = 0.0;
  row["diamondReward"] = "0";
  row["bossSkillIds"] = "";
  row["skinBg"] = "bg_test";
  row["airPieceCount"] = 0;
  for (const auto& [key, value] : fields.items()) row[key] = value;
  return row;
}

// What the battle asked of the screens and neighbours, in order.
struct Calls {
  std::vector<std::string> trace;
  std::function<void()> levelEndContinuation;
  std::shared_ptr<GameOverData> result;
};

class BattleFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::resetForTests();
    engine::Log::setConsoleOutput(false);
    WriteAssets();
    engine::testing::HarnessOptions options;
    options.assetsRoot = root_.string();
    harness = std::make_unique<engine::testing::EngineHarness>(options);
    Foundation::LogUtility::ResetForTests();
    RegisterGameComponents();
    SetMaps(DefaultMaps());
    engine::Log::clearRecorded();
  }
  void TearDown() override {
    harness.reset();
    device::setGamePlayer(nullptr);
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  // Three general levels and a boss level last.
  static std::vector<Json> DefaultMaps() {
    return {
        MapRow(1), MapRow(2), MapRow(3, {{"airPieceCount", 2}}),
        MapRow(4, {{"mapType", 2}, {"bossSkillIds", "1"}, {"diamondReward", "50"}, {"airPieceCount", 3}})};
  }

  // Replaces the level table (both groups) before the boot reads it.
  void SetMaps(std::vector<Json> rows) {
    Json table = Json::array();
    for (auto& r : rows) table.push_back(std::move(r));
    const std::string text = table.dump();
    TableSource::Set([text](const std::string& path) -> std::optional<std::string> {
      if (path == "JsonData/Map" || path == "JsonData/BTest_Map") return text;
      return TableSource::Folder(ShippedAssets())(path);
    });
  }

  // The game's start-up on these tables, with the battle's outside steps recorded.
  void Boot() {
    device::setGamePlayer(java);
    GameBoot::Run(harness->engine());
    BattleServices& s = *BattleServices::Instance();
    s.openLevelEndWindow = [this](std::function<void()> next) {
      calls.trace.push_back("levelEnd");
      calls.levelEndContinuation = std::move(next);
    };
    s.openGameResultWindow = [this](std::shared_ptr<GameOverData> data) {
      calls.trace.push_back("result " + std::to_string(data->lv));
      calls.result = data;
    };
    s.openLoadingWindow = [this] { calls.trace.push_back("loading"); };
    s.openGoodReputationWindow = [this] { calls.trace.push_back("rating"); };
    s.openRemoveAdsPopup = [this] { calls.trace.push_back("removeAds"); };
    s.initSkills = [this] { calls.trace.push_back("skills"); };
    EventDispatcher::Instance()->AddListener(
        EnumEventType::Event_Game_Start,
        Listener::lambda([this](BaseEventArgs&) { calls.trace.push_back("start"); }));
    engine::Log::clearRecorded();
  }

  PlayerMgr& Players() { return *PlayerMgr::Instance(); }
  GameCtrl& Game() { return *GameCtrl::Instance(); }
  MapCtrl& Maps() { return *MapCtrl::Instance(); }
  CellModel* Cell() { return MapCtrl::Instance()->GetCellModel(0); }

  // Boots, builds the level and plays until the fight has started.
  void StartLevel(int lv = 1) {
    Boot();
    Game().Init(lv);
    RunUntilFighting();
  }
  void RunUntilFighting() {
    ASSERT_TRUE(harness->runUntil([this] { return Game().GetGameState() == GameState::start; }, 2.f));
  }

  // A world point that the cell reads as pixel (x, y) while it is turned as it is now. The cell cuts its
  // local coordinates toward zero, so on the lower and left halves a pixel's point lies half a pixel
  // towards the middle of its neighbour.
  engine::Vector3 WorldOf(int x, int y) {
    CellModel* cell = Cell();
    const float u = Orvane::FixScreen::unit;
    auto local = [](int p, int half) { return static_cast<float>(p - half) + (p >= half ? 0.5f : -0.5f); };
    return cell->transform().transformPoint(
        engine::Vector3(local(x, cell->Width() / 2) * u, local(y, cell->Height() / 2) * u, 0.f));
  }

  // A shot's erase request; true when its callback ran.
  bool Erase(engine::Vector3 at, float power) {
    bool called = false;
    EraseMaskArgs args(EnumEventType::Event_Cell_EraseMask, at, power, [&called] { called = true; });
    EventDispatcher::Instance()->TriggerEvent(args);
    return called;
  }
  bool ForcedErase(engine::Vector3 at, float power) {
    bool called = false;
    ForcedEraseMaskArgs args(
        EnumEventType::Event_Cell_EraseMask, at, power, [&called] { called = true; }, true);
    EventDispatcher::Instance()->TriggerEvent(args);
    return called;
  }

  int ClearPixels() {
    int n = 0;
    for (const auto& c : Cell()->Texture()->pixelData()) n += c.a == 0;
    return n;
  }
  // Small balances keep no exponent.
  float Money() { return Players().player().money.x; }

  void WriteFile(const std::string& relative, std::string_view contents) const {
    fs::path file = root_ / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(contents.data(), static_cast<std::streamsize>(contents.size()));
  }
  void WritePng(const std::string& path, const std::shared_ptr<engine::Texture2D>& t) const {
    auto png = t->encodeToPNG();
    WriteFile(path + ".png", std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
  }

  // The analytics events sent, "TAEventPropertie(level,{...})", in order.
  std::vector<std::string> Analytics(std::string_view name) const {
    std::vector<std::string> out;
    for (const auto& call : java->callsTo("TAEventPropertie"))
      if (!call.args.empty() && call.args[0] == name) out.push_back(call.text());
    return out;
  }

  std::unique_ptr<engine::testing::EngineHarness> harness;
  std::shared_ptr<device::GamePlayerDouble> java = std::make_shared<device::GamePlayerDouble>();
  Calls calls;

 private:
  void WriteAssets() {
    std::string pattern = (fs::temp_directory_path() / "quarnfell-battle-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    const engine::Color32 red(200, 40, 40, 255);
    WritePng("Textures/cell/base64", Disc(64, 30.f, red));
    WritePng("Textures/cell/core8", Image(8, 8, [](int, int) { return engine::Color32(255, 255, 0, 255); }));
    WritePng("Textures/cell/big96", Disc(96, 48.f, red));
    WritePng("Textures/Skin_Bg/bg_test", Image(4, 4, [](int, int) { return engine::Color32(9, 9, 9, 255); }));
    WriteFile("Prefabs/Maps/TestMap.template.json", R"({"format": 1, "root": {"name": "TestMap", "tag": "Map",
      "components": [{"type": "MapModel"}],
      "children": [
        {"name": "bg", "children": [
          {"name": "halo0", "components": [{"type": "SpriteRenderer", "fields": {"color": "#102030FF"}}]},
          {"name": "halo1", "components": [{"type": "SpriteRenderer", "fields": {"color": "#102030FF"}}]},
          {"name": "halo2", "components": [{"type": "SpriteRenderer", "fields": {"color": "#102030FF"}}]}]},
        {"name": "function", "children": [{"name": "cells", "components": [{"type": "SpriteRenderer"}]}]},
        {"name": "skills"}]}})");
    // The desktop store's price list: the start-up's purchase controller asks it for every product.
    fs::create_directories(root_ / "device");
    fs::copy_file(ShippedAssets() / "device/store.json", root_ / "device/store.json");
    WriteFile("Audio/bg_general_music.clip.json", R"({"length": 30})");
    WriteFile("Audio/bg_boss_music.clip.json", R"({"length": 30})");
    WritePng("Textures/cell/clear64", Image(64, 64, [](int, int) { return engine::Color32(0, 0, 0, 0); }));
    WritePng("Textures/cell/clear8", Image(8, 8, [](int, int) { return engine::Color32(0, 0, 0, 0); }));
    WriteFile("Prefabs/balldeck.template.json",
              R"({"format": 1, "root": {"name": "balldeck", "tag": "Deck"}})");
    WriteFile("Spine/hit.skel.json",
              R"({"animations": {"hit": {"duration": 0.5}, "start": {"duration": 1.0}}})");
    for (const char* fx : {"fx_starBoom_spine_1", "fx_starBoom_spine_2"})
      WriteFile(std::string("Prefabs/Effect/") + fx + ".template.json",
                std::string(R"({"format": 1, "root": {"name": ")") + fx + R"(", "components": [
                  {"type": "SkeletonPlayer", "fields": {"data": "Spine/hit"}}, {"type": "FxStartBoomModel"}]}})");
    WriteFile("Prefabs/Effect/fx_Boss_Recover.template.json",
              R"({"format": 1, "root": {"name": "fx_Boss_Recover",
      "components": [{"type": "SkeletonPlayer", "fields": {"data": "Spine/hit"}}, {"type": "BossRecoverFxModel"}]}})");
    WriteFile("Prefabs/Effect/fx_generalboom.template.json",
              R"({"format": 1, "root": {"name": "fx_generalboom",
      "components": [{"type": "SkeletonPlayer", "fields": {"data": "Spine/hit"}}, {"type": "BoomFxModel"}]}})");
  }

  fs::path root_;
};

}  // namespace battletest
