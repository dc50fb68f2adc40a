/*
 * Holds one row of the language table and fills it from a record reader: Read makes a new row and
 * leaves the work to ReadFields.
 */
#pragma once
// One text of the language table, one column per language.
#include <string>

#include "core/RecordReader.h"

struct LanguageData {
  int Id = 0;
  std::string Chinese;
  std::string ChineseSimplified;
  std::string ChineseTraditional;
  std::string English;
  std::string Japanese;
  std::string Korean;
  std::string German;
  std::string French;
  std::string Portuguese;
  std::string Indonesian;

  static LanguageData Read(RecordReader& r) {
    LanguageData row;
    row.ReadFields(r);
    return row;
  }
  // Each string is the key looked up in the record, so it must match the table's spelling. A
  // further language also needs a case in LanguageCtrl::Column and an entry in LanguageColumns of
  // the text rules.
  void ReadFields(RecordReader& r) {
    r.read("Id", Id);
    r.read("Chinese", Chinese);
    r.read("ChineseSimplified", ChineseSimplified);
    r.read("ChineseTraditional", ChineseTraditional);
    r.read("English", English);
    r.read("Japanese", Japanese);
    r.read("Korean", Korean);
    r.read("German", German);
    r.read("French", French);
    r.read("Portuguese", Portuguese);
    r.read("Indonesian", Indonesian);
  }
};
