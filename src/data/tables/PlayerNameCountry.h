#pragma once
// A drawn bot name: the name table row, the column's country and the name.
#include <string>

#include "data/tables/GameEnums.h"

struct PlayerNameCountry {
  int index = 0;
  CountryName countryName = CountryName::EnglishName;
  std::string playerName;
};
