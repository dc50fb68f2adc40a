#pragma once
// The UI effect facade. For now it takes the two roots its effects are placed under and stands in for
// the coin fly-in; the effects themselves come with the main page.
#include <functional>
#include <memory>
#include <string_view>

#include "core/MonoSingleton.h"
#include "engine/asset/Sprite.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"

// The kind of a coin fly-in (not the currency enumeration).
enum class EnumCoinType : int { Coin = 1, Diamond = 2, Box = 3 };

class UIFxCtrl : public Foundation::MonoSingleton<UIFxCtrl> {
 public:
  // The screen controller's effect root and screen root.
  void Init();

  // The coin fly-in to the counters. Until the effect is built nothing flies: the callback, where the
  // caller credits, runs at once, as it does when there is nowhere to fly to.
  void PlayAddCoinEffect(std::string_view key, engine::Vector3 startPos, EnumCoinType coinType,
                         std::function<void()> callback, engine::RectTransform* endVec = nullptr,
                         bool isOtherCamera = false, std::shared_ptr<engine::Sprite> spriteCoin = nullptr);

  engine::Transform* fxRoot() const { return fxRoot_.get(); }
  engine::Transform* sceenRoot() const { return sceenRoot_.get(); }

 private:
  engine::Handle<engine::Transform> fxRoot_;
  engine::Handle<engine::Transform> sceenRoot_;
};
