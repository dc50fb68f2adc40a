/*
 * Carries one threshold row: Read makes a default row, fills it column by column in ReadFields and
 * returns it by value.
 */
#pragma once
// Difficulty coefficient from a rebirth count on.
#include "core/RecordReader.h"

struct BornDifficultyConfig {
  int bornNum = 0;
  float coefficient = 0;

  static BornDifficultyConfig Read(RecordReader& r) {
    BornDifficultyConfig row;
    row.ReadFields(r);
    return row;
  }
  void ReadFields(RecordReader& r) {
    r.read("bornNum", bornNum);
    r.read("coefficient", coefficient);
  }
};
