#pragma once
// The shipped assets, linked into a temporary folder, with a level table of small targets that the
// autoplay wins in a few hundred frames each: every map's target a disc (64 pixels unless told) with an
// 8-pixel core, the last map a boss level with 50 diamonds. An erase pays the shipped price unless one is
// given (a few erases then buy the guide's first upgrades). The skills and the rest of each level row are the
// shipped ones.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/asset/Texture2D.h"
#include "support/RunProgram.h"

namespace testsupport {

class SmallLevels {
 public:
  explicit SmallLevels(int maps = 3, std::string erasePrice = {}, int targetSide = 64) {
    namespace fs = std::filesystem;
    using Json = nlohmann::ordered_json;
    for (const auto& entry : fs::directory_iterator(Shipped())) {
      const std::string name = entry.path().filename().string();
      if (name == "JsonData" || name == "Textures") continue;
      fs::create_directory_symlink(entry.path(), root() / name);
    }
    LinkChildren("JsonData", {"Map.json", "BTest_Map.json"});
    LinkChildren("Textures", {"cell"});
    fs::create_directories(root() / "Textures/cell");
    WritePng("Textures/cell/small64", targetSide, static_cast<float>(targetSide) * 0.47f);
    WritePng("Textures/cell/core8", 8, 8.f);
    std::ifstream in(Shipped() / "JsonData/Map.json");
    std::ostringstream text;
    text << in.rdbuf();
    const Json shipped = Json::parse(text.str());
    Json rows = Json::array();
    for (int id = 1; id <= maps; ++id) {
      Json row = shipped.at(static_cast<size_t>(id - 1));
      const bool boss = id == maps;
      row["cellInfo"] = "small64-1-1";
      row["centerInfo"] = "core8-1-FF4040";
      row["mapType"] = boss ? 2 : 1;
      row["bossSkillIds"] = boss ? "1" : "";
      row["diamondReward"] = boss ? "50" : "0";
      if (!erasePrice.empty()) row["erasePrice"] = erasePrice;
      rows.push_back(row);
    }
    std::ofstream(root() / "JsonData/Map.json") << rows.dump();
    std::ofstream(root() / "JsonData/BTest_Map.json") << rows.dump();
  }
  const std::filesystem::path& root() const { return dir_.path(); }

 private:
  static std::filesystem::path Shipped() { return std::filesystem::path(QUARNFELL_SOURCE_DIR) / "assets"; }
  void LinkChildren(const std::string& folder, std::initializer_list<std::string> except) {
    namespace fs = std::filesystem;
    fs::create_directories(root() / folder);
    for (const auto& entry : fs::directory_iterator(Shipped() / folder)) {
      const std::string name = entry.path().filename().string();
      if (std::find(except.begin(), except.end(), name) != except.end()) continue;
      fs::create_symlink(entry.path(), root() / folder / name);
    }
  }
  void WritePng(const std::string& path, int side, float radius) const {
    engine::Texture2D t(side, side);
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        const float dx = static_cast<float>(x) + 0.5f - static_cast<float>(side) / 2.f;
        const float dy = static_cast<float>(y) + 0.5f - static_cast<float>(side) / 2.f;
        t.setPixel32(x, y,
                     dx * dx + dy * dy <= radius * radius ? engine::Color32(200, 40, 40, 255)
                                                          : engine::Color32(0, 0, 0, 0));
      }
    const auto png = t.encodeToPNG();
    std::ofstream(root() / (path + ".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }

  TempDir dir_;
};

}  // namespace testsupport
