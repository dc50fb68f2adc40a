#pragma once
// The framework's general-purpose popup: a message and up to three buttons; it slides up from below when
// it opens and down when it closes, and each button's callback runs when the slide-down ends.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UIPopup.h"

class MessageBox : public UIPopup {
 public:
  static constexpr std::string_view kTemplatePath = "Prefabs/UI/MessageBox/MessageBox";
  static constexpr float kPanelHeight = 792.f;
  static constexpr float kButtonPadding = 260.f;

  static void Bind(engine::Binder<MessageBox>& b);

  void InitPopup() override;
  void SetMessageBox(const std::string& msg, const std::string& confirmBtnText,
                     const std::string& refuseBtnText);
  void SetMessage(const std::string& msg);
  // An empty label hides the button; a label sizes the button to it. Relabelling keeps one click action.
  void SetConfirmButton(const std::string& text);
  void SetRefuseButton(const std::string& text);
  void ClickConfirmBtn() { OnConfirm(); }
  void ClickRefuseBtn() { OnRefuse(); }
  void ClickCancelBtn() { OnCancel(); }

  engine::Handle<engine::Text> _MsgText;
  engine::Handle<engine::Button> _ConfirmButton;
  engine::Handle<engine::Button> _RefuseButton;
  engine::Handle<engine::Button> _CancelButton;

 private:
  using ClickId = decltype(std::declval<engine::Button&>().onClick.addListener(std::function<void()>{}));
  void SetButton(engine::Button* button, const std::string& text, std::optional<ClickId>& click,
                 void (MessageBox::*action)());

  std::optional<ClickId> confirmClick_;
  std::optional<ClickId> refuseClick_;
};
