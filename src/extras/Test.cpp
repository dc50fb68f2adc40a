/*
 * Takes a picture with the camera on this object and saves its bottom-left corner as a PNG.
 * CameraScreenShot gives the camera a new target, fills it through ScreenShot::RenderCamera and a
 * further render, and BottomLeftBlock copies out the part that is saved.
 */
#include "extras/Test.h"

#include <algorithm>
#include <memory>
#include <span>
#include <string>

#include "core/ScreenShot.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

namespace PelkFramework {

namespace {

constexpr int kShotSize = 300;

// The block from (0, 0) of the source, bottom-left; what lies beyond a smaller source stays clear.
std::unique_ptr<engine::Texture2D> BottomLeftBlock(const engine::Texture2D& source) {
  auto block = std::make_unique<engine::Texture2D>(kShotSize, kShotSize);
  // Limits the copy to what the source has: a 200 x 400 source gives 200 columns and 300 rows.
  const int w = std::min(kShotSize, source.width());
  const int h = std::min(kShotSize, source.height());
  std::span<engine::Color32> out = block->pixelData();
  for (int y = 0; y < h; ++y) {
    // Rows lie one after another, kShotSize pixels each, so x = 5, y = 2 goes to index 605.
    for (int x = 0; x < w; ++x) out[static_cast<size_t>(y) * kShotSize + x] = source.getPixel32(x, y);
  }
  return block;
}

}  // namespace

bool Test::CameraScreenShot() {
  engine::Camera* camera = sceneObject().getComponent<engine::Camera>();
  if (!camera) {
    engine::Log::warning("CameraScreenShot: no camera on " + sceneObject().name());
    return false;
  }
  camera->targetTexture =
      std::make_shared<engine::Texture2D>(engine::Screen::width(), engine::Screen::height());
  std::shared_ptr<engine::Texture2D> target =
      ScreenShot::RenderCamera(*camera, camera->targetTexture->width(), camera->targetTexture->height());
  // The camera already has its new target when this return is taken.
  if (!target) return false;
  camera->targetTexture->setPixels32(target->pixelData());
  camera->render();
  // Reads the camera's own target, after render has drawn into it, and not the texture
  // RenderCamera returned.
  const std::unique_ptr<engine::Texture2D> shot = BottomLeftBlock(*camera->targetTexture);
  const std::string folder = engine::Application::persistentDataPath();
  engine::Log::info(folder + "/CameraScreenShot.png");
  return ScreenShot::SaveTexture(*shot, "CameraScreenShot.png", folder);
}

}  // namespace PelkFramework
