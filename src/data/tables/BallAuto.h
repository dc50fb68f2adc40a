/*
 * Holds the motion, size and cooldown numbers of one row. BallMgr picks the rows by their position
 * in the file and not by id, so their order matters.
 */
#pragma once
// Row 0: the automatic bomb; row 1: the orbiting satellite.
#include "core/RecordReader.h"

struct BallAuto {
  int id = 0;
  float horizontalspeed = 0;
  float gravity = 0;
  float radius = 0;
  float cd = 0;
  float fxScale = 0;

  static BallAuto Read(RecordReader& r) {
    BallAuto row;
    row.ReadFields(r);
    return row;
  }
  void ReadFields(RecordReader& r) {
    r.read("id", id);
    r.read("horizontalspeed", horizontalspeed);
    r.read("gravity", gravity);
    r.read("radius", radius);
    r.read("cd", cd);
    r.read("fxScale", fxScale);
  }
};
