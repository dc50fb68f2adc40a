/*
 * Turns the current scene into textures and PNG files. Two of the captures wait for the end of the
 * frame, draw the scene in software into a Frame, flip that into a texture and save it through
 * SaveTexture, which takes its path from ResolveInside. The capture by full path asks the engine
 * for a screenshot file instead, waits for it to appear and loads it back. In each routine the
 * callback, if one was given, runs last and is called on failure too.
 */
#include "core/ScreenShot.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <system_error>
#include <vector>

#include "core/Utils.h"
#include "engine/app/Engine.h"
#include "engine/app/Screen.h"
#include "engine/asset/Texture2D.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Frame.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/save/FileWrites.h"
#include "engine/time/Time.h"

namespace {

namespace fs = std::filesystem;

// A NUL is written out as the two characters \0, so that it stays visible in the log message; the
// other characters pass unchanged.
std::string Printable(std::string_view text) {
  std::string out;
  for (char c : text) out += c == '\0' ? std::string("\\0") : std::string(1, c);
  return out;
}

// A frame's rows (row 0 at the top) into a texture's (row 0 at the bottom).
std::shared_ptr<engine::Texture2D> TextureOf(const engine::render::Frame& frame) {
  auto texture = std::make_shared<engine::Texture2D>(frame.width, frame.height);
  std::span<engine::Color32> out = texture->pixelData();
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      // In a frame 3 wide and 2 high, pixel (1, 0) of the top row goes to index (2 - 1 - 0) * 3 +
      // 1 = 4, in the last row of the texture. The cast comes before the multiplication so that
      // the product is made in size_t and not in int.
      out[static_cast<size_t>(frame.height - 1 - y) * frame.width + x] = frame.at(x, y);
    }
  }
  return texture;
}

// A texture that could not be saved becomes null, so a texture that reaches the callback by this
// way has its file written.
std::shared_ptr<engine::Texture2D> SavedOrNull(std::shared_ptr<engine::Texture2D> texture,
                                               std::string_view fileName) {
  return ScreenShot::SaveTexture(*texture, fileName) ? texture : nullptr;
}

// Gives nothing when the file cannot be opened, but an empty string for an empty file. Binary mode
// keeps the PNG bytes from newline translation on platforms that do it.
std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

constexpr float kPollSeconds = 0.05f;
constexpr double kTimeoutSeconds = 5.0;

}  // namespace

std::shared_ptr<engine::Texture2D> ScreenShot::ReadScreen() {
  engine::Engine* engine = engine::Engine::current();
  if (!engine) return nullptr;
  engine::render::SoftwareRenderer renderer(1);
  engine::render::Frame frame;
  renderer.render(engine->sceneTree(), frame);
  return TextureOf(frame);
}

std::shared_ptr<engine::Texture2D> ScreenShot::RenderCamera(const engine::Camera& camera, int width,
                                                            int height) {
  engine::Engine* engine = engine::Engine::current();
  // A zero or negative ImageScale arrives here as a size of 0 or less, so the size is checked
  // before a frame is made from it.
  if (!engine || width <= 0 || height <= 0) return nullptr;
  engine::render::SoftwareRenderer renderer(1);
  engine::render::Frame frame(width, height);
  renderer.renderCamera(engine->sceneTree(), camera, frame);
  return TextureOf(frame);
}

engine::Routine ScreenShot::CaptureByReadPixels(CaptureCallback callback) {
  co_await engine::WaitEndOfFrame{};
  std::shared_ptr<engine::Texture2D> texture = ReadScreen();
  if (texture) texture = SavedOrNull(std::move(texture), GenerateFilename("png"));
  if (callback) callback(std::move(texture));
}

engine::Routine ScreenShot::CaptureByCamera(engine::Camera* camera, CaptureCallback callback,
                                            std::string savePath) {
  // The camera may be destroyed during the wait. The handle then gives null, where the raw pointer
  // would dangle.
  engine::Handle<engine::Camera> held(camera);
  co_await engine::WaitEndOfFrame{};
  std::shared_ptr<engine::Texture2D> texture;
  if (engine::Camera* live = held.get()) {
    // The cast cuts off the fraction: a width of 1281 at a scale of 0.5 gives 640.
    const int width = static_cast<int>(static_cast<float>(engine::Screen::width()) * ImageScale.x);
    const int height = static_cast<int>(static_cast<float>(engine::Screen::height()) * ImageScale.y);
    texture = RenderCamera(*live, width, height);
    if (!texture) engine::Log::error("CaptureByCamera: no target of the scaled screen size");
  } else {
    engine::Log::error("CaptureByCamera: the camera is gone");
  }
  if (texture) texture = SavedOrNull(std::move(texture), savePath);
  if (callback) callback(std::move(texture));
}

// Not a coroutine itself: the file name is made at the call, and the routine returned is the one
// of the overload above.
engine::Routine ScreenShot::CaptureByCamera(engine::Camera* camera, CaptureCallback callback) {
  return CaptureByCamera(camera, std::move(callback), GenerateFilename("png"));
}

engine::Routine ScreenShot::CaptureByCamera(std::string fullPath, CaptureCallback callback) {
  // With an error code, a failed removal does not throw and the capture goes on.
  std::error_code ec;
  fs::remove(fullPath, ec);  // an older capture must not pass for this one
  engine::ScreenCapture::captureScreenshot(fullPath);
  // Measured on the clock, not by counting polls, which each last at least a frame.
  const double start = engine::Time::realtimeAsDouble();
  bool written = false;
  // The deadline is tested before each wait and the file after it, so a wait begun just inside the
  // 5 s still gets its check.
  while (!written && engine::Time::realtimeAsDouble() - start < kTimeoutSeconds) {
    co_await engine::WaitSecondsRealtime{kPollSeconds};
    written = Utils::IsFileExistByPath(fullPath);
  }
  if (!written) {
    engine::Log::error("ScreenCapture timeout!!!Path===" + fullPath);
    if (callback) callback(nullptr);
    co_return;
  }
  std::shared_ptr<engine::Texture2D> texture = std::make_shared<engine::Texture2D>(1, 1);
  std::optional<std::string> bytes = ReadFile(fullPath);
  // A file that cannot be opened and bytes that do not load as an image end alike, with one
  // message and a null texture.
  if (!bytes || !texture->loadImage(*bytes)) {
    engine::Log::error("ScreenCapture: cannot read " + fullPath);
    texture = nullptr;
  }
  if (callback) callback(std::move(texture));
}

// The name holds no time or counter, so captures with the same suffix and folder replace one
// another.
std::string ScreenShot::GenerateFilename(std::string_view suffix) {
  return "LastScreenShot." + std::string(suffix);
}

// Only the name is checked; the folder is taken as the caller gives it. "shots" and "a.png" give
// "shots/a.png", and a folder that already ends in '/' gets no second one.
std::optional<std::string> ScreenShot::ResolveInside(std::string_view name, std::string_view folder) {
  if (!Utils::IsSafeRelativePath(name)) return std::nullopt;
  std::string base = folder.empty() ? Utils::GetDefaultFilePath() : std::string(folder);
  if (!base.empty() && base.back() != '/') base += '/';
  return base + std::string(name);
}

bool ScreenShot::SaveTexture(const engine::Texture2D& texture, std::string_view fileName,
                             std::string_view folder) {
  // The path comes first, so a refused name costs no encoding and creates no folder.
  std::optional<std::string> path = ResolveInside(fileName, folder);
  if (!path) {
    engine::Log::error("SaveTexture: refused file name '" + Printable(fileName) + "'");
    return false;
  }
  std::vector<uint8_t> png = texture.encodeToPNG();
  if (png.empty()) {
    engine::Log::error("SaveTexture: the texture could not be encoded for " + *path);
    return false;
  }
  std::error_code ec;
  // A name may hold subfolders, which are made here. An error is not looked at, since the write
  // below then fails and reports it.
  fs::create_directories(fs::path(*path).parent_path(), ec);
  // Never through a link planted under the name.
  std::string error;
  if (!engine::writeFileAfresh(*path, png, error)) {
    engine::Log::error("SaveTexture: could not write " + *path + ": " + error);
    return false;
  }
  return true;
}
