#pragma once
// Frame-by-frame animation of a UI image. Both kinds change at most one frame per engine frame.
// PelkFramework's: a whole-number rate whose sign gives the direction, optionally on unscaled time; it
// enables and disables itself. The other: a float rate on scaled time, a direction flag and its own
// playing flag.
#include <memory>
#include <vector>

#include "engine/asset/Sprite.h"
#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/template/Binder.h"
#include "engine/ui/Image.h"

namespace PelkFramework {

class UGUISpriteAnimation : public engine::Behaviour {
 public:
  int framerate = 20;
  bool ignoreTimeScale = true;
  bool loop = true;
  std::vector<std::shared_ptr<engine::Sprite>> frames;
  engine::Handle<engine::Image> image;

  bool isPlaying() const { return enabled(); }
  int framesPerSecond() const { return framerate; }
  void setFramesPerSecond(int fps) { framerate = fps; }
  int Index() const { return mIndex; }

  void Play();
  void Pause() { setEnabled(false); }
  void ResetToBeginning();
  void UpdateSprite();
  static int RepeatIndex(int val, int max);

  static void Bind(engine::Binder<UGUISpriteAnimation>& b);

 protected:
  void start() override { Play(); }
  void update() override;

 private:
  double Now() const;

  int mIndex = 0;
  double mUpdate = 0.0;
};

}  // namespace PelkFramework

class UGUISpriteAnimation : public engine::Behaviour {
 public:
  engine::Handle<engine::Image> ImageSource;
  float FPS = 5.f;
  std::vector<std::shared_ptr<engine::Sprite>> SpriteFrames;
  bool IsPlaying = false;
  bool Foward = true;
  bool AutoPlay = false;
  bool Loop = false;
  bool SetNativeSize = true;

  int FrameCount() const { return static_cast<int>(SpriteFrames.size()); }
  int CurrentFrame() const { return mCurFrame; }

  void Play() {
    IsPlaying = true;
    Foward = true;
  }
  void PlayReverse() {
    IsPlaying = true;
    Foward = false;
  }
  void Pause() { IsPlaying = false; }
  void Resume() { IsPlaying = true; }
  void Stop();
  void Rewind();
  void SetSprite(int idx);

  static void Bind(engine::Binder<UGUISpriteAnimation>& b);

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  int mCurFrame = 0;
  float mDelta = 0.f;
};
