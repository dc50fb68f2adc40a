#pragma once
// The autoplay's shopping between levels: while no window is open it taps the upgrade or unlock that a
// row on the screen offers and the wallet covers, cheapest first, one tap at a time, as a player would
// (the cannon and power rows of the main page's tabs). When the shown tab offers nothing it taps the
// other tab once. Until the guide has handed over to the main page its rows are left to the guide.
#include "engine/math/Vector2.h"

class AutoPlayTaps;

class AutoPlaySpending {
 public:
  // Per level at most this many taps, so that a row that takes taps without paying cannot hold the run.
  static constexpr int kMaxTaps = 40;

  // Frames after a tap before the next offer is read: the release lands, the row pays and shows anew.
  static constexpr int kSettleFrames = 3;

  void Begin() {
    _count = 0;
    _settle = 0;
    _tabsTried = 0;
  }
  void EachFrame(AutoPlayTaps& taps, bool fingerFree);
  int Count() const { return _count; }

 private:
  bool TapTheOtherTab(AutoPlayTaps& taps);

  int _count = 0;
  int _settle = 0;
  int _tabsTried = 0;  // tabs looked at since the last purchase
};
