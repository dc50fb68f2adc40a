/*
 * Plays a one-shot effect as a chain of callbacks: Init stretches the object over the effect
 * layer, puts the sprite in and starts the flight, the flight's end starts the animation, and the
 * animation's end leads to OnAnimComplete, which reports and destroys the object. The callbacks
 * hold a handle instead of `this`, so one that fires after the object is gone does nothing.
 * SetOnComplete has to come before Init, because without a skeleton player Init finishes inside
 * the call.
 */
#include "mainpage/shared/fx/BallUnLockModel.h"

#include <string>
#include <utility>

#include "engine/animation/Tweening.h"
#include "engine/scene/SceneObject.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonState.h"
#include "ui/UIController.h"

namespace {

constexpr std::string_view kSlot = "paotai";
constexpr std::string_view kStart = "start";
constexpr float kFlyTime = 1.f;

template <class T>
const T* ArgAt(const std::vector<std::any>& args, std::size_t i) {
  // The pointer form of any_cast gives null on a type that does not match exactly, so a mistyped
  // argument reads like a missing one. A bare lambda, for instance, is not found as a
  // std::function.
  return i < args.size() ? std::any_cast<T>(&args[i]) : nullptr;
}

}  // namespace

void BallUnLockModel::awake() {
  _rectTransform = engine::Handle<engine::RectTransform>(sceneObject().getComponent<engine::RectTransform>());
  if (engine::Transform* child = transform().find("skeletonGraphic"))
    _anim = engine::Handle<engine::UISkeletonPlayer>(
        child->sceneObject().getComponent<engine::UISkeletonPlayer>());
}

void BallUnLockModel::Init(const std::vector<std::any>& args) {
  if (engine::RectTransform* rect = _rectTransform.get()) {
    UIController* ui = UIController::Instance();
    if (ui && ui->FxRoot()) rect->setParent(ui->FxRoot(), false);
    rect->setAnchorMin({0, 0});
    rect->setAnchorMax({1, 1});
    rect->setAnchoredPosition3D(engine::Vector3::zero());
    rect->setOffsetMin({0, 0});
    rect->setOffsetMax({0, 0});
    rect->setLocalScale(engine::Vector3::one());
  }
  const auto* sprite = ArgAt<std::shared_ptr<engine::Sprite>>(args, 0);
  const auto* callback = ArgAt<std::function<void(engine::Vector3)>>(args, 1);
  const auto* start = ArgAt<engine::Vector3>(args, 2);
  _callBack = callback ? *callback : nullptr;
  engine::UISkeletonPlayer* anim = _anim.get();
  if (!anim) return OnAnimComplete(std::string(kStart));  // nothing to show: end at once, the queue goes on
  ChangeAttachment(*anim, kSlot, sprite ? *sprite : nullptr);
  engine::Transform& skeleton = anim->transform();
  // Read before the skeleton is moved, since it is the flight's target. It is a local position,
  // while the start given by the caller is a world position.
  const engine::Vector3 home = skeleton.localPosition();
  if (start) skeleton.setPosition(*start);
  skeleton.setLocalScale(engine::Vector3::zero());
  engine::Handle<BallUnLockModel> self(this);
  // Hears the end of whatever animation plays on this skeleton; OnAnimComplete picks out the one
  // that matters by name.
  _completeListener = anim->state().onComplete([self](engine::AnimTrack& entry) {
    if (BallUnLockModel* model = self.get()) model->OnAnimComplete(entry.animationName());
  });
  engine::Sequence fly = engine::tween::sequence(&sceneObject());
  fly.append(engine::tween::scale(skeleton, 1.f, kFlyTime))
      .join(engine::tween::localMove(skeleton, home, kFlyTime))
      .onComplete([self] {
        BallUnLockModel* model = self.get();
        if (model && model->_anim) model->_anim->state().setAnimation(0, kStart, false);
      });
}

void BallUnLockModel::ChangeAttachment(engine::UISkeletonPlayer& anim, std::string_view slotName,
                                       std::shared_ptr<engine::Sprite> attachmentSprite) {
  if (engine::Slot* slot = anim.skeleton().findSlot(slotName))
    slot->spriteOverride = std::move(attachmentSprite);
}

void BallUnLockModel::OnAnimComplete(const std::string& animation) {
  if (animation != kStart) return;
  // Taken before the callbacks run, so nothing they move can change the position that is reported.
  engine::Vector3 where = _anim ? _anim->transform().position() : transform().position();
  auto onComplete = std::move(_onComplete);
  auto told = std::move(_callBack);
  if (onComplete) onComplete();
  if (told) told(where);
  ReturnPool();
}

void BallUnLockModel::ReturnPool() {
  // Without a skeleton no listener was added, so there is none to remove.
  if (engine::UISkeletonPlayer* anim = _anim.get()) anim->state().remove(_completeListener);
  _completeListener = -1;
  engine::Object::destroy(&sceneObject());
}

void BallUnLockModel::Bind(engine::Binder<BallUnLockModel>& /*b*/) {}
