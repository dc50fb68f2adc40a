#pragma once
// The fly-in of a newly unlocked cannon: its picture takes the skeleton's slot "paotai", grows from the
// start position back to the skeleton's place (1 s), then plays "start". When that ends, the facade's
// queue goes on first, then the picture's final world position is told, and the instance destroys itself
// (it is never reused).
#include <any>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/asset/Sprite.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/scene/RectTransform.h"
#include "engine/skeleton/UISkeletonPlayer.h"
#include "engine/template/Binder.h"
#include "ui/UIFxModel.h"

class BallUnLockModel : public PelkFramework::UIFxModel {
 public:
  // [0] the cannon's sprite, [1] std::function<void(Vector3)> told the picture's world position at the
  // end (or nothing), [2] Vector3 world start position.
  void Init(const std::vector<std::any>& args) override;
  void SetOnComplete(std::function<void()> action) { _onComplete = std::move(action); }
  static void ChangeAttachment(engine::UISkeletonPlayer& anim, std::string_view slotName,
                               std::shared_ptr<engine::Sprite> attachmentSprite);
  void ReturnPool();

  static void Bind(engine::Binder<BallUnLockModel>& b);

 protected:
  void awake() override;

 private:
  void OnAnimComplete(const std::string& animation);

  engine::Handle<engine::RectTransform> _rectTransform;
  engine::Handle<engine::UISkeletonPlayer> _anim;
  std::function<void(engine::Vector3)> _callBack;
  std::function<void()> _onComplete;
  int _completeListener = -1;
};
