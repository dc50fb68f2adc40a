#pragma once
// What the app loop runs on: an event pump, a presenter and a real-time clock.
namespace engine {

class Backend {
 public:
  virtual ~Backend() = default;
  virtual void pump() {}
  virtual void present() {}
  virtual double realSeconds() = 0;
};

// No window: each frame takes `frameSeconds` of simulated real time, so runs never sleep.
class HeadlessBackend final : public Backend {
 public:
  explicit HeadlessBackend(double frameSeconds = 1.0 / 60.0) : frameSeconds_(frameSeconds) {}
  void pump() override { now_ += frameSeconds_; }
  double realSeconds() override { return now_; }

 private:
  double frameSeconds_;
  double now_ = 0.0;
};

}  // namespace engine
