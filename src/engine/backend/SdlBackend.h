#pragma once
// A desktop window through SDL: portrait, scaled to fit the desktop, the frame blitted each step. The left
// mouse button is touch 0, Escape the back key, closing the window a quit (the game's quit save runs).
// The engine's sound plays through SDL audio while the window is open (silent when no device opens).
#include <memory>
#include <string>

#include "engine/audio/AudioOutput.h"
#include "engine/backend/Backend.h"

namespace engine {

class Engine;

class SdlBackend final : public Backend {
 public:
  // Null (and the reason in `error`) when there is no display or SDL does not start.
  static std::unique_ptr<SdlBackend> open(Engine& engine, const std::string& title, std::string& error);
  ~SdlBackend() override;

  void pump() override;
  bool wantsFrame() override { return true; }
  // upload, show, then a wait that holds the loop near 60 frames a second.
  void present(const render::Frame& frame) override;
  // The frame into the window's streaming texture; false for an empty frame or no texture.
  bool upload(const render::Frame& frame);
  // The uploaded frame scaled to the window and put on the screen.
  void show();
  double realSeconds() override;

  // What the window shows now, at the window's size.
  render::Frame readPixels() const;
  // Window pixels per screen pixel.
  float scale() const { return scale_; }

 private:
  SdlBackend(Engine& engine, void* window, void* renderer, float scale);
  // A window point as a screen point (origin bottom-left).
  Vector2 toScreen(int x, int y) const;
  void pace();

  Engine& engine_;
  void* window_;
  void* renderer_;
  void* texture_ = nullptr;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  float scale_;
  bool touching_ = false;
  unsigned long long lastPresent_ = 0;
  std::unique_ptr<AudioOutput> audio_;
};

}  // namespace engine
