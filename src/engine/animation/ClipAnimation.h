#pragma once
// Plays named clips of given lengths (set in templates): one clip at a time, on scaled time; a clip that
// does not loop stops at its end.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/template/Binder.h"

namespace engine {

class ClipAnimation : public Behaviour {
 public:
  // Clip i is clipNames[i], clipLengths[i] seconds long (1 when missing); wrapLoop makes every clip loop.
  std::vector<std::string> clipNames;
  std::vector<float> clipLengths;
  bool wrapLoop = false;

  void addClip(std::string name, float length) {
    clipNames.push_back(std::move(name));
    clipLengths.resize(clipNames.size() - 1, 1.f);
    clipLengths.push_back(length);
  }

  // False (and a warning) for a clip it does not have.
  bool play(std::string_view name);
  void stop();
  bool isPlaying() const { return !playing_.empty(); }
  bool isPlaying(std::string_view name) const { return playing_ == name; }
  const std::string& playingClip() const { return playing_; }
  float time() const { return time_; }

  static void Bind(Binder<ClipAnimation>& b);

 protected:
  void update() override;

 private:
  std::string playing_;
  float length_ = 0.f;
  bool loop_ = false;
  float time_ = 0.f;
};

}  // namespace engine
