/*
 * Declares a popup whose template fills the bound handles by name, while the fade target is looked
 * up when the popup wakes.
 */
#pragma once
// The small remove-ads shop: the two ad-removal packs without the rest of the shop.
#include <functional>

#include "engine/core/Handle.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/Binder.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/UIPopup.h"

class UIShopPopupGiftItem;

class UIShopPopup_Min : public UIPopup {
 public:
  static constexpr float kFadeInSeconds = 0.375f;
  // Slightly longer than the 0.375 s fade, leaving 0.025 s between the two durations.
  static constexpr float kOnOpenDelaySeconds = 0.4f;

  static void Bind(engine::Binder<UIShopPopup_Min>& b);
  void InitPopup() override;
  void Open() override;
  void OnCloseBtnClick();
  // The name the stand-in's template called.
  void Close() { OnCloseBtnClick(); }

 protected:
  void awake() override;

 private:
  engine::Handle<engine::RectTransform> _bg;
  engine::Handle<engine::SceneObject> _giftGo;
  engine::Handle<engine::SceneObject> _removeAllAdsGo;
  engine::Handle<UIShopPopupGiftItem> _removeAllAdsItem;
  engine::Handle<engine::SceneObject> _removePopupAdsGo;
  engine::Handle<UIShopPopupGiftItem> _removeAdsItem;
  // Not bound from the template: awake fetches it from the object of _bg, so it stays empty when
  // _bg is.
  engine::Handle<engine::CanvasGroup> _bgCan;
  // May be empty, and InitPopup clears it; the timer tests it when it fires, not when Open is
  // called.
  std::function<void()> _onOpen;
};
