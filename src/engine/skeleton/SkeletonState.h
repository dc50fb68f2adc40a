#pragma once
// The animation state of one skeleton: tracks, each playing one animation entry at a time, with queued
// entries and listeners. Advanced once per frame in the animation phase by the player that owns it.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/SkeletonData.h"

namespace engine {

class AnimTrack;

// One fired event: its definition (compare by pointer) and the values of its key.
class SkeletonEvent {
 public:
  SkeletonEvent(const EventKey& key) : key_(&key) {}  // NOLINT: a view of the key
  const EventData* data() const { return key_->data; }
  const std::string& name() const { return key_->data->name; }
  float time() const { return key_->time; }
  int intValue() const { return key_->intValue; }
  float floatValue() const { return key_->floatValue; }
  const std::string& stringValue() const { return key_->stringValue; }

 private:
  const EventKey* key_;
};

using TrackCallback = std::function<void(AnimTrack&)>;
using EventCallback = std::function<void(AnimTrack&, const SkeletonEvent&)>;

// Listeners by kind; every add returns an id for removal.
class AnimListeners {
 public:
  int onStart(TrackCallback fn) { return add(Kind::Start, std::move(fn)); }
  int onInterrupt(TrackCallback fn) { return add(Kind::Interrupt, std::move(fn)); }
  int onEnd(TrackCallback fn) { return add(Kind::End, std::move(fn)); }
  int onComplete(TrackCallback fn) { return add(Kind::Complete, std::move(fn)); }
  int onEvent(EventCallback fn);
  void remove(int id);
  void clear() { entries_.clear(); }

 protected:
  friend class SkeletonState;
  enum class Kind { Start, Interrupt, End, Complete, Event };
  struct Entry {
    int id;
    Kind kind;
    TrackCallback track;
    EventCallback event;
  };
  int add(Kind kind, TrackCallback fn);
  void fire(Kind kind, AnimTrack& track) const;
  void fireEvent(AnimTrack& track, const SkeletonEvent& event) const;

  std::vector<Entry> entries_;
  int nextId_ = 1;
};

// One entry of a track: an animation and how far it has played.
class AnimTrack : public AnimListeners {
 public:
  const std::string& animationName() const { return animation_->name; }
  const AnimationData& animation() const { return *animation_; }
  int trackIndex() const { return trackIndex_; }
  bool loop = false;
  float timeScale = 1.f;
  float trackTime() const { return trackTime_; }
  // The animation's duration.
  float animationEnd() const { return animation_->duration; }
  // A non-looping entry that reached its end; it stays current, holding its last pose.
  bool isComplete() const { return completed_; }
  // Queued entries: seconds after the previous entry started (see SkeletonState::addAnimation).
  float delay() const { return delay_; }

 private:
  friend class SkeletonState;
  const AnimationData* animation_ = nullptr;
  int trackIndex_ = 0;
  float trackTime_ = 0.f;
  float delay_ = 0.f;
  bool started_ = false;
  bool completed_ = false;
  bool ended_ = false;
  uint64_t madeInAdvance_ = 0;  // the advance during which it was set; it first moves in the next
};

class SkeletonState : public AnimListeners {
 public:
  explicit SkeletonState(std::shared_ptr<SkeletonData> data = nullptr);

  void setData(std::shared_ptr<SkeletonData> data);
  const std::shared_ptr<SkeletonData>& data() const { return data_; }

  // Replaces the track's entry (the old one gets Interrupt, then End) and drops its queue. Null, with
  // the miss logged, for an unknown name.
  AnimTrack* setAnimation(int track, std::string_view name, bool loop);
  // Queues after the track's last entry; it starts `delay` seconds after that entry started, or, for a
  // delay of 0 or less, at that entry's end plus the delay. On an empty track it starts after `delay`.
  AnimTrack* addAnimation(int track, std::string_view name, bool loop, float delay);
  // Null when the track plays nothing.
  AnimTrack* getCurrent(int track) const;
  // The entry gets End; the queue is dropped.
  void clearTrack(int track);
  void clearTracks();

  float timeScale = 1.f;

  // One frame: every track moves by dt times the state's and the track's scale.
  void update(float dt);

 private:
  struct Track {
    std::unique_ptr<AnimTrack> current;
    std::deque<std::unique_ptr<AnimTrack>> queue;
    float waited = 0.f;  // time since an empty track got its first queued entry
  };
  Track& trackAt(int index);
  std::unique_ptr<AnimTrack> makeEntry(int track, std::string_view name, bool loop);
  void replace(Track& t, std::unique_ptr<AnimTrack> next);
  void endEntry(AnimTrack& entry, bool interrupted);
  void advanceTrack(int index, float dt);
  void startQueued(int index, float dt);
  void fire(Kind kind, AnimTrack& entry);
  void fireEvent(AnimTrack& entry, const EventKey& key);

  std::shared_ptr<SkeletonData> data_;
  std::vector<Track> tracks_;
  uint64_t advance_ = 0;
  bool advancing_ = false;
  // Entries that left their track while a callback of theirs may still run; freed after the advance.
  std::vector<std::unique_ptr<AnimTrack>> retired_;
};

}  // namespace engine
