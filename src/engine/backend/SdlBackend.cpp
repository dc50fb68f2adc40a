/*
 * Opens a window with a software renderer, turns SDL events into entries of the engine's input
 * queue and draws frames through one streaming texture. The static open does the steps without
 * which there is no window and hands the finished handles to the constructor, which then tries to
 * add sound. In present a frame goes through upload, show and pace in that order, and a failed
 * upload skips the other two. A single scale ties window pixels to the engine's screen coordinates
 * for touches.
 */
#include "engine/backend/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/audio/detail/AudioSystem.h"
#include "engine/backend/SdlAudioOutput.h"
#include "engine/core/Log.h"
#include "engine/input/KeyCode.h"

namespace engine {

namespace {

// Room left for the desktop's panels and the window's frame.
constexpr float kDesktopShare = 0.9f;

SDL_Window* asWindow(void* w) {
  return static_cast<SDL_Window*>(w);
}
SDL_Renderer* asRenderer(void* r) {
  return static_cast<SDL_Renderer*>(r);
}

// SDL's own messages go to the engine's log rather than the player's terminal.
void ForwardSdlLog(void*, int, SDL_LogPriority priority, const char* message) {
  if (priority >= SDL_LOG_PRIORITY_ERROR)
    Log::error(message, "sdl");
  else
    Log::info(message, "sdl");
}

// The keys the game reads from a keyboard: the back key and the text-editing keys. The characters
// themselves arrive as text events, with the keyboard layout and modifiers applied.
KeyCode editingKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    default:
      return KeyCode::None;
  }
}

void queueKeyDown(InputQueue& queue, const SDL_KeyboardEvent& e) {
  KeyCode key = editingKey(e.keysym.sym);
  if (key == KeyCode::None) return;
  if (e.repeat) {
    // A held Backspace keeps deleting; the other keys act once per press.
    if (key != KeyCode::Backspace) return;
    // The release queued first makes the repeat a new press instead of a second keyDown for a key
    // already held.
    queue.keyUp(key);
  }
  queue.keyDown(key);
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::open(Engine& engine, const std::string& title, std::string& error) {
  // Installed before SDL_Init so that messages from the start-up itself reach the log too.
  SDL_LogSetOutputFunction(ForwardSdlLog, nullptr);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  const int w = engine.screenWidth(), h = engine.screenHeight();
  float scale = 1.f;
  SDL_Rect usable;
  // Without usable bounds the window keeps the engine's full size. Otherwise the tighter side
  // decides, and the 1 stops any enlargement: a 1080 by 1920 screen on a 1920 by 1080 desktop
  // takes min(1, 1.6, 0.50625), which gives a window of 547 by 972.
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
    scale = std::min({1.f, kDesktopShare * static_cast<float>(usable.w) / static_cast<float>(w),
                      kDesktopShare * static_cast<float>(usable.h) / static_cast<float>(h)});
  const int ww = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * scale)));
  const int wh = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * scale)));
  SDL_Window* window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh, 0);
  if (!window) {
    // The message is copied before the clean-up, whose own SDL calls can change the last error.
    error = SDL_GetError();
    SDL_Quit();
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    error = SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return nullptr;
  }
  // SDL reads this hint when a texture is created, so it has to be set before the first upload.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_StartTextInput();  // typed text reaches the input fields as text events
  // The scale is derived again from the rounded width so that touches match the real window: 547 /
  // 1080 rather than 0.50625.
  return std::unique_ptr<SdlBackend>(
      new SdlBackend(engine, window, renderer, static_cast<float>(ww) / static_cast<float>(w)));
}

SdlBackend::SdlBackend(Engine& engine, void* window, void* renderer, float scale)
    : engine_(engine), window_(window), renderer_(renderer), scale_(scale) {
  std::string error;
  audio_ = SdlAudioOutput::open(error);
  if (audio_)
    engine_.audio().setOutput(audio_.get());
  else
    Log::warning("no audio device, the game is silent: " + error, "engine");
}

SdlBackend::~SdlBackend() {
  // The audio system holds a plain pointer, so it is unset before the output dies; an output that
  // someone else has set since is left alone.
  if (audio_ && engine_.audio().output() == audio_.get()) engine_.audio().setOutput(nullptr);
  // The output closes its device in its destructor, which must happen before SDL_Quit.
  audio_.reset();
  if (texture_) SDL_DestroyTexture(static_cast<SDL_Texture*>(texture_));
  SDL_DestroyRenderer(asRenderer(renderer_));
  SDL_DestroyWindow(asWindow(window_));
  SDL_Quit();
}

// Adding 0.5 takes the pixel's centre, and y is flipped because SDL counts rows from the top. With
// scale 0.5 and a screen height of 1920, window point (0, 0) becomes (1, 1919).
Vector2 SdlBackend::toScreen(int x, int y) const {
  return {(static_cast<float>(x) + 0.5f) / scale_,
          static_cast<float>(engine_.screenHeight()) - (static_cast<float>(y) + 0.5f) / scale_};
}

void SdlBackend::pump() {
  InputQueue& queue = engine_.input().queue();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        Application::quit();
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
          touching_ = true;
          queue.touchDown(0, toScreen(e.button.x, e.button.y));
        }
        break;
      case SDL_MOUSEBUTTONUP:
        // A release counts only after a press seen here, so no touchUp is queued without its
        // touchDown.
        if (e.button.button == SDL_BUTTON_LEFT && touching_) {
          touching_ = false;
          queue.touchUp(0, toScreen(e.button.x, e.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        if (touching_) queue.touchMove(0, toScreen(e.motion.x, e.motion.y));
        break;
      case SDL_KEYDOWN:
        queueKeyDown(queue, e.key);
        break;
      case SDL_KEYUP:
        if (KeyCode key = editingKey(e.key.keysym.sym); key != KeyCode::None) queue.keyUp(key);
        break;
      case SDL_TEXTINPUT:
        queue.text(e.text.text);
        break;
      default:
        break;
    }
  }
}

void SdlBackend::present(const render::Frame& frame) {
  if (!upload(frame)) return;
  show();
  pace();
}

bool SdlBackend::upload(const render::Frame& frame) {
  if (frame.width <= 0 || frame.height <= 0) return false;
  // The texture is kept between frames and made anew only when the frame size changes or an
  // earlier creation failed.
  if (!texture_ || textureWidth_ != frame.width || textureHeight_ != frame.height) {
    if (texture_) SDL_DestroyTexture(static_cast<SDL_Texture*>(texture_));
    texture_ = SDL_CreateTexture(asRenderer(renderer_), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                 frame.width, frame.height);
    textureWidth_ = frame.width;
    textureHeight_ = frame.height;
    if (!texture_) return false;
  }
  // The last argument is the row pitch in bytes: four per RGBA pixel, with no padding between
  // rows.
  SDL_UpdateTexture(static_cast<SDL_Texture*>(texture_), nullptr, frame.pixels.data(), frame.width * 4);
  return true;
}

void SdlBackend::show() {
  SDL_RenderClear(asRenderer(renderer_));
  SDL_RenderCopy(asRenderer(renderer_), static_cast<SDL_Texture*>(texture_), nullptr, nullptr);
  SDL_RenderPresent(asRenderer(renderer_));
}

// About 60 frames a second: the loop would otherwise spin a core.
void SdlBackend::pace() {
  // Waits out the rest of a sixtieth of a second. With a counter of 1,000,000,000 ticks a second
  // and 10,000,000 elapsed, 6,666,666 ticks remain, cut to a 6 ms delay. The first frame has no
  // predecessor and does not wait.
  const Uint64 now = SDL_GetPerformanceCounter(), perFrame = SDL_GetPerformanceFrequency() / 60;
  if (lastPresent_ != 0 && now - lastPresent_ < perFrame)
    SDL_Delay(static_cast<Uint32>((perFrame - (now - lastPresent_)) * 1000 / SDL_GetPerformanceFrequency()));
  // Read again after the delay, so that the wait is not counted as time spent on the next frame.
  lastPresent_ = SDL_GetPerformanceCounter();
}

render::Frame SdlBackend::readPixels() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(asRenderer(renderer_), &w, &h);
  render::Frame frame(w, h);
  if (w > 0 && h > 0 &&
      SDL_RenderReadPixels(asRenderer(renderer_), nullptr, SDL_PIXELFORMAT_RGBA32, frame.pixels.data(),
                           w * 4) != 0)
    frame.resize(0, 0);
  return frame;
}

// The counter's starting point is arbitrary, so only the difference between two calls has a
// meaning.
double SdlBackend::realSeconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace engine
