/*
 * Draws one skin cell and handles taps on it, for ball, interface and automatic ball skins alike.
 * InitData stores what the cell stands for and calls Fill, which looks up the config row, works
 * out ownership and sets the visible parts. Fill also caches _isHvae and _isActivityId, and a
 * later tap decides from those cached flags. Skin events lead back to Fill through Refresh, so the
 * tick and lock follow a change made in another cell.
 */
#include "windows/skins/UISkinItem.h"

#include <algorithm>

#include "core/EventDispatcher.h"
#include "core/Listener.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/AssetHelper.h"
#include "data/tables/BallMgr.h"
#include "data/tables/SkinConfigMgr.h"
#include "engine/template/Binder.h"
#include "platform/TipsCtrl.h"
#include "ui/LanguageCtrl.h"
#include "ui/UIController.h"
#include "ui/UIPrefabPath.h"
#include "windows/shop/UIShopPopup.h"

namespace {

// Shared by awake and onDestroy so that the same listeners are added and removed. A cell hears all
// three events whichever tab it belongs to.
constexpr EnumEventType kSkinEvents[] = {EnumEventType::Event_Skin_ChangeBallSkin,
                                         EnumEventType::Event_Skin_ChangeUISkin,
                                         EnumEventType::Event_Skin_ChangeAutoBallSkin};

// Accepts a scene object or a component, whose owning object is switched instead. An empty handle
// is skipped, so a template may leave parts out.
template <class C>
void SetShown(const engine::Handle<C>& part, bool shown) {
  if (C* live = part.get()) {
    if constexpr (std::is_same_v<C, engine::SceneObject>) {
      live->setActive(shown);
    } else {
      live->sceneObject().setActive(shown);
    }
  }
}

std::string WithLineBreaks(std::string text) {
  // Turns the two characters backslash and n into one line break. In "a\nb" written that way the
  // match is at 1, the text shrinks to three characters, and the search resumes at 2, on the "b".
  for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
    text.replace(at, 2, "\n");
  return text;
}

}  // namespace

void UISkinItem::awake() {
  for (EnumEventType type : kSkinEvents)
    EventDispatcher::Instance()->AddListener(type, Listener::of<&UISkinItem::Refresh>(this));
}

void UISkinItem::onDestroy() {
  for (EnumEventType type : kSkinEvents)
    EventDispatcher::Instance()->RemoveListener(type, Listener::of<&UISkinItem::Refresh>(this));
}

void UISkinItem::InitData(bool isData, UISkinToggle toggle, int skinId, BallType ballType) {
  _isData = isData;
  SetShown(_descText, false);
  SetShown(_haveGo, isData);
  SetShown(_soonGo, !isData);
  // A placeholder cell stops here with _isData false, which makes Refresh and OnSelfBtnClick do
  // nothing for it. The remaining arguments are not read.
  if (!isData) return;
  _toggleType = toggle;
  _skinId = skinId;
  // The other two kinds do not use a ball type, so the stored one is left as it was.
  if (toggle == UISkinToggle::Ball) _ballType = ballType;
  Fill();
}

void UISkinItem::Refresh(BaseEventArgs&) {
  if (_isData) Fill();
}

// Copies the three fields shared by the skin tables into row. Returns false when the id has no
// config, and row is then untouched.
bool UISkinItem::FindRow(Row& row) const {
  const SkinConfigMgr& skins = *SkinConfigMgr::Instance();
  std::shared_ptr<BaseSkinConfig> config;
  switch (_toggleType) {
    case UISkinToggle::Ball:
      config = skins.GetBallSkinConfigByTypeId(_ballType, _skinId);
      break;
    case UISkinToggle::UI:
      config = skins.GetUISkinConfigById(_skinId);
      break;
    case UISkinToggle::AutoBall:
      config = skins.GetAutoBallSkinConfigById(_skinId);
      break;
  }
  if (!config) return false;
  row = {config->nameId, config->icon, config->activityId};
  return true;
}

bool UISkinItem::Owns() const {
  const PlayerMgr& players = *PlayerMgr::Instance();
  switch (_toggleType) {
    case UISkinToggle::Ball:
      return players.IsHaveBallSkinById(_ballType, _skinId);
    case UISkinToggle::UI:
      return players.IsHaveUISkinById(_skinId);
    case UISkinToggle::AutoBall:
      return players.IsHaveAutoBallSkinById(_skinId);
  }
  return false;
}

int UISkinItem::ChosenId() const {
  PlayerMgr& players = *PlayerMgr::Instance();
  // If the lookup writes nothing, -1 is what the caller compares with its own skin id.
  int chosen = -1;
  switch (_toggleType) {
    case UISkinToggle::Ball:
      players.CurBallSkinId().tryGet(_ballType, chosen);
      return chosen;
    case UISkinToggle::UI:
      return players.CurUISkinId();
    case UISkinToggle::AutoBall:
      return players.CurAutoBallSkinId();
  }
  return chosen;
}

void UISkinItem::ShowIcon(const Row& row) {
  engine::Image* icon = _skinIcon.get();
  if (!icon) return;
  // A ball skin with no icon of its own borrows the picture of the level 1 ball of its type. If
  // that ball is not found the sprite is cleared.
  if (_toggleType == UISkinToggle::Ball && row.icon.empty()) {
    auto first = BallMgr::Instance()->GetBallByLv(_ballType, 1);
    icon->setSprite(first ? AssetHelper::GetBatteryPic(first->icon) : nullptr);
    return;
  }
  icon->setSprite(AssetHelper::GetSkinIconByIcon(row.icon));
}

void UISkinItem::Fill() {
  Row row;
  PlayerMgr* players = PlayerMgr::Instance();
  // Must come before Owns and ChosenId, which use PlayerMgr without a check. When it fails the
  // cell keeps its previous look and flags.
  if (!players || !players->GetPlayer() || !FindRow(row)) return;
  ShowIcon(row);
  if (MyText* name = _nameText.get()) name->SetText(row.nameId);
  const bool owned = Owns();
  // An activityId of -1 marks a row that belongs to no event.
  _isActivityId = row.activityId != -1;
  const bool running = _isActivityId && players->IsTermActivity(row.activityId);
  // Depends on ownership, not on lending: an interface skin that is lent but not owned, with its
  // event running, shows the shop button and the description while also being selectable.
  SetShown(_gotoShopBtn, !owned && running);
  const auto& lent = players->CurActivityUISkins;
  // Lending applies to interface skins only; a ball skin whose id happens to be in the list is not
  // treated as lent.
  const bool isLent =
      _toggleType == UISkinToggle::UI && std::find(lent.begin(), lent.end(), _skinId) != lent.end();
  SetShown(_descText, isLent && !owned);
  _isHvae = owned || isLent;
  if (engine::Image* icon = _skinIcon.get())
    icon->setColor(_isHvae ? engine::Color(1.f, 1.f, 1.f, 1.f) : _greyMat);
  SetShown(_lockImg, !_isHvae);
  // The chosen id alone is not enough: a skin that is neither owned nor lent shows the lock
  // without the tick.
  SetShown(_gouImg, _isHvae && ChosenId() == _skinId);
}

void UISkinItem::OnSelfBtnClick() {
  if (!_isData) return;
  PlayerMgr& players = *PlayerMgr::Instance();
  if (_isHvae) {
    switch (_toggleType) {
      case UISkinToggle::Ball: {
        // The choice is written straight into the per-type table, so the event is raised here to
        // let the cells redraw their ticks.
        players.CurBallSkinId().set(_ballType, _skinId);
        BaseEventArgs changed(EnumEventType::Event_Skin_ChangeBallSkin);
        EventDispatcher::Instance()->TriggerEvent(changed);
        break;
      }
      case UISkinToggle::UI:
        players.SetCurUISkinId(_skinId);
        break;
      case UISkinToggle::AutoBall:
        players.SetCurAutoBallSkinId(_skinId);
        break;
    }
    return;
  }
  // A locked skin outside an event gives no response to the tap.
  if (!_isActivityId) return;
  if (LanguageCtrl* languages = LanguageCtrl::Instance())
    TipsCtrl::Instance()->ShowUsePropTips(WithLineBreaks(languages->GetLanguageById(kEventSkinTipId)));
}

void UISkinItem::OnGotoShopBtnClick() {
  UIController* ui = UIController::Instance();
  if (!ui) return;
  if (UIShopPopup* shop = ui->OpenPopup<UIShopPopup>(UIPrefabPath::UI_ShopPopup))
    shop->WaitSetContentPos(CoinType::suiPian_skin, false);
}

void UISkinItem::Bind(engine::Binder<UISkinItem>& b) {
  b.field("_selfBtn", &UISkinItem::_selfBtn)
      .field("_selfImg", &UISkinItem::_selfImg)
      .field("_haveGo", &UISkinItem::_haveGo)
      .field("_skinIcon", &UISkinItem::_skinIcon)
      .field("_descText", &UISkinItem::_descText)
      .field("_nameText", &UISkinItem::_nameText)
      .field("_gouImg", &UISkinItem::_gouImg)
      .field("_lockImg", &UISkinItem::_lockImg)
      .field("_gotoShopBtn", &UISkinItem::_gotoShopBtn)
      .field("_soonGo", &UISkinItem::_soonGo)
      .field("_greyMat", &UISkinItem::_greyMat)
      .method("OnSelfBtnClick", &UISkinItem::OnSelfBtnClick)
      .method("OnGotoShopBtnClick", &UISkinItem::OnGotoShopBtnClick);
}
