#pragma once
// Saving captured images as PNG files under the game's data folder.
//
// Captures of the screen or of a camera need the renderer, which the headless engine does not have yet;
// until then only a given texture can be saved.
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vector2.h"

namespace engine {
class Texture2D;
}  // namespace engine

class ScreenShot {
 public:
  // Applied to the screen size by the camera captures.
  static inline engine::Vector2 ImageScale{1.f, 1.f};

  static std::string GenerateFilename(std::string_view suffix);

  // Writes the texture as PNG to `fileName` inside `folder` (the default file path when empty). Names that
  // are absolute, hold "..", a backslash or NUL are refused; every failure is logged and gives false.
  static bool SaveTexture(const engine::Texture2D& texture, std::string_view fileName,
                          std::string_view folder = {});

  // `name` inside `folder` (the default file path when empty), or nothing when `name` could leave it.
  static std::optional<std::string> ResolveInside(std::string_view name, std::string_view folder = {});
};
