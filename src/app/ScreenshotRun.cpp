/*
 * Drives an engine run on simulated time and saves the screen as a PNG whenever the next picture
 * is due. Run prepares the folder, builds an autoplay when levels are asked for, and passes it to
 * a ScreenshotBackend. There wantsFrame decides whether a frame is due and fixes its file name,
 * and present writes the frame under that name. The caller's error string is shared by all of them
 * and has to come in empty, because an empty string at the end is what counts as success.
 */
#include "app/ScreenshotRun.h"

#include <fmt/format.h>

#include <optional>
#include <vector>

#include "app/AutoPlay.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/backend/Backend.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "ui/UIController.h"
#include "ui/UIPage.h"
#include "ui/UIWindow.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// The window open over the current page, by its object's name; empty when none is.
std::string OpenWindowName() {
  UIController* ui = UIController::Instance();
  UIPage* page = ui ? ui->CurrentPage() : nullptr;
  UIWindow* window = page ? page->CurrentWindow() : nullptr;
  return window ? window->sceneObject().name() : std::string();
}

// Simulated time like the headless backend; asks for a frame when the next screenshot is due.
class ScreenshotBackend final : public engine::HeadlessBackend {
 public:
  ScreenshotBackend(const ScreenshotRunOptions& options, const AutoPlay* play, std::string& error)
      : HeadlessBackend(kFrameSeconds), options_(options), play_(play), error_(error) {}

  bool wantsFrame() override {
    const int frame = engine::Time::frameCount();
    // The autoplay ends a levels run after its last level.
    if (!play_ && frame >= options_.frames) engine::Application::quit();
    const double t = engine::Time::unscaledTimeAsDouble();
    // The slack absorbs rounding in the time: a frame standing at 0.9999999999 s still takes the
    // shot due at 1.0 s.
    if (t + 1e-9 < nextShot_) return false;
    // Counted from the due time and not from `t`, so lateness does not add up: with 0.04 s, the
    // shot due at 0.04 is taken at 0.05 and the next stays due at 0.08, not 0.09.
    nextShot_ += options_.everySeconds;
    const int level = play_ ? play_->CurrentLevel() : 0;
    if (level == 0) {
      name_ = fmt::format("frame-{:06}.png", frame);
    } else {
      const std::string window = OpenWindowName();
      name_ = fmt::format("level-{}-frame-{:06}{}.png", level, frame, window.empty() ? "" : "-" + window);
    }
    return true;
  }

  void present(const engine::render::Frame& frame) override {
    const auto path = options_.folder / name_;
    // The first failed write keeps its message and asks the run to quit; later ones leave both
    // alone.
    if (!frame.writePng(path.string()) && error_.empty()) {
      error_ = "cannot write " + path.string();
      engine::Application::quit();
    }
  }

 private:
  const ScreenshotRunOptions& options_;
  const AutoPlay* play_;
  std::string& error_;
  double nextShot_ = 0.0;  // from the run's start, whatever it plays
  std::string name_;
};

// Has to match the names wantsFrame builds: a prefix changed there but not here would leave old
// pictures unnoticed.
bool IsScreenshot(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  return file.extension() == ".png" && (name.rfind("frame-", 0) == 0 || name.rfind("level-", 0) == 0);
}

std::vector<std::filesystem::path> ScreenshotsIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> found;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file(ec) && IsScreenshot(entry.path())) found.push_back(entry.path());
  return found;
}

// Only the files a screenshot run writes are removed; anything else in the folder stays.
bool ClearEarlierScreenshots(const ScreenshotRunOptions& options, std::string& error) {
  const std::vector<std::filesystem::path> earlier = ScreenshotsIn(options.folder);
  if (earlier.empty()) return true;
  if (!options.replace) {
    error = fmt::format("{} already holds {} screenshots; give --replace to replace them",
                        options.folder.string(), earlier.size());
    return false;
  }
  std::error_code ec;
  // A file already gone makes remove return false with no error code, which counts as removed.
  for (const auto& file : earlier)
    if (!std::filesystem::remove(file, ec) && ec) {
      error = "cannot remove " + file.string() + ": " + ec.message();
      return false;
    }
  return true;
}

}  // namespace

namespace ScreenshotRun {

bool Run(engine::Engine& engine, const ScreenshotRunOptions& options, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(options.folder, ec);
  // `ec` is tested, not the return value: create_directories also returns false for a folder that
  // was already there.
  if (ec || !std::filesystem::is_directory(options.folder)) {
    error = "cannot make the folder " + options.folder.string();
    return false;
  }
  if (!ClearEarlierScreenshots(options, error)) return false;
  std::optional<AutoPlay> play;
  if (options.levels > 0) play.emplace(engine, options.levels, options.say);
  ScreenshotBackend backend(options, play ? &*play : nullptr, error);
  engine::render::SoftwareRenderer renderer;
  engine.run(backend, &renderer);
  if (play && error.empty()) error = play->Error();
  return error.empty();
}

}  // namespace ScreenshotRun
