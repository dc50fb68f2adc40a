#pragma once
// One skin cell: its icon and name, locked and greyed while the player may not pick it, ticked when it
// is the chosen one. A tap picks it; a locked event skin tells how to get it and offers the shop.
#include "core/BaseEventArgs.h"
#include "data/tables/GameEnums.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/MyText.h"

namespace engine {
template <class T>
class Binder;
}

class UISkinItem : public engine::Behaviour {
 public:
  static constexpr int kEventSkinTipId = 247;

  static void Bind(engine::Binder<UISkinItem>& b);
  void InitData(bool isData, UISkinToggle toggle, int skinId, BallType ballType);
  void OnSelfBtnClick();
  void OnGotoShopBtnClick();
  bool IsSelectable() const { return _isHvae; }

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  struct Row {
    int nameId = 0;
    std::string icon;
    int activityId = -1;
  };
  bool FindRow(Row& row) const;
  bool Owns() const;
  int ChosenId() const;
  void ShowIcon(const Row& row);
  void Refresh(BaseEventArgs& args);
  void Fill();

  engine::Handle<engine::Button> _selfBtn;
  engine::Handle<engine::Image> _selfImg;
  engine::Handle<engine::SceneObject> _haveGo;
  engine::Handle<engine::Image> _skinIcon;
  engine::Handle<MyText> _descText;
  engine::Handle<MyText> _nameText;
  engine::Handle<engine::SceneObject> _gouImg;
  engine::Handle<engine::SceneObject> _lockImg;
  engine::Handle<engine::Button> _gotoShopBtn;
  engine::Handle<engine::SceneObject> _soonGo;
  // Not owned skins are drawn in this tint.
  engine::Color _greyMat = engine::Color(0.45f, 0.45f, 0.45f, 1.f);

  bool _isData = false;
  UISkinToggle _toggleType = UISkinToggle::Ball;
  BallType _ballType = BallType::general;
  int _skinId = 0;
  bool _isHvae = false;
  bool _isActivityId = false;
};
