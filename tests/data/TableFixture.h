#pragma once
// Table texts for manager tests: the shipped assets, with chosen tables replaced by small row lists. Rows
// are built from the shipped table's first row with the fields a case cares about overridden.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/LogUtility.h"
#include "data/tables/Files.h"
#include "data/tables/TableRandom.h"
#include "data/tables/TableSource.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"

namespace tablefixture {

using Json = nlohmann::ordered_json;

inline std::filesystem::path ShippedAssets() {
  return std::filesystem::path(QUARNFELL_SOURCE_DIR) / "assets";
}

inline Json ShippedTable(const std::string& path) {
  std::ifstream in(ShippedAssets() / (path + ".json"), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return Json::parse(text.str());
}

class TablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::StaticReset::runAll();
    engine::Log::resetForTests();
    engine::Log::setConsoleOutput(false);
    Foundation::LogUtility::ResetForTests();
    texts_.clear();
    TableSource::Set([this](const std::string& path) -> std::optional<std::string> {
      if (auto it = texts_.find(path); it != texts_.end()) return it->second;
      return TableSource::Folder(ShippedAssets())(path);
    });
  }
  void TearDown() override { engine::StaticReset::runAll(); }

  // Rows from the shipped first row of `path` with each case's fields replaced.
  static Json Rows(const std::string& path, const std::vector<Json>& overrides) {
    const Json base = ShippedTable(path).at(0);
    Json rows = Json::array();
    for (const Json& fields : overrides) {
      Json row = base;
      for (const auto& [key, value] : fields.items()) row[key] = value;
      rows.push_back(row);
    }
    return rows;
  }
  void Replace(const std::string& path, const std::vector<Json>& overrides) {
    texts_[path] = Rows(path, overrides).dump();
  }
  void ReplaceText(const std::string& path, std::string text) { texts_[path] = std::move(text); }
  void Remove(const std::string& path) { texts_[path] = std::nullopt; }

  // A fresh instance of the manager, filled from the current texts.
  template <class Manager>
  Manager* Load() {
    Manager::Release();
    Manager* manager = Manager::Instance();
    manager->Init();
    return manager;
  }

  // The game's levelled logger and the guarded reads both write errors.
  static bool Logged(const std::string& text) { return engine::Log::contains(text, engine::LogLevel::Error); }

  static const Files& files() { return Files::Get(); }

 private:
  std::map<std::string, std::optional<std::string>> texts_;
};

}  // namespace tablefixture
