#pragma once
// Captures of the screen or of one camera, saved as PNG files under the game's data folder. The
// captures are routines for a behaviour to start; each hands the captured texture to its callback, or
// null when the capture failed (the failure is logged).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/routine/Routine.h"

namespace engine {
class Camera;
class Texture2D;
}  // namespace engine

class ScreenShot {
 public:
  // Applied to the screen size by the camera captures.
  static inline engine::Vector2 ImageScale{1.f, 1.f};

  using CaptureCallback = std::function<void(std::shared_ptr<engine::Texture2D>)>;

  static std::string GenerateFilename(std::string_view suffix);

  // At the end of the frame, the screen as drawn, saved as "LastScreenShot.png".
  static engine::Routine CaptureByReadPixels(CaptureCallback callback);
  // At the end of the frame, the camera alone drawn into a target of the screen size times ImageScale,
  // saved as `savePath` (a name inside the data folder; "LastScreenShot.png" without one).
  static engine::Routine CaptureByCamera(engine::Camera* camera, CaptureCallback callback,
                                         std::string savePath);
  static engine::Routine CaptureByCamera(engine::Camera* camera, CaptureCallback callback);
  // Through the engine's screenshot call to `fullPath`: polls for the file every 0.05 s of real time and
  // gives up after 5 s with "ScreenCapture timeout!!!Path===" and the path.
  static engine::Routine CaptureByCamera(std::string fullPath, CaptureCallback callback);

  // The screen as the renderer draws it now, and one camera alone into a target of the given size;
  // textures have row 0 at the bottom.
  static std::shared_ptr<engine::Texture2D> ReadScreen();
  static std::shared_ptr<engine::Texture2D> RenderCamera(const engine::Camera& camera, int width, int height);

  // Writes the texture as PNG to `fileName` inside `folder` (the default file path when empty). Names that
  // are absolute, hold "..", a backslash or NUL are refused; every failure is logged and gives false.
  static bool SaveTexture(const engine::Texture2D& texture, std::string_view fileName,
                          std::string_view folder = {});

  // `name` inside `folder` (the default file path when empty), or nothing when `name` could leave it.
  static std::optional<std::string> ResolveInside(std::string_view name, std::string_view folder = {});
};
