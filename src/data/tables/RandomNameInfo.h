/*
 * Holds one row of bot names, one string per country column, filled by key from the record reader.
 * RandomNameInfoMgr picks a column by number through its own pointer table.
 */
#pragma once
// One bot name set; the columns follow the CountryName numbers.
#include <string>

#include "core/RecordReader.h"

struct RandomNameInfo {
  int Id = 0;
  std::string EnglishName;
  std::string ChineseSimplifiedName;
  std::string ChineseTraditionalName;
  std::string RussianName;
  std::string CanadaName;
  std::string BrazilName;
  std::string GermanName;
  std::string NewZealandName;
  std::string JapaneseName;
  std::string FrenchName;
  std::string AustralianName;
  std::string IrelandName;
  std::string KoreanName;

  static RandomNameInfo Read(RecordReader& r) {
    RandomNameInfo row;
    row.ReadFields(r);
    return row;
  }
  // The keys tie each column to its field, so the order of the reads carries no meaning for the
  // country numbers. A new country needs a field, a read here and an entry in
  // RandomNameInfoMgr::GetRandomName, along with its range of column numbers.
  void ReadFields(RecordReader& r) {
    r.read("Id", Id);
    r.read("EnglishName", EnglishName);
    r.read("ChineseSimplifiedName", ChineseSimplifiedName);
    r.read("ChineseTraditionalName", ChineseTraditionalName);
    r.read("RussianName", RussianName);
    r.read("CanadaName", CanadaName);
    r.read("BrazilName", BrazilName);
    r.read("GermanName", GermanName);
    r.read("NewZealandName", NewZealandName);
    r.read("JapaneseName", JapaneseName);
    r.read("FrenchName", FrenchName);
    r.read("AustralianName", AustralianName);
    r.read("IrelandName", IrelandName);
    r.read("KoreanName", KoreanName);
  }
};
