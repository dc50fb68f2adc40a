#pragma once
// Bot names in thirteen name styles; the column of a style matches its CountryName number.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/tables/ConfigManager.h"
#include "data/tables/GameEnums.h"
#include "data/tables/PlayerNameCountry.h"
#include "data/tables/RandomNameInfo.h"

class RandomNameInfoMgr : public TableManager<RandomNameInfoMgr> {
 public:
  std::unordered_map<int, std::shared_ptr<RandomNameInfo>> nameDic;
  std::vector<std::shared_ptr<RandomNameInfo>> allNames;

  // Without isSameName the table needs at least `count` rows, or the draws never end.
  std::vector<PlayerNameCountry> GetRandomNames(int count, bool isSameName) const;
  // The table needs a name outside exitNames, or the draws never end.
  PlayerNameCountry GetRandomNameExit(const std::vector<std::string>& exitNames = {}) const;
  // Countries outside 1..12 read the English column.
  std::string GetRandomName(int index, CountryName country) const;

 protected:
  void ReadFile() override;
};
