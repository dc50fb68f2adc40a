#pragma once
// A hint with an icon and one action: the video button, or the guide button when the action is free.
// Either runs the confirm callback; the close button runs the refuse callback.
#include <memory>
#include <string>

#include "engine/asset/Sprite.h"
#include "engine/core/Handle.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/MyText.h"
#include "ui/UIPopup.h"

namespace engine {
template <class T>
class Binder;
}

class UIStrengthenWindow : public UIPopup {
 public:
  static constexpr float kIconScale = 2.f;

  static void Bind(engine::Binder<UIStrengthenWindow>& b);
  void InitPopup() override {}
  void InitWinData(const std::string& descStr, std::shared_ptr<engine::Sprite> icon, bool isFree);
  void OnVedioBtnClick();
  void OnCloseBtnClick();

 protected:
  void awake() override;

 private:
  engine::Handle<engine::RectTransform> _bgRect;
  engine::Handle<engine::RectTransform> _bgImgRect;
  engine::Handle<engine::Button> _guideBtn;
  engine::Handle<engine::Button> _vedioBtn;
  engine::Handle<engine::Button> _closeBtn;
  engine::Handle<MyText> _descText;
  engine::Handle<engine::Image> _icon;
};
