#pragma once
// The rival page: while a rival's level is played in the rank mode it stands in for the main page and
// shows the rival's level, name and rebirth count. Its back button returns to the normal mode and the
// main page.
#include <any>
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/RectTransform.h"
#include "ui/MyButton.h"
#include "ui/MyText.h"
#include "ui/UIPage.h"

namespace engine {
template <class T>
class Binder;
}

struct RankGameArgs {
  int lv = 0;  // the rival's level within the current cycle of the level table
  std::string name;
  int born = 0;  // the rival's rebirths
};

class UIRankGamePage : public UIPage {
 public:
  static constexpr int kBornTextId = 174;

  static void Bind(engine::Binder<UIRankGamePage>& b);
  void InitPage(const std::any&) override {}
  void InitData(const RankGameArgs& args);
  void OnBackBtnClick();

  engine::Handle<engine::RectTransform> _topRect;
  engine::Handle<MyText> _lvTxt;
  engine::Handle<MyText> _nameTxt;
  engine::Handle<MyText> _bornTxt;
  engine::Handle<MyButton> _backBtn;

 protected:
  void awake() override;
  void update() override;

 private:
  void KeepTopBelowNotch();
};
