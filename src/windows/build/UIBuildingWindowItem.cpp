/*
 * Draws one vehicle row from its list index and keeps it current through an event. SetIndex
 * rebuilds the row, so the same row object can take another vehicle, while OnFilledPiece switches
 * on a single slot without a rebuild. The two paths share _curConfig, which the event is matched
 * against, and _airGo, which holds the slots; Refill replaces both.
 */
#include "windows/build/UIBuildingWindowItem.h"

#include <string>

#include "core/AssetLoader.h"
#include "core/EventDispatcher.h"
#include "core/Listener.h"
#include "data/player/PlayerEvents.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/AirVehicleMgr.h"
#include "engine/asset/Sprite.h"
#include "engine/template/Binder.h"
#include "engine/template/Template.h"

namespace {

void ShowSlot(engine::SceneObject* slots, int index, bool shown) {
  // Indexes outside the slots are ignored, so a piece number beyond the map's children does no
  // harm.
  if (!slots || index < 0 || index >= slots->transform().childCount()) return;
  slots->transform().getChild(index)->sceneObject().setActive(shown);
}

}  // namespace

void UIBuildingWindowItem::awake() {
  ScrollRectItem::awake();
  EventDispatcher::Instance()->AddListener(EnumEventType::Event_AirVehicleFilledPiece,
                                           Listener::of<&UIBuildingWindowItem::OnFilledPiece>(this));
}

void UIBuildingWindowItem::onDestroy() {
  // The dispatcher may already be gone at shutdown. The listener is built from the same method and
  // object as in awake, so that it matches the one added there.
  if (EventDispatcher* events = EventDispatcher::Instance())
    events->RemoveListener(EnumEventType::Event_AirVehicleFilledPiece,
                           Listener::of<&UIBuildingWindowItem::OnFilledPiece>(this));
  ScrollRectItem::onDestroy();
}

void UIBuildingWindowItem::SetIndex(int value) {
  ScrollRectItem::SetIndex(value);
  Refill(value);
}

void UIBuildingWindowItem::Refill(int index) {
  engine::Image* icon = _iconImg.get();
  if (icon) {
    // Removes the slot map of the vehicle shown before, which would otherwise stay under the new
    // one.
    for (engine::Transform* child : icon->transform().children())
      engine::Object::destroy(&child->sceneObject());
  }
  // Cleared before the early return, so a row without a vehicle keeps no handle to the old slots.
  _airGo = {};
  _curConfig = AirVehicleMgr::Instance()->GetConfigByIndex(index);
  if (!_curConfig) return;
  const std::string id = std::to_string(_curConfig->id);
  if (icon) {
    icon->setSprite(Foundation::AssetLoader::Load<engine::Sprite>("Textures/buildIcon/airVehicleIcon_" + id));
    if (auto slots = Foundation::AssetLoader::Load<engine::Template>("BuildMaps/map_" + id)) {
      if (engine::SceneObject* made = engine::instantiate(*slots, &icon->transform())) {
        made->transform().setLocalPosition(engine::Vector3::zero());
        made->transform().setLocalScale(engine::Vector3::one());
        _airGo = engine::Handle<engine::SceneObject>(made);
      }
    }
  }
  const PlayerMgr& players = *PlayerMgr::Instance();
  const int filled = players.GetAirVehicleFilledPieceCount(_curConfig->id);
  if (engine::SceneObject* slots = _airGo.get())
    for (int i = 0; i < slots->transform().childCount(); ++i) ShowSlot(slots, i, i < filled);
  if (engine::Image* lock = _lockGo.get())
    lock->sceneObject().setActive(!players.IsAirVehicleUnlock(_curConfig->id));
}

void UIBuildingWindowItem::OnFilledPiece(BaseEventArgs& args) {
  auto* filled = dynamic_cast<AirVehicleFilledPieceArgs*>(&args);
  // Every listening row gets the event, so each one drops pieces meant for another vehicle.
  if (!filled || !_curConfig || filled->param1 != _curConfig->id) return;
  // param2 counts pieces from 1 and children count from 0: the third piece shows child 2.
  ShowSlot(_airGo.get(), filled->param2 - 1, true);
}

void UIBuildingWindowItem::Bind(engine::Binder<UIBuildingWindowItem>& b) {
  b.field("_iconImg", &UIBuildingWindowItem::_iconImg)
      .field("_lockGo", &UIBuildingWindowItem::_lockGo)
      .field("_selfRect", &UIBuildingWindowItem::_selfRect);
}
