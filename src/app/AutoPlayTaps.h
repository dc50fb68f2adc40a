#pragma once
// The autoplay's finger on the screen's buttons: a tap at the centre of what is shown, queued on the
// device input as the mouse's left button is (finger 0), down one frame and up the next, so the screen's
// raycasts decide what it reaches. The windows it answers are named by their template's root object and
// the button a player presses there, never by their code.
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vector2.h"

namespace engine {
class SceneObject;
}

class AutoPlayTaps {
 public:
  // Each frame: finishes a tap in flight, else taps the answer of the window open now, if it has one. A
  // finger still down elsewhere (the map's) would turn the press into a move of that touch: no press then.
  void EachFrame(bool fingerFree = true);
  bool Tapping() const { return _down.has_value(); }
  // Puts the finger down at a screen point; the next frame lifts it.
  void TapAt(engine::Vector2 point) { Press(point); }
  // Presses at the centre of a shown object, as a player's finger would; false while a tap is in flight.
  bool TapOn(const engine::SceneObject& object);

  // The button a player presses in the window of that template root, empty when the autoplay leaves the
  // window to itself.
  static std::string_view AnswerOf(std::string_view windowName);
  // Where the centre of a UI object's rect shows on the screen.
  static engine::Vector2 ScreenPointOf(const engine::SceneObject& object);
  // A finger at that centre would press the object (or one of its children) first, not something over
  // it or a list's clipped-off row; the centre is on the screen.
  static bool Reaches(const engine::SceneObject& object);

 private:
  void Press(engine::Vector2 point);

  std::optional<engine::Vector2> _down;
};
