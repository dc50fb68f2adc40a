#pragma once
// Plays the state its controller selects from its parameters, re-evaluated every frame while enabled.
// It keeps the controller's path, the parameters and the current state's name; there is no pose.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/AnimatorController.h"
#include "engine/scene/Behaviour.h"
#include "engine/template/Binder.h"

namespace engine {

enum class AnimatorCullingMode : int { AlwaysAnimate = 0, CullUpdateTransforms = 1, CullCompletely = 2 };
enum class AnimatorUpdateMode : int { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };

class Animator : public Behaviour {
 public:
  std::shared_ptr<AnimatorController> runtimeAnimatorController() const { return controller_; }
  // Sets the controller, resets the parameters to its defaults and selects its state.
  void setRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller);
  std::string controllerPath() const { return controller_ ? controller_->assetPath() : std::string(); }

  AnimatorCullingMode cullingMode = AnimatorCullingMode::CullUpdateTransforms;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  void setInteger(std::string_view name, int value) { set(name, value); }
  void setBool(std::string_view name, bool value) { set(name, value); }
  void setFloat(std::string_view name, float value) { set(name, value); }
  int getInteger(std::string_view name) const;
  bool getBool(std::string_view name) const;
  float getFloat(std::string_view name) const;
  // Plays a state by name now; the controller's selection takes over again when a parameter changes.
  void play(std::string_view stateName);
  const std::string& currentStateName() const { return state_; }

  static void Bind(Binder<Animator>& b);

 protected:
  void update() override;

 private:
  void set(std::string_view name, AnimatorController::Value value);
  const AnimatorController::Value* find(std::string_view name) const;
  void select();

  std::shared_ptr<AnimatorController> controller_;
  std::map<std::string, AnimatorController::Value, std::less<>> parameters_;
  std::string state_;
  bool forced_ = false;
};

}  // namespace engine

namespace engine {
template <>
struct EnumNames<AnimatorCullingMode> {
  static constexpr std::pair<AnimatorCullingMode, std::string_view> entries[] = {
      {AnimatorCullingMode::AlwaysAnimate, "AlwaysAnimate"},
      {AnimatorCullingMode::CullUpdateTransforms, "CullUpdateTransforms"},
      {AnimatorCullingMode::CullCompletely, "CullCompletely"}};
};
template <>
struct EnumNames<AnimatorUpdateMode> {
  static constexpr std::pair<AnimatorUpdateMode, std::string_view> entries[] = {
      {AnimatorUpdateMode::Normal, "Normal"},
      {AnimatorUpdateMode::AnimatePhysics, "AnimatePhysics"},
      {AnimatorUpdateMode::UnscaledTime, "UnscaledTime"}};
};
}  // namespace engine
