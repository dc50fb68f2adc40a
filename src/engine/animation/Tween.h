#pragma once
// Handles to running tweens. A handle whose tween has been killed (or taken into a sequence) does
// nothing; setters chain. The tweens themselves live in the engine's TweenManager.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/animation/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo, Incremental };
// Fast takes the shortest way; FullTurn interpolates Euler angles as given, so whole turns count;
// the axis-add modes add the value as a rotation in world or local axes.
enum class RotateMode { Fast, FullTurn, WorldAxisAdd, LocalAxisAdd };

using TweenCallback = std::function<void()>;

namespace detail {
class TweenCore;
}
class TweenManager;

class Tween {
 public:
  Tween() = default;

  Tween& setEase(Ease ease);
  // n cycles; -1 plays forever.
  Tween& setLoops(int n, LoopType type = LoopType::Restart);
  Tween& setDelay(float seconds);
  Tween& setUpdate(bool ignoreTimeScale);
  Tween& setId(std::string id);
  Tween& setSnapping(bool snap);
  Tween& setRelative(bool relative = true);
  Tween& from();
  Tween& setAutoKill(bool autoKill);

  Tween& onStart(TweenCallback fn);
  Tween& onUpdate(TweenCallback fn);
  Tween& onStepComplete(TweenCallback fn);
  Tween& onComplete(TweenCallback fn);
  Tween& onKill(TweenCallback fn);

  void kill(bool complete = false);
  void complete();
  void pause();
  void play();
  void restart();
  bool isActive() const;
  bool isPlaying() const;

  // Seconds of one cycle.
  float duration() const;
  // Completed cycles so far.
  int completedLoops() const;

  friend bool operator==(const Tween&, const Tween&) = default;

 protected:
  detail::TweenCore* core() const;

 private:
  friend class TweenManager;
  friend class Sequence;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

class Sequence : public Tween {
 public:
  Sequence() = default;

  // Children join the timeline before the sequence first plays; afterwards they are refused.
  Sequence& append(Tween tween);
  Sequence& join(Tween tween);
  Sequence& insert(float at, Tween tween);
  Sequence& appendInterval(float seconds);
  Sequence& prependInterval(float seconds);
  Sequence& appendCallback(TweenCallback fn);
  Sequence& insertCallback(float at, TweenCallback fn);

  // Views a handle as a sequence; the timeline calls do nothing unless it is one.
  explicit Sequence(Tween t) : Tween(t) {}
};

}  // namespace engine
