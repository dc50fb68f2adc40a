/*
 * Turns calls on tween handles into changes on the tweens that the TweenManager owns. Each call
 * resolves its handle afresh through core() and does nothing when that gives null, so handles can
 * be copied and kept after their tween is gone. Sequence calls also pass openSequence(), which
 * closes the timeline once playback has started, and place(), which checks a child, adds it to the
 * timeline and has the manager adopt it. From then on the child's own handle no longer resolves.
 */
#include "engine/animation/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/TweenManager.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
double nonNegative(float seconds) {
  // Negative, infinite and NaN times all become 0.
  return std::isfinite(seconds) && seconds > 0.f ? static_cast<double>(seconds) : 0.0;
}
}  // namespace

detail::TweenCore* Tween::core() const {
  TweenManager* m = TweenManager::current();
  detail::TweenCore* c = m ? m->lookup(index_, generation_) : nullptr;
  // A child is hidden as well as a killed tween, because its sequence now drives it. This also
  // keeps a tween from joining two sequences, and a sequence from taking items once it is nested.
  return c && !c->killed && !c->parent ? c : nullptr;
}

Tween& Tween::setEase(Ease ease) {
  if (auto* c = core()) c->ease = ease;
  return *this;
}

Tween& Tween::setLoops(int n, LoopType type) {
  if (auto* c = core()) {
    // Any negative count means endless and 0 is raised to 1: -5 becomes -1.
    c->loops = n < 0 ? -1 : std::max(n, 1);
    c->loopType = type;
  }
  return *this;
}

Tween& Tween::setDelay(float seconds) {
  if (auto* c = core()) c->delay = nonNegative(seconds);
  return *this;
}

Tween& Tween::setUpdate(bool ignoreTimeScale) {
  if (auto* c = core()) c->ignoreTimeScale = ignoreTimeScale;
  return *this;
}

Tween& Tween::setId(std::string id) {
  if (auto* c = core()) c->id = std::move(id);
  return *this;
}

Tween& Tween::setSnapping(bool snap) {
  if (auto* c = core()) c->snapping = snap;
  return *this;
}

Tween& Tween::setRelative(bool relative) {
  if (auto* c = core()) c->relative = relative;
  return *this;
}

Tween& Tween::from() {
  if (auto* c = core()) c->isFrom = true;
  return *this;
}

Tween& Tween::setAutoKill(bool autoKill) {
  if (auto* c = core()) c->autoKill = autoKill;
  return *this;
}

Tween& Tween::onStart(TweenCallback fn) {
  if (auto* c = core()) c->onStart = std::move(fn);
  return *this;
}

Tween& Tween::onUpdate(TweenCallback fn) {
  if (auto* c = core()) c->onUpdate = std::move(fn);
  return *this;
}

Tween& Tween::onStepComplete(TweenCallback fn) {
  if (auto* c = core()) c->onStepComplete = std::move(fn);
  return *this;
}

Tween& Tween::onComplete(TweenCallback fn) {
  if (auto* c = core()) c->onComplete = std::move(fn);
  return *this;
}

Tween& Tween::onKill(TweenCallback fn) {
  if (auto* c = core()) c->onKill = std::move(fn);
  return *this;
}

void Tween::kill(bool complete) {
  if (auto* c = core()) c->kill(complete);
}

void Tween::complete() {
  if (auto* c = core()) c->complete();
}

void Tween::pause() {
  if (auto* c = core()) c->paused = true;
}

void Tween::play() {
  if (auto* c = core()) c->paused = false;
}

void Tween::restart() {
  if (auto* c = core()) c->restart();
}

bool Tween::isActive() const {
  return core() != nullptr;
}

bool Tween::isPlaying() const {
  auto* c = core();
  // A tween that has completed but was not killed is still active, yet not playing.
  return c && !c->paused && !c->completed;
}

float Tween::duration() const {
  auto* c = core();
  return c ? static_cast<float>(c->duration) : 0.f;
}

int Tween::completedLoops() const {
  auto* c = core();
  return c ? c->completedCycles : 0;
}

namespace {

detail::SequenceCore* openSequence(detail::TweenCore* c) {
  // The cast gives null for a dead handle and for a plain tween, so the timeline calls skip both
  // without a warning.
  auto* seq = dynamic_cast<detail::SequenceCore*>(c);
  if (seq && seq->started) {
    Log::warning("a sequence that has started playing takes no more items", "engine");
    return nullptr;
  }
  return seq;
}

// Puts the child on the timeline at `at`; false when it cannot join.
bool place(detail::SequenceCore& seq, double at, detail::TweenCore* child) {
  // The child is null when its handle is dead or already belongs to a sequence.
  if (!child || child == &seq) {
    Log::warning("a dead tween, or the sequence itself, cannot join a sequence", "engine");
    return false;
  }
  if (child->started) {
    Log::warning("a tween that has started playing cannot join a sequence", "engine");
    return false;
  }
  if (child->endless()) {
    Log::warning("an endless tween in a sequence plays one cycle", "engine");
    // An endless child has no end that later items could follow, so it is cut to one cycle before
    // it is added.
    child->loops = 1;
  }
  seq.add(at, child, {});
  // The manager exists here, because core() resolved both tweens through it. Adoption comes last,
  // after every check, so a refused child keeps running on its own.
  TweenManager::current()->adopt(*child, seq);
  return true;
}

}  // namespace

Sequence& Sequence::insert(float at, Tween tween) {
  if (auto* seq = openSequence(core())) place(*seq, nonNegative(at), tween.core());
  return *this;
}

Sequence& Sequence::append(Tween tween) {
  auto* seq = openSequence(core());
  if (!seq) return *this;
  // Read before place(), so that lastAppendAt holds the child's start even if adding it lengthens
  // the sequence.
  const double at = seq->duration;
  if (place(*seq, at, tween.core())) seq->lastAppendAt = at;
  return *this;
}

Sequence& Sequence::join(Tween tween) {
  // Starts together with the latest appended tween; intervals, callbacks and inserts in between do
  // not move lastAppendAt here.
  if (auto* seq = openSequence(core())) place(*seq, seq->lastAppendAt, tween.core());
  return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
  // Only the end moves: with a duration of 2, an interval of 0.5 makes the next append start at
  // 2.5, while join() still uses the earlier start.
  if (auto* seq = openSequence(core())) seq->duration += nonNegative(seconds);
  return *this;
}

Sequence& Sequence::prependInterval(float seconds) {
  if (auto* seq = openSequence(core())) seq->shift(nonNegative(seconds));
  return *this;
}

Sequence& Sequence::appendCallback(TweenCallback fn) {
  if (auto* seq = openSequence(core())) seq->add(seq->duration, nullptr, std::move(fn));
  return *this;
}

Sequence& Sequence::insertCallback(float at, TweenCallback fn) {
  if (auto* seq = openSequence(core())) seq->add(nonNegative(at), nullptr, std::move(fn));
  return *this;
}

}  // namespace engine
