#pragma once
// The autoplay following the guide as a new player does: while the guide page is the current page it
// taps where the guide's finger shows, and on the first step, whose hint asks for taps anywhere, it taps
// the page's background whenever the hint shows. The first cannon, the first upgrades and the bomb come
// from these taps, as for a player.
class AutoPlayTaps;

class AutoPlayGuide {
 public:
  // Frames after a tap before the finger is read again: the release lands and the step moves its finger
  // (the first cannon's unlock and upgrade are two taps on one spot).
  static constexpr int kSettleFrames = 6;

  void EachFrame(AutoPlayTaps& taps, bool fingerFree);
  // The taps it gave the guide so far.
  int Taps() const { return _taps; }

 private:
  int _settle = 0;
  int _taps = 0;
};
