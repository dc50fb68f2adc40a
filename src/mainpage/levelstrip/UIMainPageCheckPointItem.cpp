/*
 * Draws one bubble from the player's level, the bubble's index in the row and the map table.
 * Creation finds the child objects by name, subscribes to level-ups and draws once; each level-up
 * then draws again through the same InitItem, until destruction ends the subscription.
 */
#include "mainpage/levelstrip/UIMainPageCheckPointItem.h"

#include <algorithm>
#include <string>

#include "data/player/PlayerMgr.h"
#include "data/tables/MapMgr.h"
#include "mainpage/levelstrip/ChapterLevels.h"

namespace {

// A template's colour may hold bytes (0-255): components above 1 act as 1.
engine::Color Clamped(engine::Color c) {
  return {std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f), std::clamp(c.b, 0.f, 1.f),
          std::clamp(c.a, 0.f, 1.f)};
}

}  // namespace

void UIMainPageCheckPointItem::awake() {
  engine::Transform& self = transform();
  if (engine::Transform* text = self.find("checkText"))
    _checkPointText = engine::Handle<MyText>(text->sceneObject().getComponent<MyText>());
  if (engine::Transform* icon = self.find("bossIcon"))
    _bossIcon = engine::Handle<engine::SceneObject>(&icon->sceneObject());
  if (engine::Transform* arrow = self.find("nextJian"))
    _jianIcon = engine::Handle<engine::Image>(arrow->sceneObject().getComponent<engine::Image>());
  bg = engine::Handle<engine::Image>(sceneObject().getComponent<engine::Image>());
  // The listener captures a handle instead of this and asks it at each event, so it draws only
  // while the handle still yields the item.
  engine::Handle<UIMainPageCheckPointItem> me(this);
  _levelUp.Start([me] {
    if (UIMainPageCheckPointItem* item = me.get()) item->InitItem();
  });
  InitItem();
}

void UIMainPageCheckPointItem::onDestroy() {
  _levelUp.Stop();
}

void UIMainPageCheckPointItem::InitItem() {
  _lv = PlayerMgr::Instance()->player().pveLv;
  const MapMgr* maps = MapMgr::Instance();
  const int level = ChapterLevels::CheckPointLevel(_lv, _checkPointIndex, maps->maxMapId);
  const std::shared_ptr<Map> map = maps->GetMapById(level);
  // A level without a map counts as no boss: the number shows and the icon is off.
  const bool boss = map && map->mapType == MapType::boss;
  if (MyText* text = _checkPointText.get()) {
    text->setText(std::to_string(level));
    text->sceneObject().setActive(!boss);
  }
  if (engine::SceneObject* icon = _bossIcon.get()) icon->setActive(boss);
  // For level 6 in a long table the row shows 5 to 8: 6 is enlarged, and the arrows of 5 and 6
  // take the passed colour, those of 7 and 8 the other.
  transform().setLocalScale(engine::Vector3::one() * (level == _lv ? kCurrentScale : 1.f));
  if (engine::Image* arrow = _jianIcon.get())
    arrow->setColor(Clamped(level > _lv ? _notOverCheckPointColor : _overCheckPointColor));
}

void UIMainPageCheckPointItem::Bind(engine::Binder<UIMainPageCheckPointItem>& b) {
  b.field("_checkPointIndex", &UIMainPageCheckPointItem::_checkPointIndex)
      .field("_overCheckPointColor", &UIMainPageCheckPointItem::_overCheckPointColor)
      .field("_notOverCheckPointColor", &UIMainPageCheckPointItem::_notOverCheckPointColor);
}
