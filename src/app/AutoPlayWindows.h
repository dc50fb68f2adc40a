#pragma once
// The windows the autoplay meets and how it answers them: the button a player presses in each, named by
// the window's template root and the button's path, never by their code; the ones that close by
// themselves or wait for the guide's finger; and a watch that names a window the run cannot get past.
#include <string>
#include <string_view>

class UIWindow;

namespace autoplay {

// The button a player presses in the window of that template root, empty when there is none.
std::string_view AnswerOf(std::string_view windowName);
// Windows the autoplay leaves to themselves: they close on a timer, at the level's next step, or when
// the guide's finger or its background tap is followed.
bool LeftToItself(std::string_view windowName);
// The window on top of the current page, if one shows.
UIWindow* TopWindow();

}  // namespace autoplay

// Counts the frames one window stays on top. One the autoplay has no answer for, or whose answer does
// not close it, is "stuck" once it has sat there for kStuckFrames; windows left to themselves never are.
class AutoPlayWindowWatch {
 public:
  // A minute of frames: the slowest window that closes by a tap shows its button after 2.5 s.
  static constexpr int kStuckFrames = 60 * 60;

  void EachFrame();
  // The name of the window the run is stuck on, empty while it is not.
  const std::string& Stuck() const { return _stuck; }

 private:
  const UIWindow* _top = nullptr;
  int _frames = 0;
  std::string _stuck;
};
