#pragma once
// Alpha, interactivity and hit blocking for a subtree. Alphas multiply up the chain; a group with
// ignoreParentGroups ends the chain.
#include "engine/template/Binder.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class CanvasGroup : public UiBehaviour {
 public:
  float alpha() const { return alpha_; }
  void setAlpha(float alpha) { alpha_ = math::clamp01(alpha); }
  bool interactable() const { return interactable_; }
  void setInteractable(bool on) { interactable_ = on; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void setBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void setIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

  // The product of the enabled groups' alphas from this object up to the chain's end.
  static float combinedAlpha(const SceneObject& object);
  // Whether every enabled group from this object up to the chain's end allows interaction.
  static bool allowsInteraction(const SceneObject& object);

  static void Bind(Binder<CanvasGroup>& b);

 protected:
  const void* uniqueKind() const override;

 private:
  float alpha_ = 1.f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
