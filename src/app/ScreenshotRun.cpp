#include "app/ScreenshotRun.h"

#include <fmt/format.h>

#include <cmath>

#include "battle/GameCtrl.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/backend/Backend.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/time/Time.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// Simulated time like the headless backend; asks for a frame when the next screenshot is due.
class ScreenshotBackend final : public engine::HeadlessBackend {
 public:
  ScreenshotBackend(const ScreenshotRunOptions& options, std::string& error)
      : HeadlessBackend(kFrameSeconds), options_(options), error_(error) {}

  bool wantsFrame() override {
    if (options_.levels > 0) return levelDue();
    const int frame = engine::Time::frameCount();
    if (frame >= options_.frames) engine::Application::quit();
    const double t = engine::Time::unscaledTimeAsDouble();
    if (t + 1e-9 < nextShot_) return false;
    nextShot_ += options_.everySeconds;
    name_ = fmt::format("frame-{:06}.png", frame);
    return true;
  }

  void present(const engine::render::Frame& frame) override {
    const auto path = options_.folder / name_;
    if (!frame.writePng(path.string()) && error_.empty()) {
      error_ = "cannot write " + path.string();
      engine::Application::quit();
    }
  }

 private:
  // Plays level n for everySeconds of unscaled time, then shows it and moves to the next.
  bool levelDue() {
    const double now = engine::Time::unscaledTimeAsDouble();
    if (level_ == 0 || now + 1e-9 >= levelStart_ + options_.everySeconds) {
      const bool shoot = level_ > 0;
      if (shoot) name_ = fmt::format("level-{}-frame-{:06}.png", level_, engine::Time::frameCount());
      if (level_ >= options_.levels) {
        engine::Application::quit();
      } else if (GameCtrl* game = GameCtrl::Instance()) {
        ++level_;
        levelStart_ = now;
        game->Init(level_);
      } else {
        engine::Application::quit();
      }
      return shoot;
    }
    return false;
  }

  const ScreenshotRunOptions& options_;
  std::string& error_;
  double nextShot_ = 0.0;
  int level_ = 0;
  double levelStart_ = 0.0;
  std::string name_;
};

}  // namespace

namespace ScreenshotRun {

bool Run(engine::Engine& engine, const ScreenshotRunOptions& options, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(options.folder, ec);
  if (ec || !std::filesystem::is_directory(options.folder)) {
    error = "cannot make the folder " + options.folder.string();
    return false;
  }
  ScreenshotBackend backend(options, error);
  engine::render::SoftwareRenderer renderer;
  engine.run(backend, &renderer);
  return error.empty();
}

}  // namespace ScreenshotRun
