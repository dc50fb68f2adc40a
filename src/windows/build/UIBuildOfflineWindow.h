#pragma once
// The popup a completed vehicle opens over the build window: the income per hour before and after it.
// The build window's continuation runs once the popup has finished opening.
#include <any>
#include <functional>

#include "engine/core/Handle.h"
#include "engine/scene/RectTransform.h"
#include "ui/MyButton.h"
#include "ui/MyText.h"
#include "ui/UIPopup.h"

namespace engine {
template <class T>
class Binder;
}

class UIBuildOfflineWindow : public UIPopup {
 public:
  static void Bind(engine::Binder<UIBuildOfflineWindow>& b);
  void InitWindow(const std::any&) override {}
  void InitPopup() override {}
  void InitData(int airId, std::function<void()> callback);
  void OnConfirmBtnClick();

  engine::Handle<engine::RectTransform> _bgRect;
  engine::Handle<MyButton> _confirmBtn;
  engine::Handle<MyText> _diamondText_old;
  engine::Handle<MyText> _moneyText_old;
  engine::Handle<MyText> _diamondText_new;
  engine::Handle<MyText> _moneyText_new;

 protected:
  void awake() override;

 private:
  std::function<void()> _onOpenCallback;
};
