#pragma once
// The character kit's animation interfaces, kinds and animator names.
#include <cstdint>
#include <functional>
#include <string_view>

enum class AnimCtrlEnum : uint8_t { CharAnimator = 1, CharAnimation = 2 };

class IAnimCtrl {
 public:
  virtual ~IAnimCtrl() = default;
  virtual void Release() = 0;
};

class IAnimBehavior {
 public:
  using Callback = std::function<void(bool)>;
  virtual ~IAnimBehavior() = default;
  virtual void PlayAnimation(std::string_view animName) = 0;
  virtual void PlayAnimation(std::string_view animName, Callback callback) = 0;
  virtual void PlayAnimation(int animState) = 0;
  virtual void PlayAnimation(int animState, Callback callback) = 0;
  virtual void StopPlay() = 0;
};

// Animator parameter names.
struct AnimCurveNames {
  static constexpr std::string_view IAnimName = "AnimEnum";  // the integer that selects the state
  static constexpr std::string_view Idle = "Idle";
  static constexpr std::string_view Run = "Run";
};

// Animator state numbers.
struct AnimCurveEnum {
  static constexpr int Idle = 0;
  static constexpr int Run = 1;
};

// A controller that plays through both interfaces.
class CharAnimation : public IAnimCtrl, public IAnimBehavior {};
