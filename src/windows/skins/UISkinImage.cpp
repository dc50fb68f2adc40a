/*
 * Swaps an image's sprite to match the current interface skin. awake caches the image and
 * subscribes to skin changes, then start and the event handler both go through Apply, which reads
 * the skin id from PlayerMgr instead of from the event. onDestroy ends the subscription.
 */
#include "windows/skins/UISkinImage.h"

#include "core/EventDispatcher.h"
#include "core/Listener.h"
#include "data/player/PlayerMgr.h"
#include "engine/template/Binder.h"

void UISkinImage::awake() {
  _selfImage = engine::Handle<engine::Image>(getComponent<engine::Image>());
  // Taken before Apply can replace the sprite; read later, it could be the skin 1 sprite and skin
  // 0 could no longer be restored.
  if (engine::Image* image = _selfImage.get()) _defualtSkinSprite = image->sprite();
  EventDispatcher::Instance()->AddListener(EnumEventType::Event_Skin_ChangeUISkin,
                                           Listener::of<&UISkinImage::OnSkinChanged>(this));
}

void UISkinImage::onDestroy() {
  EventDispatcher::Instance()->RemoveListener(EnumEventType::Event_Skin_ChangeUISkin,
                                              Listener::of<&UISkinImage::OnSkinChanged>(this));
}

void UISkinImage::start() {
  Apply();
}

void UISkinImage::OnSkinChanged(BaseEventArgs&) {
  Apply();
}

void UISkinImage::Apply() {
  engine::Image* image = _selfImage.get();
  PlayerMgr* players = PlayerMgr::Instance();
  if (!image || !players || !players->GetPlayer()) return;
  switch (players->CurUISkinId()) {
    case 0:
      image->setSprite(_defualtSkinSprite);
      break;
    case 1:
      image->setSprite(_skinSprite_1);
      break;
    default:
      break;
  }
}

void UISkinImage::Bind(engine::Binder<UISkinImage>& b) {
  b.field("_skinSprite_1", &UISkinImage::_skinSprite_1);
}
