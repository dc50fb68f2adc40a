#pragma once
// The no-network popup. While the watcher holds it open the game stays paused whatever else resumes
// time; its retry button closes it only once the device is reachable again.
#include <any>

#include "engine/core/Handle.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "ui/MyText.h"
#include "ui/UIPopup.h"

namespace engine {
template <class T>
class Binder;
}

class UINetworkWindow : public UIPopup {
 public:
  static constexpr int kDescTextId = 211;

  static void Bind(engine::Binder<UINetworkWindow>& b);
  void InitWindow(const std::any& arg) override;
  void InitPopup() override {}
  void OnAgainBtnClick();

 protected:
  void awake() override;
  void update() override;

 private:
  engine::Handle<engine::RectTransform> _bgRect;
  engine::Handle<engine::RectTransform> _bgImgRect;
  engine::Handle<MyText> _descText;
  engine::Handle<engine::Button> _againBtn;
};
