/*
 * A row fills itself from a RecordReader by field name; Read builds a new row through ReadFields.
 */
#pragma once
// One attribution milestone row. Type holds an attribution kind number.
#include <string>

#include "core/RecordReader.h"

struct AdjustContentData {
  int Id = 0;
  int Type = 0;
  // Within one Type, both parameters together select the row.
  int Parameter1 = 0;
  int Parameter2 = 0;
  // A row may leave a token or the category empty.
  std::string IOSToken;
  std::string AndroidToken;
  std::string FireBaseCategory;

  static AdjustContentData Read(RecordReader& r) {
    AdjustContentData row;
    row.ReadFields(r);
    return row;
  }
  void ReadFields(RecordReader& r) {
    r.read("Id", Id);
    r.read("Type", Type);
    r.read("Parameter1", Parameter1);
    r.read("Parameter2", Parameter2);
    r.read("IOSToken", IOSToken);
    r.read("AndroidToken", AndroidToken);
    r.read("FireBaseCategory", FireBaseCategory);
  }
};
