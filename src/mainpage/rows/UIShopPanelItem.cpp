/*
 * Fills one shop row from the product table and hands its purchase to the store controller.
 * SetIndex leads to InitData, which resolves the product and then has the texts and the price
 * drawn, in that order. A tap starts a purchase whose success callback grants consumable goods,
 * reports the sale, redraws the row and saves the player. The callback works from copied values,
 * because the row may change or disappear before it runs.
 */
#include "mainpage/rows/UIShopPanelItem.h"

#include "data/player/PlayerMgr.h"
#include "data/tables/AssetHelper.h"
#include "data/tables/IAPProductMgr.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "mainpage/rows/RowActions.h"
#include "platform/IAPCtrl.h"
#include "platform/IAPProductId.h"
#include "ui/ScrollRectEx.h"

namespace {

// Null also when the manager exists but no player is loaded, so callers need a single check before
// player().
PlayerMgr* Players() {
  PlayerMgr* players = PlayerMgr::Instance();
  return players && players->GetPlayer() ? players : nullptr;
}

// The productType value whose goods are granted by the purchase callback below.
constexpr int kConsumable = 0;

}  // namespace

void UIShopPanelItem::AttachFields() {
  rows::Attach(*this, _selfBtn, "_selfBtn");
  rows::Attach(*this, _icon, "_icon");
  rows::Attach(*this, _nameText, "_nameText");
  rows::Attach(*this, _otherGo, "_otherGo");
  rows::Attach(*this, _numText, "_numText");
  rows::Attach(*this, _costText, "_costText");
}

void UIShopPanelItem::awake() {
  AttachFields();
  rows::OnClick(_selfBtn, this, &UIShopPanelItem::OnSelfBtnClick);
  if (WakesToFill()) InitData();
}

// The index is stored before InitData, which reads it to choose the product.
void UIShopPanelItem::SetIndex(int value) {
  _index = value;
  NotePlaced();
  rows::PlaceInList(*this, _scroller.get(), value);
  InitData();
}

void UIShopPanelItem::InitData() {
  if (_index < 0) return;
  const auto& products = IAPProductMgr::Instance()->IAPProductConfigs();
  if (static_cast<size_t>(_index) >= products.size() || !products[static_cast<size_t>(_index)]) {
    engine::Log::error(engine::text::format("UIShopPanelItem: no product at index {0} of {1}", _index,
                                            static_cast<int>(products.size())));
    return;
  }
  // The list entry only supplies the id; the config shown is looked up by that id. Both members
  // are set after the lookup succeeds, so they describe the same product, and a failure leaves the
  // earlier one in place.
  const std::string productId = products[static_cast<size_t>(_index)]->productId;
  auto config = IAPProductMgr::Instance()->GetProductConfig(productId);
  if (!config) return;
  _productId = productId;
  _iAPProductConfig = config;
  ShowTexts();
  ShowPrice();
}

// Needs _iAPProductConfig to be set, which InitData makes sure of before calling.
void UIShopPanelItem::ShowTexts() {
  if (engine::Image* icon = _icon.get()) {
    icon->setSprite(AssetHelper::GetShopIcon(_iAPProductConfig->icon));
    icon->setNativeSize();
  }
  // The remove-ads product has no amount, so its extra block is hidden and its name is shown
  // without a number. The early return below keeps it away from the goods arithmetic.
  const bool removeAds = _productId == IAPProductId::IAP_NoAd;
  rows::SetActive(_otherGo, !removeAds);
  MyText* name = _nameText.get();
  const int nameId = _iAPProductConfig->nameId;
  if (removeAds) {
    if (name) {
      engine::Handle<MyText> text(name);
      name->SetFontAction([text, nameId] {
        if (MyText* t = text.get()) t->setText(rows::LanguageText(nameId));
      });
    }
    return;
  }
  const int count = _iAPProductConfig->goodsCount;
  // The total is shown as two thirds plus a bonus third: goodsCount 300 reads as 200 here and 100
  // in the bonus text. The division comes first, in whole numbers, so the main figure is exactly
  // twice the bonus.
  if (name) name->setText(engine::text::format("{0}{1}", count / 3 * 2, rows::LanguageText(nameId)));
  if (engine::Text* bonus = _numText.get())
    bonus->setText(rows::LanguageText(89, {engine::text::format("{0}", count / 3)}));
}

void UIShopPanelItem::ShowPrice() {
  MyText* cost = _costText.get();
  IAPCtrl* store = IAPCtrl::Instance();
  auto product = store ? store->GetProduct(_productId) : nullptr;
  // The store's localized price is preferred; the table's showMoney stands in while the store or
  // its product is unavailable.
  if (cost) cost->setText(product ? product->metadata.localizedPriceString : _iAPProductConfig->showMoney);
  PlayerMgr* players = Players();
  // Comes after the price is set so that the owned state overwrites it, and the button is disabled
  // to prevent a second purchase.
  if (_productId == IAPProductId::IAP_NoAd && players && players->player().noAllAds) {
    if (cost) cost->SetText(38);
    if (engine::Button* button = _selfBtn.get()) button->setInteractable(false);
  }
}

void UIShopPanelItem::OnSelfBtnClick() {
  IAPCtrl* store = IAPCtrl::Instance();
  if (!store || _productId.empty()) return;
  engine::Handle<UIShopPanelItem> self(this);
  // Id and kind are copied for the callback, since a recycled row may hold another product when
  // the purchase completes.
  const std::string productId = _productId;
  const bool consumable = _iAPProductConfig && _iAPProductConfig->productType == kConsumable;
  // Falls back to the row's own position when there is no icon to start from.
  const engine::Vector3 iconAt = _icon ? _icon->transform().position() : transform().position();
  store->OnPurchaseClick(
      productId,
      [self, productId, consumable] {
        PlayerMgr* players = Players();
        // The controller grants only the flags of the remove-ads and cannon products: the goods of a
        // consumable come from its goods row here, before the save. A failure throws to the controller,
        // which leaves the order unconfirmed for redelivery.
        if (players && consumable) players->GrantPurchasedProduct(productId);
        rows::SendAnalytics("shop", {{"buy", productId}});
        // Redrawn after the grant, so a product that is now owned shows as such. A row that has
        // been destroyed is skipped, while the save below still happens.
        if (UIShopPanelItem* row = self.get()) row->InitData();
        if (players) players->RecordPlayer();
      },
      {}, iconAt);
}

void UIShopPanelItem::Bind(engine::Binder<UIShopPanelItem>& b) {
  b.field("_selfBtn", &UIShopPanelItem::_selfBtn)
      .field("_icon", &UIShopPanelItem::_icon)
      .field("_nameText", &UIShopPanelItem::_nameText)
      .field("_otherGo", &UIShopPanelItem::_otherGo)
      .field("_numText", &UIShopPanelItem::_numText)
      .field("_costText", &UIShopPanelItem::_costText)
      .method("OnSelfBtnClick", &UIShopPanelItem::OnSelfBtnClick);
}
