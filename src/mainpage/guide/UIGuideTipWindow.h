#pragma once
// A text box with a close button (guide step 201). Only its button runs the caller's close action; any
// other close (the back key, another window) does not.
#include <any>
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UIWindow.h"

namespace engine {
template <class T>
class Binder;
}

class UIGuideTipWindow : public UIWindow {
 public:
  engine::Handle<engine::RectTransform> _bgRect;
  engine::Handle<engine::RectTransform> _bgImgRect;
  engine::Handle<engine::Button> _closeBtn;
  engine::Handle<engine::Text> _descText;

  static void Bind(engine::Binder<UIGuideTipWindow>& b);
  void InitWindow(const std::any& /*arg*/) override {}
  void SetWinData(const std::string& desc, std::function<void()> closeAction);
  void OnCloseBtnClick();

 protected:
  void awake() override;

 private:
  std::function<void()> _closeAction;
};
