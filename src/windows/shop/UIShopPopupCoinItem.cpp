/*
 * Shows one goods row in a shop cell and sells it for real money, a rewarded video, diamonds or
 * skin pieces. InitData stores the row and picks a fill by its way of paying; the fill sets the
 * labels and leaves the amount, product or skin in fields that a tap later pays out, so filling
 * must come before buying. Cells are recycled, so the fills also hide or show parts that belong to
 * other kinds of row. Replies that arrive later carry their amounts by value and check the player
 * again.
 */
#include "windows/shop/UIShopPopupCoinItem.h"

#include <utility>

#include "core/EventDispatcher.h"
#include "core/LogUtility.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/AssetHelper.h"
#include "data/tables/BallSkinConfig.h"
#include "data/tables/IAPProductMgr.h"
#include "data/tables/MapMgr.h"
#include "data/tables/SkinConfigMgr.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "platform/IAAMgr.h"
#include "platform/IAPCtrl.h"
#include "ui/MyText.h"
#include "windows/shop/ShopGoods.h"

using Foundation::Long2;

namespace {
template <class C>
engine::Handle<C> Part(engine::Transform& root, std::string_view path) {
  return engine::Handle<C>(ShopGoods::Find<C>(root, path));
}

engine::Handle<engine::SceneObject> ObjectAt(engine::Transform& root, std::string_view path) {
  engine::Transform* child = root.find(path);
  return engine::Handle<engine::SceneObject>(child ? &child->sceneObject() : nullptr);
}

// The level's row holds the gold amounts, so a cell has to be filled again to follow a change of
// level.
std::shared_ptr<Map> LevelRow(PlayerMgr& players) {
  return MapMgr::Instance()->GetMapById(players.player().pveLv);
}
}  // namespace

// Once, at creation: every fill of a recycled row reuses them.
void UIShopPopupCoinItem::FindParts() {
  engine::Transform& root = transform();
  _itemBg = Part<engine::Image>(root, "");
  _icon = Part<engine::Image>(root, "icon");
  _numText = Part<engine::Text>(root, "numText");
  _otherNumGo = ObjectAt(root, "addBg");
  _otherNumText = Part<MyText>(root, "addBg/addText");
  _redDotGo = ObjectAt(root, "redDot");
  _lightGo = ObjectAt(root, "light");
  _costText = Part<engine::Text>(root, "priceBg/costText");
  _freeText = Part<MyText>(root, "priceBg/freeText");
  _freeImg = Part<engine::Image>(root, "priceBg/freeText/icon");
  _diamondText = Part<engine::Text>(root, "priceBg/diamondText");
  _diamondIcon = Part<engine::Image>(root, "priceBg/diamondText/icon");
}

void UIShopPopupCoinItem::awake() {
  FindParts();
  _selfBtn = engine::Handle<engine::Button>(sceneObject().getComponent<engine::Button>());
  if (engine::Button* button = _selfBtn.get()) {
    button->onClick.addListener([self = engine::Handle<UIShopPopupCoinItem>(this)] {
      if (UIShopPopupCoinItem* cell = self.get()) cell->OnSelfBtnClick();
    });
  }
  EventDispatcher::Instance()->AddListener(EnumEventType::Event_Player_SuiPian_Skin,
                                           Listener::of<&UIShopPopupCoinItem::UpdateCoin>(this));
}

// Removes the same pair that awake added, or the event would be sent to a destroyed cell.
void UIShopPopupCoinItem::onDestroy() {
  EventDispatcher::Instance()->RemoveListener(EnumEventType::Event_Player_SuiPian_Skin,
                                              Listener::of<&UIShopPopupCoinItem::UpdateCoin>(this));
}

// The balance decides the "(have/cost)" text and the red dot only in cells paid with skin pieces,
// so only those are filled again.
void UIShopPopupCoinItem::UpdateCoin(BaseEventArgs&) {
  if (_goodsConfig && _buyWay == BuyWay::SuiPian_Skin) InitData(_goodsConfig);
}

void UIShopPopupCoinItem::InitData(std::shared_ptr<ShopGoodsConfig> config) {
  _goodsConfig = std::move(config);
  // A cell without a row ignores taps too; without a player the fills could not run, as they
  // dereference it unchecked.
  if (!_goodsConfig || !ShopGoods::Players()) return;
  _buyWay = static_cast<BuyWay>(_goodsConfig->buyWay);
  if (_buyWay == BuyWay::SuiPian_Skin) {
    FillSkinPieces();
  } else {
    FillOther();
  }
}

// Shows one label and hides the others, which a recycled cell may still show from its last row. A
// null argument hides them all.
void UIShopPopupCoinItem::ShowPriceLabel(const engine::Text* shown) {
  const engine::Text* labels[] = {_costText.get(), _freeText.get(), _diamondText.get(), _skinCostText.get()};
  for (const engine::Text* label : labels)
    if (label) label->sceneObject().setActive(label == shown);
}

void UIShopPopupCoinItem::SetBackground(const std::shared_ptr<engine::Sprite>& sprite) {
  engine::Image* background = _itemBg.get();
  // Without a sprite the cell keeps the background it has.
  if (background && sprite) background->setSprite(sprite);
}

void UIShopPopupCoinItem::SetNum(const std::string& text) {
  ShopGoods::SetText(_numText, text);
}

void UIShopPopupCoinItem::SetBonus(const Long2& third) {
  MyText* label = _otherNumText.get();
  if (!label) return;
  // The amount is captured as finished text, so the action needs only the label's handle and not
  // this cell.
  label->SetFontAction([handle = _otherNumText, amount = ShopGoods::Int(third)] {
    if (MyText* text = handle.get()) text->setText(ShopGoods::Format(89, amount));
  });
}

void UIShopPopupCoinItem::FillSkinPieces() {
  PlayerMgr& players = *ShopGoods::Players();
  const ShopGoodsConfig& row = *_goodsConfig;
  // Looked up only for the cells paid with skin pieces.
  if (!_nameText.get()) _nameText = Part<MyText>(transform(), "nameText");
  if (!_skinCostText.get()) _skinCostText = Part<MyText>(transform(), "priceBg/skinCostText");
  ShopGoods::SetActive(_nameText, true);
  ShopGoods::SetActive(_numText, false);
  ShopGoods::SetActive(_otherNumGo, false);
  ShowPriceLabel(_skinCostText.get());
  SetBackground(_freeImgBg);
  const Long2 cost = ShopGoods::Amount(row.price);
  // With 12 pieces and a price of 30 this reads "(12/30)".
  const std::string costText =
      "(" + ShopGoods::Int(players.player().suiPian_skin) + "/" + ShopGoods::Int(cost) + ")";
  engine::Image* icon = _icon.get();
  if (static_cast<GoodsType>(row.type) != GoodsType::Skin) {
    if (icon) icon->setSprite(AssetHelper::GetShopIcon(row.icon));
    // Gold bought with pieces: the amount shown here is the one ShopBySuiPian_Skin pays out.
    _money = ShopGoods::Amount(row.content);
    ShopGoods::SetText(_nameText, ShopGoods::Int(_money));
    ShopGoods::SetText(_skinCostText, costText);
    ShopGoods::SetActive(_redDotGo, false);
    return;
  }
  if (icon) icon->setSprite(AssetHelper::GetSkinIconByIcon(row.icon));
  // Id and toggle belong together, as BuySkin looks the skin up with both again. Content that is
  // not a whole number gives id 0.
  _skinId = ShopGoods::Integer(row.content).value_or(0);
  _skinToggle = UISkinToggle::UI;
  const auto skin = SkinConfigMgr::Instance()->GetSkinConfigBySkinId(_skinId, _skinToggle);
  // Lets a tap refuse a row whose skin is not in the table before any pieces are spent.
  _hasSkinRow = skin != nullptr;
  // Cleared first, or a recycled cell could keep the ownership of the skin it showed before.
  _isHaveSkin = false;
  if (skin) {
    switch (_skinToggle) {
      case UISkinToggle::AutoBall:
        _isHaveSkin = players.IsHaveAutoBallSkinById(skin->id);
        break;
      case UISkinToggle::UI:
        _isHaveSkin = players.IsHaveUISkinById(skin->id);
        break;
      case UISkinToggle::Ball:
        if (auto* ball = dynamic_cast<const BallSkinConfig*>(skin.get()))
          _isHaveSkin = players.IsHaveBallSkinById(ball->ballType, skin->id);
        break;
    }
    if (MyText* name = _nameText.get()) name->SetText(skin->nameId);
  }
  if (_isHaveSkin) {
    if (MyText* owned = _skinCostText.get()) owned->SetText(226);
    ShopGoods::SetActive(_redDotGo, false);
    return;
  }
  if (MyText* label = _skinCostText.get()) {
    // The label may still hold text 226 from an owned skin shown in this cell earlier, so it is
    // cleared before the plain cost text goes in.
    label->Clear();
    label->setText(costText);
  }
  ShopGoods::SetActive(_redDotGo, players.IsEnoughCoin(CoinType::suiPian_skin, cost));
}

void UIShopPopupCoinItem::FillOther() {
  const ShopGoodsConfig& row = *_goodsConfig;
  if (engine::Image* icon = _icon.get()) icon->setSprite(AssetHelper::GetShopIcon(row.icon));
  ShopGoods::SetActive(_nameText, false);
  ShopGoods::SetActive(_numText, true);
  SetNum(ShopGoods::Int(ShopGoods::Amount(row.content)));
  ShopGoods::SetActive(_otherNumGo, _buyWay != BuyWay::WatchAd);
  ShopGoods::SetActive(_lightGo, row.isLight);
  ShopGoods::SetActive(_redDotGo, _buyWay == BuyWay::WatchAd);
  // FillWatchAd may have disabled the button for an earlier row in this cell; it does so again
  // below if the day's videos are used up.
  if (engine::Button* button = _selfBtn.get()) button->setInteractable(true);
  switch (_buyWay) {
    case BuyWay::Diamond:
      FillGoldForDiamonds();
      break;
    case BuyWay::WatchAd:
      FillWatchAd();
      break;
    case BuyWay::Purchase:
      FillPurchase();
      break;
    default:
      break;
  }
}

void UIShopPopupCoinItem::FillGoldForDiamonds() {
  const ShopGoodsConfig& row = *_goodsConfig;
  if (auto level = LevelRow(*ShopGoods::Players())) {
    // Rows 10 and 11 take their gold from the level and not from the goods row, so the number
    // FillOther has just shown is replaced below.
    if (row.id == 11) _money = ShopGoods::Amount(level->shopTwoMoney);
    if (row.id == 10) _money = ShopGoods::Amount(level->shopOneMoney);
  }
  // The labels split the total into two thirds and a bonus third, and a purchase pays all of it:
  // 300 shows as 200 and 100, and 300 is added.
  SetNum(ShopGoods::Int(_money * 2 / 3));
  SetBonus(_money / 3);
  SetBackground(_diamondImgBg);
  ShowPriceLabel(_diamondText.get());
  ShopGoods::SetText(_diamondText, ShopGoods::Int(ShopGoods::Amount(row.price)));
}

// Diamonds and gold have separate counts. UIShopMoneyPopupTip raises the same ones, so a video
// watched there uses up one here.
int UIShopPopupCoinItem::WatchedToday() const {
  const Player& player = ShopGoods::Players()->player();
  return static_cast<GoodsType>(_goodsConfig->type) == GoodsType::Diamond ? player.watchAdsCount_diamond
                                                                          : player.watchAdsCount_money;
}

void UIShopPopupCoinItem::FillWatchAd() {
  const ShopGoodsConfig& row = *_goodsConfig;
  SetBackground(_freeImgBg);
  ShowPriceLabel(_freeText.get());
  const auto type = static_cast<GoodsType>(row.type);
  if (type != GoodsType::Diamond && type != GoodsType::Gold) return;
  const int count = WatchedToday();
  const bool left = count < kWatchesPerDay;
  if (engine::Button* button = _selfBtn.get()) button->setInteractable(left);
  ShopGoods::SetActive(_redDotGo, left);
  if (MyText* free = _freeText.get()) {
    // Counts the videos left, not those watched: with a limit of 3 and one watched, the label ends
    // in "2/3".
    const std::string counts = std::to_string(kWatchesPerDay - count) + "/" + std::to_string(kWatchesPerDay);
    engine::Handle<MyText> label(free);
    free->SetFontAction([label, counts] {
      if (MyText* text = label.get()) text->setText(ShopGoods::Text(124) + counts);
    });
  }
  if (type == GoodsType::Diamond) {
    _diamond = ShopGoods::Amount(row.content);
  } else if (auto level = LevelRow(*ShopGoods::Players())) {
    _money = ShopGoods::Amount(level->shopAdsMoney);
    SetNum(ShopGoods::Int(_money));
  }
}

void UIShopPopupCoinItem::FillPurchase() {
  const ShopGoodsConfig& row = *_goodsConfig;
  SetBackground(_costImgBg);
  ShowPriceLabel(_costText.get());
  _productConfig = IAPProductMgr::Instance()->GetProductConfigById(row.purchaseId);
  // A missing product leaves an empty id, so UpdateCost does not ask the store for it.
  _productId = _productConfig ? _productConfig->productId : std::string();
  _diamond = ShopGoods::Amount(row.content);
  // The same split as for gold: 60 diamonds show as 40 and 20, and the purchase grants 60.
  SetNum(ShopGoods::Int(_diamond * 2 / 3));
  SetBonus(_diamond / 3);
  UpdateCost();
}

void UIShopPopupCoinItem::UpdateCost() {
  std::string price;
  // The store's localized price comes first; the table's showMoney fills in when there is no
  // store, no such product or an empty price.
  if (IAPCtrl* iap = IAPCtrl::Instance(); iap && !_productId.empty()) {
    if (auto product = iap->GetProduct(_productId)) price = product->metadata.localizedPriceString;
  }
  if (price.empty() && _productConfig) price = _productConfig->showMoney;
  ShopGoods::SetText(_costText, price);
}

void UIShopPopupCoinItem::OnSelfBtnClick() {
  // The Shop methods below dereference both without a test, so a new caller has to make this check
  // as well.
  if (!_goodsConfig || !ShopGoods::Players()) return;
  switch (_buyWay) {
    case BuyWay::Purchase:
      ShopByPurchase();
      break;
    case BuyWay::WatchAd:
      ShopByWatchAd();
      break;
    case BuyWay::Diamond:
      ShopByDiamond();
      break;
    case BuyWay::SuiPian_Skin:
      ShopBySuiPian_Skin();
      break;
    default:
      Foundation::LogUtility::LogError("shop: goods " + std::to_string(_goodsConfig->id) +
                                       " has no way to be bought");
  }
}

void UIShopPopupCoinItem::ShopByPurchase() {
  Foundation::LogUtility::LogInfo("BuyDiamond: click");
  if (!_productConfig) {
    Foundation::LogUtility::LogError("shop: goods " + std::to_string(_goodsConfig->id) + " names no product");
    return;
  }
  IAPCtrl* iap = IAPCtrl::Instance();
  if (!iap) return;
  // By value: the order may be granted after this cell is gone.
  const int goodsId = _goodsConfig->id;
  const bool diamonds = static_cast<GoodsType>(_goodsConfig->type) == GoodsType::Diamond;
  const Long2 amount = _diamond;
  iap->OnPurchaseClick(
      _productId,
      [goodsId, diamonds, amount] {
        ShopGoods::SendBuyEvent(goodsId);
        PlayerMgr* players = ShopGoods::Players();
        if (!players) return;
        // Comes before RecordPlayer, so that what is recorded includes the new diamonds.
        if (diamonds) players->AddCoin(CoinType::diamond, amount);
        players->RecordPlayer();
      },
      {}, transform().position());
}

void UIShopPopupCoinItem::ShopByWatchAd() {
  const auto type = static_cast<GoodsType>(_goodsConfig->type);
  if (type != GoodsType::Gold && type != GoodsType::Diamond) return;
  IAAMgr* ads = IAAMgr::Instance();
  if (ads->IsRewardLoaded()) {
    // Taken before the video starts, so the reward is the one the cell held at the tap even if the
    // cell is refilled meanwhile.
    const int goodsId = _goodsConfig->id;
    const Long2 money = _money;
    const Long2 diamond = _diamond;
    auto goods = _goodsConfig;
    engine::Handle<UIShopPopupCoinItem> self(this);
    ads->ShowRewardedVideo("ShopItem", [self, goods, goodsId, type, money, diamond](bool result) {
      PlayerMgr* players = ShopGoods::Players();
      if (!result || !players) return;
      Player& player = players->player();
      int& watched = type == GoodsType::Gold ? player.watchAdsCount_money : player.watchAdsCount_diamond;
      // The cap holds at the grant: a reply to a show started before the third one pays nothing.
      if (watched >= kWatchesPerDay) {
        Foundation::LogUtility::LogWarning("shop: the day's free videos are used up; reward refused");
        return;
      }
      if (!players->GetIAPNoAllAd())
        ShopGoods::SendAdShowEvent(type == GoodsType::Gold ? "freegold" : "freediamond");
      ShopGoods::SendBuyEvent(goodsId);
      watched += 1;
      if (type == GoodsType::Gold) {
        players->AddCoin(CoinType::money, money);
      } else {
        players->AddCoin(CoinType::diamond, diamond);
      }
      // Follows the raised count, so the refilled cell shows one video less and disables its
      // button at the limit.
      if (UIShopPopupCoinItem* cell = self.get()) cell->InitData(goods);
    });
  }
  // Both calls run for a tap with no video ready too, so they tell of taps and not of rewards.
  ads->TrackRewardButtonClick("ShopItem");
  ShopGoods::Raise(EnumEventType::Event_MainPage_WatchAdsGetConis);
}

void UIShopPopupCoinItem::ShopByDiamond() {
  PlayerMgr& players = *ShopGoods::Players();
  const Long2 cost = ShopGoods::Amount(_goodsConfig->price);
  if (!players.IsEnoughCoin(CoinType::diamond, cost)) {
    ShopGoods::ShowShortfall(74);
    return;
  }
  // Reached only once the balance covers the cost; _money is the full amount, bonus third
  // included.
  ShopGoods::SendBuyEvent(_goodsConfig->id);
  players.CutCoin(CoinType::diamond, cost);
  players.AddCoin(CoinType::money, _money);
}

void UIShopPopupCoinItem::ShopBySuiPian_Skin() {
  PlayerMgr& players = *ShopGoods::Players();
  const Long2 cost = ShopGoods::Amount(_goodsConfig->price);
  const bool enough = players.IsEnoughCoin(CoinType::suiPian_skin, cost);
  const bool skin = static_cast<GoodsType>(_goodsConfig->type) == GoodsType::Skin;
  // Tested before the balance is used, so a row without a skin cannot take any pieces.
  if (skin && !_hasSkinRow) {
    Foundation::LogUtility::LogError("shop: goods " + std::to_string(_goodsConfig->id) + " names no skin " +
                                     std::to_string(_skinId) + "; nothing spent");
    return;
  }
  if (skin && enough && !_isHaveSkin) {
    BuySkin(cost);
    return;
  }
  if (!skin && enough) {
    ShopGoods::SendBuyEvent(_goodsConfig->id);
    players.CutCoin(CoinType::suiPian_skin, cost);
    players.AddCoin(CoinType::money, _money);
    return;
  }
  ShopGoods::ShowShortfall(239);
}

void UIShopPopupCoinItem::BuySkin(const Long2& cost) {
  PlayerMgr& players = *ShopGoods::Players();
  const auto skin = SkinConfigMgr::Instance()->GetSkinConfigBySkinId(_skinId, _skinToggle);
  // Comes before the cut, so a failed lookup costs the player nothing.
  if (!skin) return;
  ShopGoods::SendBuyEvent(_goodsConfig->id);
  players.CutCoin(CoinType::suiPian_skin, cost);
  Player& player = players.player();
  switch (_skinToggle) {
    case UISkinToggle::UI:
      // The id joins the owned list before it is made current, so the current skin is one the
      // player already has.
      player.uiSkinIds.push_back(skin->id);
      players.SetCurUISkinId(skin->id);
      break;
    case UISkinToggle::AutoBall:
      player.autoBallSkinIds.push_back(skin->id);
      players.SetCurAutoBallSkinId(skin->id);
      break;
    case UISkinToggle::Ball:
      if (auto* ball = dynamic_cast<const BallSkinConfig*>(skin.get())) {
        // Owned ids are kept per ball type. tryGet fills this local list, so the new id counts
        // only once set has written the list back.
        std::vector<int> ids;
        player.ballSkinIds.tryGet(ball->ballType, ids);
        ids.push_back(skin->id);
        player.ballSkinIds.set(ball->ballType, ids);
        auto current = players.CurBallSkinId();
        current.set(ball->ballType, skin->id);
        players.SetCurBallSkinId(current);  // raises the cannon-skin change
      }
      break;
  }
  // The refill finds the new skin among the owned ones and sets _isHaveSkin, so a second tap
  // cannot buy it again.
  InitData(_goodsConfig);
}

void UIShopPopupCoinItem::Bind(engine::Binder<UIShopPopupCoinItem>& b) {
  b.field("_moneyRect", &UIShopPopupCoinItem::_moneyRect)
      .field("_diamondRect", &UIShopPopupCoinItem::_diamondRect)
      .field("_costImgBg", &UIShopPopupCoinItem::_costImgBg)
      .field("_freeImgBg", &UIShopPopupCoinItem::_freeImgBg)
      .field("_diamondImgBg", &UIShopPopupCoinItem::_diamondImgBg)
      .method("OnSelfBtnClick", &UIShopPopupCoinItem::OnSelfBtnClick);
}
