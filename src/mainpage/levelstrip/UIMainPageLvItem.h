#pragma once
// The strip's older cell: it shows a level around the page's last level and can slide one place to the
// left, the leftmost wrapping round to the right, redrawing itself at the end of the slide. No screen of
// the game drives it; a template may carry it.
#include <memory>

#include "engine/animation/Tween.h"
#include "engine/asset/Sprite.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/template/Binder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "mainpage/levelstrip/UIMainPageTopLvItem.h"

class UIMainPage;

class UIMainPageLvItem : public engine::Behaviour {
 public:
  static constexpr float kOtherScale = 0.8f;
  static constexpr float kRightImageScale = 1.42f;
  static constexpr float kMoveSeconds = 1.f;
  static constexpr float kArrowSeconds = 0.5f;
  static constexpr float kSecRightDelay = 0.2f;
  static constexpr float kMoveDelay = 0.5f;

  static void Bind(engine::Binder<UIMainPageLvItem>& b);
  void InitData();
  // Draws the cell again when it shows neither a number nor a boss icon.
  void CheckData();
  void MoveAnimation();
  int CurLv() const { return _curLv; }
  MainPageLvType Place() const { return _mainPageLvType; }

 private:
  int LevelOfPlace(int lastLv, int maxMapId) const;
  void OnMoved(int place);

  engine::Handle<UIMainPage> _uiMainPae;
  MainPageLvType _mainPageLvType = MainPageLvType::Left;
  engine::Handle<engine::Image> _selfImg;
  engine::Handle<engine::Image> _jianImg;
  engine::Handle<engine::Image> _bossImg;
  engine::Handle<engine::Text> _lvText;
  std::shared_ptr<engine::Sprite> _curLvSprite;
  std::shared_ptr<engine::Sprite> _otherLvSprite;
  engine::Color _blueColor{0.2f, 0.8156863f, 1.f, 1.f};
  engine::Color _whiteColor{1.f, 1.f, 1.f, 1.f};
  int _curFontSize = 60;
  int _otherFontSize = 36;
  int _curLv = 0;
  engine::Sequence _move;
};
