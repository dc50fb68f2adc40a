/*
 * Works out which level the cell stands for, as the chapter's base plus its place plus one, and
 * draws it as passed, current or still ahead. The result depends only on the level given and the
 * cell's place, so it can be redrawn at any time.
 */
#include "mainpage/levelstrip/UIMainPageTopLvItem.h"

#include <string>

#include "data/player/PlayerMgr.h"
#include "data/tables/MapMgr.h"
#include "mainpage/page/UIMainPage.h"

// A chapter's last level divides evenly by 4 and would fall into the next chapter, so k takes one
// off: 8 gives (2 - 1) * 4 = 4, the same as 5, 6 and 7.
int UIMainPageTopLvItem::ChapterBase(int lv) {
  const int k = lv % 4 == 0 ? 1 : 0;
  return (lv / 4 - k) * 4;
}

void UIMainPageTopLvItem::InitData(int lv) {
  if (lv == -1) lv = PlayerMgr::Instance()->player().pveLv;
  const int place = static_cast<int>(_mainPageLvType);
  // A place outside 0-3 keeps the level the cell had before.
  if (place >= 0 && place <= 3) _selfLv = ChapterBase(lv) + place + 1;
  const bool current = _selfLv == lv;
  const engine::Color ink = current ? engine::Color(0.f, 0.f, 0.f, 1.f) : engine::Color(1.f, 1.f, 1.f, 1.f);
  if (engine::Image* image = _selfImg.get()) {
    image->transform().setLocalScale(engine::Vector3::one() * (current ? kCurrentScale : 1.f));
    image->setSprite(current ? _curLvSprite : (_selfLv > lv ? _notPassSprite : _passSprite));
  }
  _map = MapMgr::Instance()->GetMapById(_selfLv);
  const bool boss = _map && _map->mapType == MapType::boss;
  if (engine::Text* text = _lvText.get()) {
    text->setColor(ink);
    // Without a map the old number stays and is shown, since boss is then false.
    if (_map) text->setText(std::to_string(_map->id));
    text->sceneObject().setActive(!boss);
  }
  if (engine::Image* icon = _bossImg.get()) {
    icon->setEnabled(boss);
    icon->setColor(ink);
  }
}

void UIMainPageTopLvItem::Bind(engine::Binder<UIMainPageTopLvItem>& b) {
  b.field("_uiMainPae", &UIMainPageTopLvItem::_uiMainPae)
      .field("_mainPageLvType", &UIMainPageTopLvItem::_mainPageLvType)
      .field("_selfImg", &UIMainPageTopLvItem::_selfImg)
      .field("_jianImg", &UIMainPageTopLvItem::_jianImg)
      .field("_bossImg", &UIMainPageTopLvItem::_bossImg)
      .field("_lvText", &UIMainPageTopLvItem::_lvText)
      .field("_passSprite", &UIMainPageTopLvItem::_passSprite)
      .field("_notPassSprite", &UIMainPageTopLvItem::_notPassSprite)
      .field("_curLvSprite", &UIMainPageTopLvItem::_curLvSprite);
}
