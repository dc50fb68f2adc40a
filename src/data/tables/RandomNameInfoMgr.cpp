/*
 * Draws random bot names from a table of rows and country columns. ReadFile loads the rows and
 * requires at least one. GetRandomNames draws a row and a country, then GetRandomName turns the
 * pair into text; GetRandomNameExit repeats single draws until the name is not in the caller's
 * list.
 */
#include "data/tables/RandomNameInfoMgr.h"

#include <algorithm>

#include "data/tables/Files.h"
#include "data/tables/TableRandom.h"

void RandomNameInfoMgr::ReadFile() {
  const std::string& path = Files::Get().randomNameInfo;
  allNames = ReadRows<RandomNameInfo>(path);
  // Every draw picks a row.
  RequireRows(path, allNames, 1);
  for (const auto& row : allNames) nameDic.try_emplace(row->Id, row);
}

// With isSameName false each result takes a row of its own, so count must not exceed the number of
// rows. Rows are compared by index, not by text, so two rows holding equal names can both be
// drawn.
std::vector<PlayerNameCountry> RandomNameInfoMgr::GetRandomNames(int count, bool isSameName) const {
  std::vector<PlayerNameCountry> names;
  const int rows = static_cast<int>(allNames.size());
  auto rowTaken = [&](int index) {
    return std::any_of(names.begin(), names.end(), [index](const auto& n) { return n.index == index; });
  };
  for (int i = 0; i < count; ++i) {
    int index = TableRandom::Range(0, rows);
    while (!isSameName && rowTaken(index)) index = TableRandom::Range(0, rows);
    auto country = static_cast<CountryName>(TableRandom::Range(0, 13));
    names.push_back({index, country, GetRandomName(index, country)});
  }
  return names;
}

// Returns only once a draw falls outside exitNames, so the table must hold a name that is not in
// that list.
PlayerNameCountry RandomNameInfoMgr::GetRandomNameExit(const std::vector<std::string>& exitNames) const {
  for (;;) {
    PlayerNameCountry drawn = GetRandomNames(1, false).front();
    if (std::find(exitNames.begin(), exitNames.end(), drawn.playerName) == exitNames.end()) return drawn;
  }
}

// index is a position in allNames, not the row's Id; one out of range gives an empty string.
std::string RandomNameInfoMgr::GetRandomName(int index, CountryName country) const {
  if (index < 0 || index >= static_cast<int>(allNames.size())) return {};
  const RandomNameInfo& row = *allNames[index];
  // The order here is the mapping from CountryName numbers to columns, so it must change together
  // with that enum.
  const std::string* columns[] = {&row.EnglishName,
                                  &row.ChineseSimplifiedName,
                                  &row.ChineseTraditionalName,
                                  &row.RussianName,
                                  &row.CanadaName,
                                  &row.BrazilName,
                                  &row.GermanName,
                                  &row.NewZealandName,
                                  &row.JapaneseName,
                                  &row.FrenchName,
                                  &row.AustralianName,
                                  &row.IrelandName,
                                  &row.KoreanName};
  const int column = static_cast<int>(country);
  // Numbers outside 1 to 12 fall back to EnglishName at 0: 12 reads KoreanName, 13 reads
  // EnglishName.
  return *columns[column >= 1 && column <= 12 ? column : 0];
}
