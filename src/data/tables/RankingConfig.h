#pragma once
// One leaderboard band of level numbers.
#include <string>

#include "core/RecordReader.h"

struct RankingConfig {
  // The generated board takes at most this many bots, from all bands together (the shipped bands give 35):
  // each is a row of the save, and a count from the table must not decide how much memory a start takes.
  static constexpr int kMaxBots = 1000;

  int id = 0;
  int downSection = 0;
  int upSection = 0;       // not above downSection: open upwards
  int count = 0;           // bots generated in the band
  std::string unlockBall;  // rival cannons "general-3;laser-2"

  static RankingConfig Read(RecordReader& r) {
    RankingConfig row;
    row.ReadFields(r);
    return row;
  }
  void ReadFields(RecordReader& r) {
    r.read("id", id);
    r.read("downSection", downSection);
    r.read("upSection", upSection);
    r.read("count", count);
    r.read("unlockBall", unlockBall);
  }
};
