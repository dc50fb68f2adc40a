#pragma once
// The bare page the test panel swaps in for the main page: only the skill rows, six skills a row,
// rebuilt whenever a rebirth, an unlock or an upgrade changes the skills.
#include <any>

#include "engine/core/Handle.h"
#include "engine/scene/RectTransform.h"
#include "ui/ScrollRectEx.h"
#include "ui/UIPage.h"

class BaseEventArgs;

namespace engine {
template <class T>
class Binder;
}

class UIMainPage_PM : public UIPage {
 public:
  static constexpr int kSkillsPerRow = 6;

  static void Bind(engine::Binder<UIMainPage_PM>& b);
  void InitPage(const std::any&) override { RebuildRows(); }
  int ItemCount() const { return _itemCount; }

  engine::Handle<engine::RectTransform> _bgRect;
  engine::Handle<ScrollRectEx> _scrollViewEx;

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void OnSkillsChanged(BaseEventArgs& args);
  void RebuildRows();

  int _itemCount = 0;
};
