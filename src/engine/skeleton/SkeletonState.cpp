/*
 * Plays animations on numbered tracks and tells listeners when entries start, cross events,
 * complete, are interrupted and end. update moves the tracks in index order; advanceTrack moves
 * one entry's time, fires what the step crossed, then starts the next queued entry if it is due.
 * Listeners may change the tracks while they run, so replaced entries go to retired_ instead of
 * being freed, and advanceTrack checks after each callback that its entry is still current.
 * advance_ numbers the updates, which keeps an entry made in a callback from moving in that same
 * update.
 */
#include "engine/skeleton/SkeletonState.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"

namespace engine {

// Track and event listeners draw their ids from one counter, so remove needs nothing but the id.
// An unknown id removes nothing.
int AnimListeners::add(Kind kind, TrackCallback fn) {
  entries_.push_back({nextId_, kind, std::move(fn), {}});
  return nextId_++;
}

int AnimListeners::onEvent(EventCallback fn) {
  entries_.push_back({nextId_, Kind::Event, {}, std::move(fn)});
  return nextId_++;
}

void AnimListeners::remove(int id) {
  std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

// Over a snapshot: a listener may add or remove listeners while it runs.
void AnimListeners::fire(Kind kind, AnimTrack& track) const {
  // A listener removed during this call is still in the copy and still runs; one added is first
  // heard at the next.
  std::vector<Entry> snapshot = entries_;
  for (const Entry& e : snapshot)
    if (e.kind == kind && e.track) guarded(nullptr, "skeleton animation listener", [&] { e.track(track); });
}

void AnimListeners::fireEvent(AnimTrack& track, const SkeletonEvent& event) const {
  std::vector<Entry> snapshot = entries_;
  for (const Entry& e : snapshot)
    if (e.kind == Kind::Event && e.event)
      guarded(nullptr, "skeleton event listener", [&] { e.event(track, event); });
}

SkeletonState::SkeletonState(std::shared_ptr<SkeletonData> data) : data_(std::move(data)) {}

void SkeletonState::setData(std::shared_ptr<SkeletonData> data) {
  // The tracks are cleared while the old data is still held, because their entries point to its
  // animations and End callbacks run here.
  clearTracks();
  data_ = std::move(data);
}

SkeletonState::Track& SkeletonState::trackAt(int index) {
  // Asking for track 3 of an empty list makes tracks 0 to 3. Growing may move the tracks, so a
  // reference must be fetched again after any callback. makeEntry has already refused negative
  // indices.
  if (static_cast<size_t>(index) >= tracks_.size()) tracks_.resize(static_cast<size_t>(index) + 1);
  return tracks_[static_cast<size_t>(index)];
}

std::unique_ptr<AnimTrack> SkeletonState::makeEntry(int track, std::string_view name, bool loop) {
  // Callers make the entry before they touch the track, so a failed request leaves what is playing
  // and queued as it was.
  if (track < 0) {
    Log::error(fmt::format("animation track {} does not exist", track), "engine");
    return nullptr;
  }
  const AnimationData* animation = data_ ? data_->findAnimation(name) : nullptr;
  if (!animation) {
    std::string owner = !data_                        ? std::string("no data")
                        : !data_->assetPath().empty() ? data_->assetPath()
                                                      : data_->name();
    Log::error(fmt::format("animation not found: {} ({})", name, owner), "engine");
    return nullptr;
  }
  auto entry = std::make_unique<AnimTrack>();
  entry->animation_ = animation;
  entry->trackIndex_ = track;
  entry->loop = loop;
  // An entry made during an update carries that update's number, and advanceTrack skips it until
  // the next; 0 marks one made between updates.
  entry->madeInAdvance_ = advancing_ ? advance_ : 0;
  return entry;
}

void SkeletonState::fire(Kind kind, AnimTrack& entry) {
  // The entry's own listeners hear it before the state's.
  entry.AnimListeners::fire(kind, entry);
  AnimListeners::fire(kind, entry);
}

void SkeletonState::fireEvent(AnimTrack& entry, const EventKey& key) {
  SkeletonEvent event(key);
  entry.AnimListeners::fireEvent(entry, event);
  AnimListeners::fireEvent(entry, event);
}

void SkeletonState::endEntry(AnimTrack& entry, bool interrupted) {
  if (entry.ended_) return;
  // Marked before the callbacks run, so one that replaces or clears tracks cannot end the entry
  // twice. Interrupt comes before End.
  entry.ended_ = true;
  if (interrupted) fire(Kind::Interrupt, entry);
  fire(Kind::End, entry);
}

// The old entry is kept alive until the next frame: it may be replaced from inside its own callback.
void SkeletonState::replace(Track& t, std::unique_ptr<AnimTrack> next) {
  std::unique_ptr<AnimTrack> old = std::move(t.current);
  // The new entry is in place before the old one's callbacks run, so getCurrent inside them
  // returns the new one.
  t.current = std::move(next);
  if (old) {
    AnimTrack& ref = *old;
    retired_.push_back(std::move(old));
    endEntry(ref, true);
  }
}

AnimTrack* SkeletonState::setAnimation(int track, std::string_view name, bool loop) {
  std::unique_ptr<AnimTrack> entry = makeEntry(track, name, loop);
  if (!entry) return nullptr;
  AnimTrack* made = entry.get();
  Track& t = trackAt(track);
  // Queued entries never played, so they are dropped without Interrupt or End. This happens before
  // replace, so that whatever the old entry's callbacks queue is kept.
  std::deque<std::unique_ptr<AnimTrack>> dropped = std::move(t.queue);
  t.queue.clear();
  replace(t, std::move(entry));
  return made;
}

AnimTrack* SkeletonState::addAnimation(int track, std::string_view name, bool loop, float delay) {
  std::unique_ptr<AnimTrack> entry = makeEntry(track, name, loop);
  if (!entry) return nullptr;
  entry->delay_ = delay;
  AnimTrack* made = entry.get();
  Track& t = trackAt(track);
  // On an idle track the delay counts from this call. Adding more entries behind it does not
  // restart the wait.
  if (!t.current && t.queue.empty()) t.waited = 0.f;
  t.queue.push_back(std::move(entry));
  return made;
}

AnimTrack* SkeletonState::getCurrent(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
  return tracks_[static_cast<size_t>(track)].current.get();
}

void SkeletonState::clearTrack(int track) {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
  Track& t = tracks_[static_cast<size_t>(track)];
  t.queue.clear();
  // A cleared entry fires End but no Interrupt.
  if (std::unique_ptr<AnimTrack> old = std::move(t.current)) {
    AnimTrack& ref = *old;
    retired_.push_back(std::move(old));
    endEntry(ref, false);
  }
}

void SkeletonState::clearTracks() {
  for (size_t i = 0; i < tracks_.size(); ++i) clearTrack(static_cast<int>(i));
}

void SkeletonState::update(float dt) {
  // Pointers to retired entries stop being valid here.
  if (!advancing_) retired_.clear();
  advancing_ = true;
  ++advance_;
  const float scaled = dt * timeScale;
  // By index: callbacks may add tracks.
  for (size_t i = 0; i < tracks_.size(); ++i) advanceTrack(static_cast<int>(i), scaled);
  advancing_ = false;
}

void SkeletonState::startQueued(int index, float leftover) {
  Track& t = tracks_[static_cast<size_t>(index)];
  std::unique_ptr<AnimTrack> next = std::move(t.queue.front());
  t.queue.pop_front();
  // The rest of the queue is held aside while the old entry's callbacks run, then goes behind
  // anything they queued.
  std::deque<std::unique_ptr<AnimTrack>> rest = std::move(t.queue);
  replace(tracks_[static_cast<size_t>(index)], std::move(next));
  // A callback of the old entry may have set or queued something else meanwhile.
  Track& now = tracks_[static_cast<size_t>(index)];
  for (auto& e : rest) now.queue.push_back(std::move(e));
  AnimTrack* started = now.current.get();
  // The time past the start moment is passed on, so chained animations lose none: if the start was
  // due at 1.0 and the old entry reached 1.25, the new one begins by advancing 0.25 times its own
  // scale.
  if (started && started->madeInAdvance_ != advance_ && leftover > 0.f) advanceTrack(index, leftover);
}

void SkeletonState::advanceTrack(int index, float dt) {
  auto still = [this, index](const AnimTrack* entry) {
    return tracks_[static_cast<size_t>(index)].current.get() == entry;
  };
  AnimTrack* entry = tracks_[static_cast<size_t>(index)].current.get();
  if (!entry) {
    Track& t = tracks_[static_cast<size_t>(index)];
    if (t.queue.empty()) return;
    t.waited += dt;
    // An idle track counts its own waiting time, and a negative delay counts as 0. With a delay of
    // 0.5, two steps of 0.3 start the entry on the second with 0.1 left over.
    const float due = std::max(0.f, t.queue.front()->delay_);
    if (t.waited >= due) startQueued(index, t.waited - due);
    return;
  }
  if (entry->madeInAdvance_ == advance_) return;

  const float d = dt * entry->timeScale;
  // Start fires on the first advance and not in setAnimation, so listeners added to the returned
  // entry before then hear it.
  const bool first = !entry->started_;
  if (first) {
    entry->started_ = true;
    fire(Kind::Start, *entry);
    if (!still(entry)) return;
  }
  // The step is open at t0 and closed at t1, so an event on a boundary fires once: one at 0.5
  // fires in the step from 0.4 to 0.5 and not in the step that begins at 0.5.
  const float t0 = entry->trackTime_;
  const float t1 = t0 + d;
  entry->trackTime_ = t1;
  const AnimationData& anim = *entry->animation_;
  const float duration = anim.duration;

  // Events of each crossed cycle in time order; the very first advance also takes events at 0.
  auto crosses = [&](float at) { return (at > t0 || (first && at == 0.f)) && at <= t1; };
  // Track time is not wrapped; each event is shifted by whole cycles instead. With a duration of 1
  // and a step from 0.8 to 2.1, an event at 0.9 fires at 0.9 and 1.9, then Complete fires twice,
  // after all the events. A duration of 0 must stay out of this branch, which divides by it.
  if (entry->loop && duration > 0.f) {
    const double length = static_cast<double>(duration);
    const double c0 = std::floor(static_cast<double>(t0) / length);
    const double c1 = std::floor(static_cast<double>(t1) / length);
    for (double c = c0; c <= c1; c += 1.0) {
      for (const EventKey& key : anim.events) {
        if (key.time > duration) continue;
        if (crosses(static_cast<float>(c * length + static_cast<double>(key.time)))) {
          fireEvent(*entry, key);
          if (!still(entry)) return;
        }
      }
    }
    for (double c = c0; c < c1; c += 1.0) {
      fire(Kind::Complete, *entry);
      if (!still(entry)) return;
    }
  } else {
    for (const EventKey& key : anim.events) {
      if (key.time > duration) continue;
      if (crosses(key.time)) {
        fireEvent(*entry, key);
        if (!still(entry)) return;
      }
    }
    // A non-looping entry completes once but stays current and keeps counting time, which the
    // queue check below relies on. A looping entry of duration 0 also lands here and completes
    // again on later advances.
    if (entry->loop || !entry->completed_) {
      if (t1 >= duration) {
        entry->completed_ = !entry->loop;
        fire(Kind::Complete, *entry);
        if (!still(entry)) return;
      }
    }
  }

  Track& t = tracks_[static_cast<size_t>(index)];
  if (t.queue.empty()) return;
  const AnimTrack& next = *t.queue.front();
  // A positive delay counts from the current entry's start, any other from its duration. With a
  // duration of 2, delays of 0.5, 0, -0.5 and -3 start the next entry at 0.5, 2, 1.5 and 0. For a
  // looping entry the duration is the end of its first cycle.
  const float startAt = next.delay_ > 0.f ? next.delay_ : std::max(0.f, duration + next.delay_);
  if (entry->trackTime_ >= startAt) startQueued(index, entry->trackTime_ - startAt);
}

}  // namespace engine
