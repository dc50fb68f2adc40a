#pragma once
// One booted game over a benchmark's own assets: a temporary folder holding the "Bench" map template, an
// empty cannon ring and whatever the benchmark writes there, the shipped tables, and the level of the
// given layers built and scaled in. The folder goes with it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "app/GameBoot.h"
#include "app/RegisterAll.h"
#include "battle/map/CellModel.h"
#include "battle/map/MapCtrl.h"
#include "data/tables/Map.h"
#include "data/tables/TableSource.h"
#include "engine/asset/Texture2D.h"
#include "engine/core/Log.h"
#include "engine/testing/EngineHarness.h"

namespace bench {

namespace fs = std::filesystem;

inline void WriteFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
}

// A square cell image, "Textures/cell/<name>", whose pixel (x, y) comes from colour(x, y, inside the disc).
inline void WriteCellImage(const fs::path& root, const std::string& name, int side,
                           const std::function<engine::Color32(int, int, bool)>& colour) {
  engine::Texture2D t(side, side);
  auto pixels = t.pixelData();
  const int half = side / 2;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const bool inside = (x - half) * (x - half) + (y - half) * (y - half) < half * half;
      pixels[static_cast<size_t>(y) * side + x] = colour(x, y, inside);
    }
  auto png = t.encodeToPNG();
  WriteFile(root / ("Textures/cell/" + name + ".png"), std::string(png.begin(), png.end()));
}

struct BenchBattle {
  fs::path root;
  std::unique_ptr<engine::testing::EngineHarness> harness;
  std::shared_ptr<Map> map = std::make_shared<Map>();

  // writeAssets fills the folder before the engine starts; the level's target is cellInfo with its core.
  BenchBattle(const std::string& folderPrefix, const std::function<void(const fs::path&)>& writeAssets,
              const std::string& cellInfo, const std::string& centerInfo) {
    engine::Log::setConsoleOutput(false);
    std::string pattern = (fs::temp_directory_path() / (folderPrefix + "-XXXXXX")).string();
    root = mkdtemp(pattern.data());
    writeAssets(root);
    WriteFile(root / "Prefabs/Maps/Bench.template.json",
              R"({"format": 1, "root": {"name": "Bench", "tag": "Map", "components": [{"type": "MapModel"}],
                 "children": [{"name": "function", "children": [{"name": "cells",
                   "components": [{"type": "SpriteRenderer"}]}]}]}})");
    WriteFile(root / "Prefabs/balldeck.template.json",
              R"({"format": 1, "root": {"name": "d", "tag": "Deck"}})");
    engine::testing::HarnessOptions options;
    options.assetsRoot = root.string();
    harness = std::make_unique<engine::testing::EngineHarness>(options);
    TableSource::Set(TableSource::Folder(fs::path(QUARNFELL_SOURCE_DIR) / "assets"));
    RegisterGameComponents();
    GameBoot::Run(harness->engine());
    map->id = 1;
    map->prefabName = "Bench";
    map->cellInfo = cellInfo;
    map->centerInfo = centerInfo;
    map->erasePrice = "5";
    map->deckMaxLv = 1;
    MapCtrl::Instance()->Init(map, "");
    harness->runFor(1.f);
  }
  ~BenchBattle() {
    harness.reset();
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  BenchBattle(const BenchBattle&) = delete;
  BenchBattle& operator=(const BenchBattle&) = delete;

  CellModel& Cell() { return *MapCtrl::Instance()->GetCellModel(0); }
};

}  // namespace bench
