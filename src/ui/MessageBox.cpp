/*
 * Fills the popup's handles from the children of "Panel", sets its open and close animations and
 * routes clicks to the inherited OnConfirm, OnRefuse and OnCancel. InitPopup has to run before the
 * setters, because they reach the message and buttons through the handles it fills. The cancel
 * listener is added there once, while the confirm and refuse listeners are added when their
 * buttons get a label, through the shared SetButton.
 */
#include "ui/MessageBox.h"

#include "engine/scene/SceneObject.h"
#include "engine/text/Utf16.h"
#include "ui/MethodExtension.h"

void MessageBox::Bind(engine::Binder<MessageBox>& b) {
  b.method("ClickConfirmBtn", &MessageBox::ClickConfirmBtn)
      .method("ClickRefuseBtn", &MessageBox::ClickRefuseBtn)
      .method("ClickCancelBtn", &MessageBox::ClickCancelBtn);
}

void MessageBox::InitPopup() {
  engine::Transform* panelTransform = transform().find("Panel");
  engine::RectTransform* panel = panelTransform ? panelTransform->sceneObject().rectTransform() : nullptr;
  _MsgText = engine::Handle<engine::Text>(
      MethodExtension::GetComponentByPath<engine::Text>(panelTransform, "Message"));
  _ConfirmButton = engine::Handle<engine::Button>(
      MethodExtension::GetComponentByPath<engine::Button>(panelTransform, "ButtonPanel/ConfirmButton"));
  _RefuseButton = engine::Handle<engine::Button>(
      MethodExtension::GetComponentByPath<engine::Button>(panelTransform, "ButtonPanel/RefuseButton"));
  _CancelButton = engine::Handle<engine::Button>(
      MethodExtension::GetComponentByPath<engine::Button>(panelTransform, "CancelButton"));

  OpenAnimation.push_back(
      std::make_shared<MoveUpFromDownAnimation>(panel, engine::Ease::OutCubic, UIAnimationSpeed::NORMAL));
  CloseAnimation.push_back(
      std::make_shared<MoveDownAnimaiton>(panel, 1.f, engine::Ease::InCubic, UIAnimationSpeed::NORMAL));
  if (engine::Button* cancel = _CancelButton.get()) {
    // The listener captures a handle instead of this, so a click that outlives the box finds null
    // and does nothing.
    engine::Handle<MessageBox> self(this);
    cancel->onClick.addListener([self] {
      if (MessageBox* box = self.get()) box->OnCancel();
    });
  }
  if (panel) panel->setSizeWithCurrentAnchors(engine::RectAxis::Vertical, kPanelHeight);
}

void MessageBox::SetMessageBox(const std::string& msg, const std::string& confirmBtnText,
                               const std::string& refuseBtnText) {
  SetMessage(msg);
  SetConfirmButton(confirmBtnText);
  SetRefuseButton(refuseBtnText);
}

void MessageBox::SetMessage(const std::string& msg) {
  if (engine::Text* text = _MsgText.get()) text->setText(msg);
}

void MessageBox::SetConfirmButton(const std::string& text) {
  SetButton(_ConfirmButton.get(), text, confirmClick_, &MessageBox::OnConfirm);
}

void MessageBox::SetRefuseButton(const std::string& text) {
  SetButton(_RefuseButton.get(), text, refuseClick_, &MessageBox::OnRefuse);
}

// click refers to the member that remembers this button's listener. Empty text returns before that
// member is touched, so hiding a button keeps its listener registered.
void MessageBox::SetButton(engine::Button* button, const std::string& text, std::optional<ClickId>& click,
                           void (MessageBox::*action)()) {
  if (!button) return;
  if (text.empty()) {
    button->sceneObject().setActive(false);
    return;
  }
  engine::Text* label = MethodExtension::GetComponentByPath<engine::Text>(&button->transform(), "Text");
  if (label) {
    label->setText(text);
    // Each UTF-16 unit is counted as one font size wide: four letters at size 30 give 4 × 30 + 260
    // = 380.
    const float width =
        static_cast<float>(engine::text::utf16Length(text)) * static_cast<float>(label->fontSize()) +
        kButtonPadding;
    if (engine::RectTransform* rect = button->sceneObject().rectTransform())
      rect->setSizeWithCurrentAnchors(engine::RectAxis::Horizontal, width);
  }
  // The previous listener has to go before the new one is added, or a relabelled button would run
  // its action twice per click.
  if (click) button->onClick.removeListener(*click);
  engine::Handle<MessageBox> self(this);
  click = button->onClick.addListener([self, action] {
    if (MessageBox* box = self.get()) (box->*action)();
  });
}
