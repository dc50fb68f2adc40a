#pragma once
// The data check's look at the files the battle loads by name from the tables: each level's layer and
// core textures (readable, fitting the base, the target at most 1080 x 1080), its background and its map
// template, and the shot templates of every cannon kind and skin.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/AutoBallSkinConfig.h"
#include "data/Ball.h"
#include "data/BallSkinConfig.h"
#include "data/DataValidator.h"
#include "data/Map.h"

class BattleAssetCheck {
 public:
  static constexpr int kMaxTargetSide = 1080;
  static constexpr int kMinBackgroundWidth = 1080;
  static constexpr int kMinBackgroundHeight = 1920;

  BattleAssetCheck(std::filesystem::path root, std::vector<DataIssue>& issues)
      : root_(std::move(root)), issues_(issues) {}

  // Rows of "JsonData/Map" (either group) or "JsonData/ActivityMap".
  template <class M>
  void CheckLevels(const std::string& table, const std::vector<std::shared_ptr<M>>& rows) {
    for (size_t i = 0; i < rows.size(); ++i) CheckLevel(table, static_cast<int>(i), *rows[i]);
  }
  void CheckShotTemplates(const std::string& ballTable, const std::vector<std::shared_ptr<Ball>>& balls,
                          const std::vector<std::shared_ptr<BallSkinConfig>>& ballSkins,
                          const std::vector<std::shared_ptr<AutoBallSkinConfig>>& autoSkins);

 private:
  struct ImageInfo {
    bool exists = false;
    bool readable = false;
    int width = 0;
    int height = 0;
  };
  void CheckLevel(const std::string& table, int row, const Map& map);
  // Base size of the layer list, or nothing when it could not be read.
  void CheckLayers(const std::string& table, int row, const Map& map, int& baseWidth, int& baseHeight);
  ImageInfo Image(const std::string& assetPath) const;
  bool CheckTemplate(const std::string& table, int row, const char* field, const std::string& assetPath);
  void Issue(const std::string& table, int row, std::string field, std::string message);

  std::filesystem::path root_;
  std::vector<DataIssue>& issues_;
};
