#pragma once
// The engine's own screenshot call. As on a phone, the file is not there when the call returns: it is
// written at the start of the next frame, from the screen as the frames so far left it, so callers poll
// for it.
#include <string>

namespace engine {

class ScreenCapture {
 public:
  // A PNG of the whole screen at `path`; a failed write logs an error.
  static void captureScreenshot(const std::string& path);
};

}  // namespace engine
