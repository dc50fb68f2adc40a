#pragma once
// The list of the player's activities, one row each and a placeholder row after them; a row's start
// button begins or continues a run in the activity mode.
#include <any>

#include "engine/core/Handle.h"
#include "engine/scene/RectTransform.h"
#include "ui/MyButton.h"
#include "ui/ScrollRectEx.h"
#include "ui/UIWindow.h"

namespace engine {
template <class T>
class Binder;
}

class UIActivityWindow : public UIWindow {
 public:
  static constexpr float kScaleSeconds = 0.3f;

  static void Bind(engine::Binder<UIActivityWindow>& b);
  // The argument is not used.
  void InitWindow(const std::any& arg) override;
  // The close button and a tap on the backdrop.
  void OnCloseBtnClick();

 protected:
  void awake() override;

 private:
  engine::Handle<engine::RectTransform> _bgAll;
  engine::Handle<engine::RectTransform> _bg;
  engine::Handle<MyButton> _closeBtn;
  engine::Handle<ScrollRectEx> _scrollRectEx;
  int _viewCount = 0;
};
