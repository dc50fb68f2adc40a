/*
 * Two separate players step an index through a list of sprites and put the chosen one on an image.
 * The first compares a clock with the time the next frame is due, and its enabled state is its
 * playing state. The second adds up frame time and keeps a playing flag, so it stays enabled while
 * stopped.
 */
#include "ui/UGUISpriteAnimation.h"

#include <cstdlib>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace PelkFramework {

double UGUISpriteAnimation::Now() const {
  return ignoreTimeScale ? engine::Time::unscaledTimeAsDouble() : engine::Time::timeAsDouble();
}

int UGUISpriteAnimation::RepeatIndex(int val, int max) {
  // Without this guard a zero max would keep the loops below from ending. With 8 frames, -1 wraps
  // to 7 and 8 wraps to 0.
  if (max <= 0) return 0;
  while (val < 0) val += max;
  while (val >= max) val -= max;
  return val;
}

void UGUISpriteAnimation::Play() {
  if (frames.empty()) return;
  const int count = static_cast<int>(frames.size());
  // Only a one-shot run that stands at its end starts over; one paused midway goes on from its
  // frame. At frame 7 of 8, going forward, next is 8, so the index returns to 0.
  if (!enabled() && !loop) {
    const int next = framerate > 0 ? mIndex + 1 : mIndex - 1;
    if (next < 0 || next >= count) mIndex = framerate < 0 ? count - 1 : 0;
  }
  setEnabled(true);
  UpdateSprite();
}

void UGUISpriteAnimation::ResetToBeginning() {
  // A negative rate plays backwards, so its beginning is the last frame.
  mIndex = framerate < 0 && !frames.empty() ? static_cast<int>(frames.size()) - 1 : 0;
  UpdateSprite();
}

void UGUISpriteAnimation::UpdateSprite() {
  if (!image.get()) image = engine::Handle<engine::Image>(getComponent<engine::Image>());
  engine::Image* shown = image.get();
  if (!shown) {
    setEnabled(false);
    return;
  }
  // The next frame is timed from now, so a late frame is not caught up. A rate of 20 gives 0.05
  // seconds; zero is kept out of the division.
  if (framerate != 0) mUpdate = Now() + 1.0 / std::abs(framerate);
  if (mIndex < 0 || mIndex >= static_cast<int>(frames.size())) return;
  shown->setSprite(frames[static_cast<size_t>(mIndex)]);
  shown->setNativeSize();
}

void UGUISpriteAnimation::update() {
  if (frames.empty()) {
    setEnabled(false);
    return;
  }
  if (framerate == 0 || Now() <= mUpdate) return;
  const int count = static_cast<int>(frames.size());
  const int next = framerate > 0 ? mIndex + 1 : mIndex - 1;
  // The index stays on the last frame shown, which is how Play later recognises a finished run.
  if (!loop && (next < 0 || next >= count)) {
    setEnabled(false);
    return;
  }
  mIndex = RepeatIndex(next, count);
  UpdateSprite();
}

void UGUISpriteAnimation::Bind(engine::Binder<UGUISpriteAnimation>& b) {
  b.field("framerate", &UGUISpriteAnimation::framerate)
      .field("ignoreTimeScale", &UGUISpriteAnimation::ignoreTimeScale)
      .field("loop", &UGUISpriteAnimation::loop)
      .field("frames", &UGUISpriteAnimation::frames)
      .field("image", &UGUISpriteAnimation::image);
}

}  // namespace PelkFramework

void UGUISpriteAnimation::awake() {
  ImageSource = engine::Handle<engine::Image>(getComponent<engine::Image>());
}

void UGUISpriteAnimation::start() {
  if (AutoPlay) {
    Play();
  } else {
    // Without AutoPlay a playing flag set on the template is cleared here.
    IsPlaying = false;
  }
}

void UGUISpriteAnimation::SetSprite(int idx) {
  engine::Image* shown = ImageSource.get();
  if (!shown || idx < 0 || idx >= FrameCount()) return;
  shown->setSprite(SpriteFrames[static_cast<size_t>(idx)]);
  if (SetNativeSize) shown->setNativeSize();
}

void UGUISpriteAnimation::Stop() {
  mCurFrame = 0;
  SetSprite(0);
  IsPlaying = false;
}

void UGUISpriteAnimation::Rewind() {
  mCurFrame = 0;
  SetSprite(0);
  // Play also sets the direction to forward, so a reversed animation runs forward after a rewind.
  Play();
}

void UGUISpriteAnimation::update() {
  if (!IsPlaying || SpriteFrames.empty()) return;
  mDelta += engine::Time::deltaTime();
  // At 5 FPS a step needs more than 0.2 seconds of gathered time.
  if (!(mDelta > 1.f / FPS)) return;
  // The leftover is dropped: at most one frame per engine frame.
  mDelta = 0.f;
  mCurFrame += Foward ? 1 : -1;
  if (mCurFrame >= FrameCount()) {
    if (Loop) {
      mCurFrame = 0;
      SetSprite(0);
    } else {
      // The end frame is already on show, so only the index is pulled back: with 4 frames, 4
      // becomes 3, and PlayReverse would go on to 2.
      mCurFrame = FrameCount() - 1;
      IsPlaying = false;
    }
  } else if (mCurFrame < 0) {
    if (Loop) {
      mCurFrame = FrameCount() - 1;
      SetSprite(mCurFrame);
    } else {
      mCurFrame = 0;
      IsPlaying = false;
    }
  } else {
    SetSprite(mCurFrame);
  }
}

void UGUISpriteAnimation::Bind(engine::Binder<UGUISpriteAnimation>& b) {
  b.field("FPS", &UGUISpriteAnimation::FPS)
      .field("SpriteFrames", &UGUISpriteAnimation::SpriteFrames)
      .field("IsPlaying", &UGUISpriteAnimation::IsPlaying)
      .field("Foward", &UGUISpriteAnimation::Foward)
      .field("AutoPlay", &UGUISpriteAnimation::AutoPlay)
      .field("Loop", &UGUISpriteAnimation::Loop)
      .field("SetNativeSize", &UGUISpriteAnimation::SetNativeSize);
}
