/*
 * Sets up a pooled text bubble beside a control and gives it back to the pool on a tap. As the
 * object is reused, InitData has to set parent, scale, position and text again each time.
 */
#include "windows/popups/UIDescTips.h"

#include "engine/scene/Transform.h"
#include "engine/template/Binder.h"
#include "engine/template/TemplatePool.h"
#include "ui/UIController.h"

void UIDescTips::InitData(const std::string& desc, engine::Transform* parentRect, engine::Vector2 pivotVec) {
  UIController* ui = UIController::getInstance();
  if (ui && ui->FxRoot()) transform().setParent(ui->FxRoot(), false);
  transform().setLocalScale(engine::Vector3::one());
  if (engine::RectTransform* bg = _bgTips.get()) {
    bg->setAnchoredPosition(engine::Vector2::zero());
    bg->setSizeDelta(engine::Vector2::zero());
  }
  if (MyText* content = _content.get()) {
    content->Info().isLockFont = true;
    content->setText(desc);
  }
  engine::RectTransform* tip = _tipTrans.get();
  if (!tip) return;
  tip->setPivot(pivotVec);
  // The order matters: the control's position is taken first and the raise of 11 is then added to
  // the anchored position that results. Done the other way round, setPosition would overwrite the
  // raise.
  if (parentRect) tip->setPosition(parentRect->position());
  tip->setAnchoredPosition(tip->anchoredPosition() + engine::Vector2(0.f, kRaise));
  tip->setLocalScale(engine::Vector3::one());
  // Copies the final position, so this has to follow the raise.
  if (engine::RectTransform* pointer = _helpJiao.get()) pointer->setAnchoredPosition(tip->anchoredPosition());
}

void UIDescTips::OnEventImageClick() {
  engine::TemplatePool::shared().despawn(&sceneObject());
}

void UIDescTips::Bind(engine::Binder<UIDescTips>& b) {
  b.field("_bgTips", &UIDescTips::_bgTips)
      .field("_eventImage", &UIDescTips::_eventImage)
      .field("_tipTrans", &UIDescTips::_tipTrans)
      .field("_content", &UIDescTips::_content)
      .field("_helpJiao", &UIDescTips::_helpJiao)
      .method("OnEventImageClick", &UIDescTips::OnEventImageClick);
}
