/*
 * Gathers the packs below the panel once, then has Init ask each whether to show. Init before
 * awake would find no packs and hide the panel.
 */
#include "windows/shop/UIShopPopupGiftPanel.h"

#include <functional>

#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace {
// In hierarchy order, inactive packs included.
void Collect(engine::Transform& at, std::vector<IGoodItem*>& out) {
  for (int i = 0; i < at.childCount(); ++i) {
    engine::Transform& child = *at.getChild(i);
    // IGoodItem is no component type to query for, so every behaviour is cast and those without
    // the interface are skipped.
    for (engine::Behaviour* c : child.sceneObject().getComponents<engine::Behaviour>())
      if (auto* item = dynamic_cast<IGoodItem*>(c)) out.push_back(item);
    Collect(child, out);
  }
}
}  // namespace

void UIShopPopupGiftPanel::awake() {
  Collect(transform(), _childGoodsItemList);
}

void UIShopPopupGiftPanel::Init() {
  _shown = 0;
  for (IGoodItem* item : _childGoodsItemList) {
    if (item->ShouldShow()) {
      item->Show();
      ++_shown;
    } else {
      item->Hide();
    }
  }
  sceneObject().setActive(_shown > 0);
}
