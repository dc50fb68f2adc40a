/*
 * Computes particles from a clock instead of storing them: elapsed_ and the settings alone
 * determine which particles exist, where they are and how faded. The scheduler advances the clock
 * of each active system, while play, stop, pause, clear and simulate merely change the clock and
 * its flags. liveParticles() then derives the visible set for drawing, hashing each particle's
 * number so that its random choices stay the same from frame to frame. Changing a setting in
 * mid-play therefore also changes particles already out.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/core/Cast.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/Binder.h"

namespace engine {

void ParticleSystem::awake() {
  if (ParticleScheduler* s = ParticleScheduler::current()) s->add(*this);
}

void ParticleSystem::onEnable() {
  if (main.playOnAwake) restartClock();
}

// Also serves as stop() and as the natural end in advanceBy(). With running_ false no particles
// are reported, so those still out vanish at once.
void ParticleSystem::onDisable() {
  running_ = false;
  paused_ = false;
  elapsed_ = 0.0;
  clearedAt_ = 0.0;
}

std::vector<ParticleSystem*> ParticleSystem::covered(bool withChildren) {
  if (!withChildren) return {this};
  std::vector<ParticleSystem*> all = sceneObject().getComponentsInChildren<ParticleSystem>(false);
  // The search may leave this system out; it is then put in front, so a call reaches at least the
  // system it was made on.
  if (std::find(all.begin(), all.end(), this) == all.end()) all.insert(all.begin(), this);
  return all;
}

void ParticleSystem::restartClock() {
  running_ = true;
  paused_ = false;
  elapsed_ = 0.0;
  clearedAt_ = 0.0;
}

void ParticleSystem::play(bool withChildren) {
  for (ParticleSystem* p : covered(withChildren)) p->restartClock();
}

void ParticleSystem::stop(bool withChildren) {
  for (ParticleSystem* p : covered(withChildren)) p->onDisable();
}

void ParticleSystem::pause(bool withChildren) {
  for (ParticleSystem* p : covered(withChildren)) {
    if (p->running_) p->paused_ = true;
  }
}

// Moves a mark instead of deleting: particles emitted up to now fall outside the window, and
// emission goes on.
void ParticleSystem::clear(bool withChildren) {
  for (ParticleSystem* p : covered(withChildren)) p->clearedAt_ = p->elapsed_;
}

void ParticleSystem::simulate(float t, bool withChildren, bool restart) {
  for (ParticleSystem* p : covered(withChildren)) {
    if (restart || !p->running_) p->restartClock();
    // Negative t counts as 0. simulationSpeed isn't applied here, unlike in advance().
    p->advanceBy(std::max(0.0, static_cast<double>(t)));
    // advanceBy() may have reached the end and stopped the system; a stopped one must not be left
    // paused.
    if (p->running_) p->paused_ = true;
  }
}

double ParticleSystem::startDelaySeconds() const {
  return static_cast<double>(main.startDelay.min) * static_cast<double>(main.startDelayMultiplier);
}

double ParticleSystem::lifetimeMax() const {
  return static_cast<double>(main.startLifetime.max) * static_cast<double>(main.startLifetimeMultiplier);
}

// The last particle can leave at the end of duration and live for the longest lifetime: delay 1,
// duration 5 and lifetime 2 give 8.
double ParticleSystem::lifeEndSeconds() const {
  return startDelaySeconds() + static_cast<double>(main.duration) + lifetimeMax();
}

bool ParticleSystem::isEmitting() const {
  if (!running_ || paused_ || !emission.enabled) return false;
  double from = startDelaySeconds();
  return elapsed_ >= from && (main.loop || elapsed_ < from + static_cast<double>(main.duration));
}

float ParticleSystem::time() const {
  double t = std::max(0.0, elapsed_ - startDelaySeconds());
  // Returns before fmod, which yields NaN for a zero divisor.
  if (main.duration <= 0.f) return 0.f;
  // With delay 1 and duration 5, 13 seconds on the clock is 12 since the start, and 12 mod 5 = 2.
  if (main.loop) return static_cast<float>(std::fmod(t, static_cast<double>(main.duration)));
  return static_cast<float>(std::min(t, static_cast<double>(main.duration)));
}

int ParticleSystem::particleCount() const {
  if (!running_ || !emission.enabled) return 0;
  // Counts as if each particle lived the longest lifetime, so liveParticles() may return fewer. At
  // 10 per second, no delay, 3 seconds elapsed and lifetime 2, the window is 1..3 and the count
  // 20.
  double from = std::max({startDelaySeconds(), clearedAt_, elapsed_ - lifetimeMax()});
  double to =
      main.loop ? elapsed_ : std::min(elapsed_, startDelaySeconds() + static_cast<double>(main.duration));
  if (to <= from) return 0;
  double rate =
      static_cast<double>(emission.rateOverTime) * static_cast<double>(emission.rateOverTimeMultiplier);
  return truncToInt32(std::floor((to - from) * std::max(0.0, rate)));
}

namespace {

// A value in [0, 1) for particle `index` and channel `k`.
float unitRandom(uint64_t index, uint64_t k) {
  // index * 4 + k gives each particle four separate inputs, so k must stay in 0..3; k = 4 would
  // repeat the next particle's channel 0.
  uint64_t z = index * 4 + k + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The shift leaves 24 bits, which a float holds exactly, so the quotient stays below 1.
  return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

float pick(const MinMaxFloat& range, float t) {
  return range.min + (range.max - range.min) * t;
}

// A frame draws at most this many particles, however high the rate.
constexpr double kMaxDrawn = 4096.0;

}  // namespace

std::vector<ParticleSystem::Particle> ParticleSystem::liveParticles() const {
  std::vector<Particle> out;
  const double rate =
      static_cast<double>(emission.rateOverTime) * static_cast<double>(emission.rateOverTimeMultiplier);
  // Written as !(rate > 0.0) so that NaN is turned away along with zero and negative rates.
  if (!running_ || !emission.enabled || !(rate > 0.0) || !std::isfinite(rate)) return out;
  const double from = startDelaySeconds();
  const double windowEnd =
      main.loop ? elapsed_ : std::min(elapsed_, from + static_cast<double>(main.duration));
  const double oldest = std::max({from, clearedAt_, elapsed_ - lifetimeMax()});
  if (windowEnd < oldest) return out;
  // Particle k (from 1) leaves at from + k / rate, so a window of t seconds holds floor(t * rate) of them,
  // as the clock counts.
  const double first = std::floor((oldest - from) * rate) + 1.0;
  // The cap counts from the oldest particle, so above it the newest ones are left out.
  const double last = std::min(std::floor((windowEnd - from) * rate), first + kMaxDrawn - 1.0);
  for (double i = first; i <= last; i += 1.0) {
    const double emitted = from + i / rate;
    const auto index = static_cast<uint64_t>(i);
    const double life = static_cast<double>(pick(main.startLifetime, unitRandom(index, 0))) *
                        static_cast<double>(main.startLifetimeMultiplier);
    const double age = elapsed_ - emitted;
    // This particle's own lifetime may be shorter than the longest one used for the window. The
    // test also keeps age / life below from dividing by zero.
    if (!(life > 0.0) || age >= life) continue;
    const float angle = unitRandom(index, 1) * 6.2831853f;
    // Straight flight at constant speed from the emitter: speed 3 at age 2 is 6 units out.
    const float distance = pick(main.startSpeed, unitRandom(index, 2)) * static_cast<float>(age);
    Particle p;
    p.position = Vector3(std::cos(angle) * distance, std::sin(angle) * distance, 0.f);
    p.size = pick(main.startSize, unitRandom(index, 3));
    p.color = main.startColor;
    // Fades linearly: at age 0.5 of a life of 2, alpha is multiplied by 0.75.
    p.color.a *= static_cast<float>(1.0 - age / life);
    out.push_back(p);
  }
  return out;
}

void ParticleSystem::advanceBy(double seconds) {
  elapsed_ += seconds;
  // Waits for the last particle to expire, not just for emission to end. A looping system runs
  // until it is stopped.
  if (!main.loop && elapsed_ >= lifeEndSeconds()) onDisable();
}

void ParticleSystem::advance(float scaledDt, float unscaledDt) {
  if (!running_ || paused_) return;
  float dt = main.useUnscaledTime ? unscaledDt : scaledDt;
  advanceBy(static_cast<double>(dt) * static_cast<double>(main.simulationSpeed));
}

ParticleScheduler* ParticleScheduler::current() {
  Engine* e = Engine::current();
  return e ? &e->particles() : nullptr;
}

void ParticleScheduler::advance(float scaledDt, float unscaledDt) {
  std::erase_if(systems_, [](const Handle<ParticleSystem>& h) { return h.get() == nullptr; });
  // Iterates over a copy, because a change to systems_ during the loop would invalidate its
  // iterators. The buffer is taken from snapshot_ and given back to reuse its storage.
  std::vector<Handle<ParticleSystem>> snapshot = snapshot_.take();
  snapshot.assign(systems_.begin(), systems_.end());
  for (const auto& h : snapshot) {
    ParticleSystem* p = h.get();
    // Checked again, since a system may have been destroyed after the copy was made.
    if (p && p->isActiveAndEnabled()) p->advance(scaledDt, unscaledDt);
  }
  snapshot_.give(std::move(snapshot));
}

namespace {

void bindRange(Binder<MinMaxFloat>& b) {
  b.field("min", &MinMaxFloat::min).field("max", &MinMaxFloat::max);
}

void bindMain(Binder<ParticleSystem::MainModule>& b) {
  using M = ParticleSystem::MainModule;
  // The strings are the keys templates use, so renaming one breaks existing templates, while the
  // C++ members can be renamed freely. The three ranges are nested objects with min and max, bound
  // by bindRange.
  b.field("duration", &M::duration)
      .field("loop", &M::loop)
      .object("startDelay", &M::startDelay, bindRange)
      .field("startDelayMultiplier", &M::startDelayMultiplier)
      .object("startLifetime", &M::startLifetime, bindRange)
      .field("startLifetimeMultiplier", &M::startLifetimeMultiplier)
      .field("playOnAwake", &M::playOnAwake)
      .field("useUnscaledTime", &M::useUnscaledTime)
      .field("simulationSpeed", &M::simulationSpeed)
      .object("startSpeed", &M::startSpeed, bindRange)
      .object("startSize", &M::startSize, bindRange)
      .field("startColor", &M::startColor);
}

void bindEmission(Binder<ParticleSystem::EmissionModule>& b) {
  using E = ParticleSystem::EmissionModule;
  b.field("enabled", &E::enabled)
      .field("rateOverTime", &E::rateOverTime)
      .field("rateOverTimeMultiplier", &E::rateOverTimeMultiplier);
}

}  // namespace

// Effect templates give the clock's settings by these names.
void ParticleSystem::Bind(Binder<ParticleSystem>& b) {
  b.object("main", &ParticleSystem::main, bindMain)
      .object("emission", &ParticleSystem::emission, bindEmission);
}

}  // namespace engine
