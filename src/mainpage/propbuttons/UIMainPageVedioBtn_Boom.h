#pragma once
// The bomb button: the player's bomb count, and a tap that drops one bomb on the map while any are left,
// else opens the bomb shop. Shown from the guide's bomb step on, checked at each level-up.
#include <memory>

#include "core/BaseEventArgs.h"
#include "data/player/Player.h"
#include "data/tables/GameEnums.h"
#include "data/tables/PropConfig.h"
#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/template/Binder.h"

namespace engine {
class Button;
}
class MyText;

class UIMainPageVedioBtn_Boom : public engine::Behaviour {
 public:
  static void Bind(engine::Binder<UIMainPageVedioBtn_Boom>& b);

  PropType _propType = PropType::boom;

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void RefreshCount();
  void OnSelfBtnClick();
  void OpenBombShop();
  void UseBomb();
  void OnPropAdd(BaseEventArgs& args);
  void OnGameWinNextLv(BaseEventArgs& args);

  engine::Handle<MyText> _propCountText;
  engine::Handle<engine::Button> _selfBtn;
  std::shared_ptr<PropUse> _selfData;
  std::shared_ptr<PropConfig> _propConfig;
  bool _listening = false;
};
