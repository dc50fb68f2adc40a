/*
 * Declares a reusable list cell that is handed one goods row at a time. The node of its list row
 * calls InitData for cells that have goods and deactivates the rest, so one cell object can show
 * many rows in its life. Widgets are held as engine handles, while sprites and config rows are
 * shared owners that the cell keeps alive. The state from _productConfig down to _buyWay describes
 * the current row, so it has to change together with it.
 */
#pragma once
// One cell of the shop's diamond, gold and skin lists: one goods row, sold by store purchase, rewarded
// video, diamonds or skin pieces as the row's way says.
#include <memory>
#include <string>

#include "core/Listener.h"
#include "core/Long2.h"
#include "data/tables/GameEnums.h"
#include "data/tables/IAPProductConfig.h"
#include "data/tables/ShopGoodsConfig.h"
#include "engine/asset/Sprite.h"
#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/MyText.h"

class UIShopPopupCoinItem : public engine::Behaviour {
 public:
  static constexpr int kWatchesPerDay = 3;

  static void Bind(engine::Binder<UIShopPopupCoinItem>& b);
  // May be called repeatedly on the same cell with different rows, so anything an earlier row left
  // in the fields or widgets has to be overwritten or reset. It isn't called for a cell past the
  // end of the list.
  void InitData(std::shared_ptr<ShopGoodsConfig> config);
  void OnSelfBtnClick();
  // Refers to the cell's own pointer, which is null before a row is stored and changes when the
  // cell is reused. Copy the shared_ptr to hold on to a row.
  const std::shared_ptr<ShopGoodsConfig>& Goods() const { return _goodsConfig; }

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void FillSkinPieces();
  void FillOther();
  void FillGoldForDiamonds();
  void FillWatchAd();
  void FillPurchase();
  void UpdateCost();
  void FindParts();
  void ShowPriceLabel(const engine::Text* shown);
  void SetBackground(const std::shared_ptr<engine::Sprite>& sprite);
  void SetNum(const std::string& text);
  void SetBonus(const Foundation::Long2& third);
  void ShopByPurchase();
  void ShopByWatchAd();
  void ShopByDiamond();
  void ShopBySuiPian_Skin();
  void BuySkin(const Foundation::Long2& cost);
  void UpdateCoin(BaseEventArgs& args);
  int WatchedToday() const;

  engine::Handle<engine::RectTransform> _moneyRect;
  engine::Handle<engine::RectTransform> _diamondRect;
  engine::Handle<engine::Button> _selfBtn;
  engine::Handle<engine::Image> _itemBg;
  engine::Handle<engine::Image> _icon;
  engine::Handle<engine::Text> _numText;
  engine::Handle<MyText> _nameText;
  engine::Handle<engine::SceneObject> _otherNumGo;
  engine::Handle<MyText> _otherNumText;
  engine::Handle<engine::SceneObject> _redDotGo;
  engine::Handle<engine::SceneObject> _lightGo;  // the highlight of `isLight` rows
  engine::Handle<engine::Text> _costText;
  engine::Handle<MyText> _freeText;
  engine::Handle<engine::Image> _freeImg;
  engine::Handle<engine::Text> _diamondText;
  engine::Handle<MyText> _skinCostText;
  std::shared_ptr<engine::Sprite> _costImgBg;
  std::shared_ptr<engine::Sprite> _freeImgBg;
  std::shared_ptr<engine::Sprite> _diamondImgBg;
  engine::Handle<engine::Image> _diamondIcon;
  std::shared_ptr<IAPProductConfig> _productConfig;
  std::shared_ptr<ShopGoodsConfig> _goodsConfig;
  std::string _productId;
  Foundation::Long2 _money;
  Foundation::Long2 _diamond;
  int _skinId = 0;
  bool _isHaveSkin = false;
  bool _hasSkinRow = false;
  UISkinToggle _skinToggle = UISkinToggle::UI;
  BuyWay _buyWay = BuyWay::Purchase;
};
