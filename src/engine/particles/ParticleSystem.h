#pragma once
// A particle system as a clock: when it plays, emits and is alive, without simulating particles.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/ReusedBuffer.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
template <class T>
class Binder;
}

namespace engine {

// A value given as a constant (min == max) or as a range.
struct MinMaxFloat {
  float min = 0.f;
  float max = 0.f;
  MinMaxFloat() = default;
  MinMaxFloat(float constant) : min(constant), max(constant) {}  // NOLINT: implicit like a constant curve
  MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
};

class ParticleSystem : public Behaviour {
 public:
  struct MainModule {
    float duration = 5.f;
    bool loop = true;
    MinMaxFloat startDelay = 0.f;
    float startDelayMultiplier = 1.f;
    MinMaxFloat startLifetime = 5.f;
    float startLifetimeMultiplier = 1.f;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    float simulationSpeed = 1.f;
    // The look of each particle: drawn only, the clock ignores them.
    MinMaxFloat startSpeed = 5.f;
    MinMaxFloat startSize = 1.f;
    Color startColor = Color::white();
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10.f;
    float rateOverTimeMultiplier = 1.f;
  };

  MainModule main;
  EmissionModule emission;

  static void Bind(Binder<ParticleSystem>& b);

  // Restarts the clock at 0 (also on a paused system).
  void play(bool withChildren = true);
  // Ends emission and removes the particles.
  void stop(bool withChildren = true);
  void pause(bool withChildren = true);
  void clear(bool withChildren = true);
  // Advances by t seconds (from 0 when restart) and leaves the system paused; (0, true, true) rewinds.
  void simulate(float t, bool withChildren = true, bool restart = true);

  bool isPlaying() const { return running_ && !paused_; }
  bool isPaused() const { return running_ && paused_; }
  bool isEmitting() const;
  bool isAlive() const { return running_; }
  // Seconds into the current cycle, after the start delay.
  float time() const;
  // Particles emitted within the last lifetime, since the last clear.
  int particleCount() const;

  // A live particle as drawn: emitted at an even rate through the emission window, flying out from the
  // centre in a direction of its own, fading over its life. Its randoms come from its index, so a frame is
  // the same for the same time.
  struct Particle {
    Vector3 position;  // local to the system
    float size = 0.f;
    Color color;
  };
  std::vector<Particle> liveParticles() const;

  // The delay, emission window end and life end, in seconds since play.
  double startDelaySeconds() const;
  double lifeEndSeconds() const;

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  friend class ParticleScheduler;
  std::vector<ParticleSystem*> covered(bool withChildren);
  void restartClock();
  void advance(float scaledDt, float unscaledDt);
  void advanceBy(double seconds);
  double lifetimeMax() const;

  bool running_ = false;
  bool paused_ = false;
  double elapsed_ = 0.0;
  double clearedAt_ = 0.0;
};

// Advances every live particle system at the animation phase.
class ParticleScheduler {
 public:
  static ParticleScheduler* current();
  void add(ParticleSystem& system) { systems_.emplace_back(&system); }
  void advance(float scaledDt, float unscaledDt);

 private:
  std::vector<Handle<ParticleSystem>> systems_;
  ReusedBuffer<Handle<ParticleSystem>> snapshot_;
};

}  // namespace engine
