/*
 * Draws a cell from its place and the page's last level, and slides it one place to the left. A
 * slide ends in OnMoved, which stores the new place, moves the page's last level up to the
 * player's and redraws through InitData, so the place is the state that carries over from one
 * slide to the next.
 */
#include "mainpage/levelstrip/UIMainPageLvItem.h"

#include <string>

#include "data/player/PlayerMgr.h"
#include "data/tables/MapMgr.h"
#include "engine/animation/Tweening.h"
#include "engine/ui/UiTweens.h"
#include "mainpage/page/UIMainPage.h"

// Normally the last level sits at Center: 10 of 100 gives 9, 10, 11, 12 for places 0 to 3. At
// level 1 the row starts with it, so no level 0 appears; at 100 it starts at 98, which puts 100 at
// Right.
int UIMainPageLvItem::LevelOfPlace(int lastLv, int maxMapId) const {
  const int place = static_cast<int>(_mainPageLvType);
  if (lastLv == 1) return 1 + place;
  if (lastLv == maxMapId) return lastLv - 2 + place;
  return lastLv - 1 + place;
}

void UIMainPageLvItem::InitData() {
  const UIMainPage* page = _uiMainPae.get();
  const MapMgr* maps = MapMgr::Instance();
  _curLv = LevelOfPlace(page ? page->LastLv() : 0, maps->maxMapId);
  if (engine::Image* arrow = _jianImg.get()) {
    // A slide from Center shrinks the arrow to 0, so a redraw has to bring it back to full size.
    arrow->transform().setLocalScale(engine::Vector3::one());
    arrow->setEnabled(_mainPageLvType != MainPageLvType::Left);
  }
  const std::shared_ptr<Map> map = maps->GetMapById(_curLv);
  // With no map the image, number and boss icon keep their last look, though _curLv and the arrow
  // have already changed.
  if (!map) return;
  const bool current = _curLv == PlayerMgr::Instance()->player().pveLv;
  const bool boss = map->mapType == MapType::boss;
  if (engine::Image* image = _selfImg.get()) {
    image->transform().setLocalScale(engine::Vector3::one() * (current ? 1.f : kOtherScale));
    image->setSprite(_otherLvSprite);
    image->setNativeSize();
  }
  if (engine::Image* arrow = _jianImg.get(); arrow && !current) arrow->setColor(_whiteColor);
  if (engine::Image* icon = _bossImg.get()) icon->setEnabled(boss);
  if (engine::Text* text = _lvText.get()) {
    text->setFontSize(_otherFontSize);
    text->setText(std::to_string(map->id));
    text->sceneObject().setActive(!boss);
  }
}

// InitData turns on either the number or the icon once it finds a map, so both being off means the
// cell has not been drawn properly yet. An unbound part counts as off.
void UIMainPageLvItem::CheckData() {
  const engine::Image* icon = _bossImg.get();
  const engine::Text* text = _lvText.get();
  const bool iconOff = !icon || !icon->enabled();
  const bool textOff = !text || !text->sceneObject().activeSelf();
  if (iconOff && textOff) InitData();
}

void UIMainPageLvItem::MoveAnimation() {
  // The place the cell moves to: Center (1) goes to 0, Right to 1, SecRight to 2, and Left gets
  // -1, which OnMoved turns into a wrap. Left has no target slot and only shrinks.
  const int place = static_cast<int>(_mainPageLvType) - 1;
  const UIMainPage* page = _uiMainPae.get();
  const engine::Vector3 target = place >= 0 && page ? page->GetLvItemVec(place) : engine::Vector3::zero();
  engine::Sequence sequence = engine::tween::sequence(&sceneObject());
  engine::Image* image = _selfImg.get();
  engine::Image* arrow = _jianImg.get();
  switch (_mainPageLvType) {
    case MainPageLvType::Left:
      sequence.append(engine::tween::scale(transform(), 0.f, kMoveSeconds));
      break;
    case MainPageLvType::Center:
      sequence.append(engine::tween::localMove(transform(), target, kMoveSeconds));
      if (image) sequence.join(engine::tween::scale(image->transform(), 1.f, kMoveSeconds));
      if (arrow) {
        sequence.join(engine::tween::scale(arrow->transform(), 0.f, kArrowSeconds));
        sequence.join(engine::tween::color(*arrow, _whiteColor, kArrowSeconds));
      }
      break;
    case MainPageLvType::Right:
      sequence.append(engine::tween::localMove(transform(), target, kMoveSeconds));
      if (image) sequence.join(engine::tween::scale(image->transform(), kRightImageScale, kMoveSeconds));
      break;
    case MainPageLvType::SecRight:
      // A cell that shrank to 0 as Left is at this place after its wrap, and here it grows back to
      // full size.
      sequence.insert(kSecRightDelay, engine::tween::scale(transform(), 1.f, kMoveSeconds));
      break;
  }
  engine::Handle<UIMainPageLvItem> me(this);
  sequence.setDelay(kMoveDelay);
  sequence.onComplete([me, place] {
    if (UIMainPageLvItem* cell = me.get()) cell->OnMoved(place);
  });
  _move = sequence;
}

void UIMainPageLvItem::OnMoved(int place) {
  // -1 + 4 = 3, so the old Left becomes SecRight. Its slide only scaled it, so its position is set
  // to the last slot here.
  if (place == -1) {
    place += 4;
    if (const UIMainPage* page = _uiMainPae.get()) transform().setLocalPosition(page->GetLvItemVec(place));
  }
  _mainPageLvType = static_cast<MainPageLvType>(place);
  // This has to come before InitData, which works out the cell's level from the page's last level.
  if (UIMainPage* page = _uiMainPae.get()) page->SetLastLv(PlayerMgr::Instance()->player().pveLv);
  InitData();
}

void UIMainPageLvItem::Bind(engine::Binder<UIMainPageLvItem>& b) {
  b.field("_uiMainPae", &UIMainPageLvItem::_uiMainPae)
      .field("_mainPageLvType", &UIMainPageLvItem::_mainPageLvType)
      .field("_selfImg", &UIMainPageLvItem::_selfImg)
      .field("_jianImg", &UIMainPageLvItem::_jianImg)
      .field("_bossImg", &UIMainPageLvItem::_bossImg)
      .field("_lvText", &UIMainPageLvItem::_lvText)
      .field("_curLvSprite", &UIMainPageLvItem::_curLvSprite)
      .field("_otherLvSprite", &UIMainPageLvItem::_otherLvSprite)
      .field("_blueColor", &UIMainPageLvItem::_blueColor)
      .field("_whiteColor", &UIMainPageLvItem::_whiteColor)
      .field("_curFontSize", &UIMainPageLvItem::_curFontSize)
      .field("_otherFontSize", &UIMainPageLvItem::_otherFontSize);
}
