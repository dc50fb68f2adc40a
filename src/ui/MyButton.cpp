/*
 * Adds a click sound and a press squeeze to the engine's button, both driven by the ButtonInfo
 * beside it. start has to run before the first press, since it records the resting scale that the
 * pointer handlers animate from and back to.
 */
#include "ui/MyButton.h"

#include "core/LogUtility.h"
#include "core/PelkFramework/AudioCtrl.h"
#include "engine/animation/Tweening.h"
#include "engine/scene/SceneObject.h"

ButtonInfo* MyButton::buttonInfo() {
  if (!_buttonInfo.get()) _buttonInfo = engine::Handle<ButtonInfo>(getComponent<ButtonInfo>());
  return _buttonInfo.get();
}

void MyButton::start() {
  engine::Button::start();
  ButtonInfo* info = buttonInfo();
  if (!info) {
    // A template fault: the button still clicks, without sound or squeeze.
    Foundation::LogUtility::LogError(sceneObject().name() + " has no ButtonInfo");
  } else {
    // With no transform named, the button itself is squeezed. startScale is read from the same
    // transform that ScaleTo later animates.
    if (!info->animTrans.get()) info->animTrans = engine::Handle<engine::Transform>(&transform());
    startScale = info->animTrans->localScale();
  }
  onClick.addListener([self = engine::Handle<MyButton>(this)] {
    if (MyButton* button = self.get()) button->OnClickSound();
  });
}

void MyButton::OnClickSound() {
  ButtonInfo* info = buttonInfo();
  if (!info) return;
  if (info->clipName.empty()) {
    Foundation::LogUtility::LogError(sceneObject().name() + "没有音效");
    return;
  }
  PelkFramework::AudioCtrl::Instance()->PlaySingleSound2D(info->clipName, false, 1.f);
}

void MyButton::ScaleTo(engine::Vector3 scale) {
  ButtonInfo* info = buttonInfo();
  if (!info || !info->isPlayAnim) return;
  engine::Transform* target = info->animTrans.get();
  if (!target) target = &transform();
  engine::tween::scale(*target, scale, kPressTime).setUpdate(true);
}

void MyButton::onPointerDown(engine::PointerEventData& e) {
  engine::Button::onPointerDown(e);
  // The target comes from the resting scale, not the current one, so quick presses cannot add up:
  // a resting scale of 2 goes to 1.86 and back to 2.
  ScaleTo(startScale * kPressScale);
}

void MyButton::onPointerUp(engine::PointerEventData& e) {
  engine::Button::onPointerUp(e);
  ScaleTo(startScale);
}
