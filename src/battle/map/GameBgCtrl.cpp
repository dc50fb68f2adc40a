/*
 * Keeps the battle background in step with the level: from awake until destruction it listens for
 * the map-change event and loads the sprite that the event's level row names under
 * Textures/Skin_Bg/.
 */
#include "battle/map/GameBgCtrl.h"

#include <memory>
#include <string>

#include "battle/BattleEvents.h"
#include "core/EventDispatcher.h"
#include "data/tables/Map.h"
#include "engine/asset/Assets.h"
#include "engine/asset/Sprite.h"
#include "engine/template/Binder.h"

void GameBgCtrl::awake() {
  MonoSingleton::awake();
  EventDispatcher::Instance()->AddListener(EnumEventType::Event_Game_MapChange,
                                           Listener::of<&GameBgCtrl::OnMapChange>(this));
}

void GameBgCtrl::onDestroy() {
  EventDispatcher::Instance()->RemoveListener(EnumEventType::Event_Game_MapChange,
                                              Listener::of<&GameBgCtrl::OnMapChange>(this));
  MonoSingleton::onDestroy();
}

// An event of another payload type, or one without a level row, leaves the present background
// showing, as does a background handle that no longer resolves.
void GameBgCtrl::OnMapChange(BaseEventArgs& args) {
  auto* change = dynamic_cast<GameMapChangeArgs*>(&args);
  if (!change || !change->param1) return;
  if (engine::SpriteRenderer* bg = _bg.get())
    bg->sprite = engine::Assets::load<engine::Sprite>("Textures/Skin_Bg/" + change->param1->skinBg);
}

void GameBgCtrl::Bind(engine::Binder<GameBgCtrl>& b) {
  b.field("_bg", &GameBgCtrl::_bg);
}
