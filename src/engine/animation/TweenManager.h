#pragma once
// Owns every tween of the running engine and advances them at the tween phase, in creation order.
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/detail/TweenCore.h"

namespace engine {

class TweenManager {
 public:
  TweenManager() = default;
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The running engine's, or null.
  static TweenManager* current();

  // Registers a new tween on `target` (may be null for an unowned sequence). A dead target gives an
  // empty handle.
  Tween add(std::unique_ptr<detail::TweenCore> core, Object* target);
  detail::TweenCore* lookup(uint32_t index, uint32_t generation) const;

  void advance(float deltaTime, float unscaledDeltaTime);
  // The scene's flush: tweens on a dying object are killed (onKill only).
  void onFlushed(Object& object);
  // Takes a top-level tween into a sequence.
  void adopt(detail::TweenCore& child, detail::TweenCore& sequence);

  int killById(std::string_view id, bool complete);
  int killTarget(const Object& target, bool complete);
  // Top-level tweens not yet killed.
  int activeCount() const;

 private:
  struct Slot {
    std::unique_ptr<detail::TweenCore> core;
    uint32_t generation = 1;
  };
  template <class Match>
  int killMatching(Match match, bool complete);
  void compact();
  void release(detail::TweenCore* core);
  void watch(const Object* key);
  void unwatch(const Object* key);
  // The watch count of a key, or end().
  std::vector<std::pair<const Object*, int>>::iterator findWatched(const Object* key);

  std::vector<Slot> slots_{1};  // slot 0 stands for "no tween"
  std::vector<uint32_t> freeSlots_;
  std::vector<detail::TweenCore*> order_;  // top-level tweens in creation order
  // Objects with live tweens and their counts, sorted by address: a flat list, so watching and unwatching
  // allocate nothing once it has grown.
  std::vector<std::pair<const Object*, int>> watched_;
  std::vector<detail::TweenCore*> dead_;  // compact()'s buffer, kept between frames
  int advancing_ = 0;
  bool dirty_ = false;
};

}  // namespace engine
