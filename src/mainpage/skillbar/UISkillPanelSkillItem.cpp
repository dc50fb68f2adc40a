/*
 * Draws one skill button from a SkillUse record and turns taps or a timer into casts. InitData
 * builds a new SkillBarSkill, sets the pictures, then lets ShowLocked, ShowCooling or ShowReady
 * write the gauge and text; from then on the skill's tick redraws through OnCooldownTick. The
 * star-boom event, a font change and the stall check in update don't patch the display: they call
 * Refill, which runs InitData again on the same record. Player taps and rank deploys meet in
 * OnSelfBtnClick, so both follow the same rules for casting.
 */
#include "mainpage/skillbar/UISkillPanelSkillItem.h"

#include <algorithm>
#include <string>

#include "battle/flow/GameCtrl.h"
#include "core/EventDispatcher.h"
#include "core/TimeUtils.h"
#include "core/Timer.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/AssetHelper.h"
#include "data/tables/IAPSkillConfig.h"
#include "data/tables/MapMgr.h"
#include "data/tables/NewBornSkillConfig.h"
#include "data/tables/SkillMgr.h"
#include "engine/animation/Tweening.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "mainpage/shared/GameGuideCtrl.h"
#include "mainpage/shared/UIFxCtrl.h"
#include "mainpage/shared/fx/UIFxSpineModel.h"
#include "mainpage/skillbar/SkillBarText.h"
#include "ui/MethodExtension.h"
#include "ui/UIController.h"
#include "ui/UIPrefabPath.h"
#include "windows/shop/UIShopPopup.h"

namespace {

constexpr engine::Color kNameReady = engine::Color::white();
constexpr engine::Color kNameDark{0.f, 0.f, 0.f, 1.f};

// Reads the game's mode at this moment, while _isRankModel keeps what InitData's caller passed.
// ArmDeploy asks the second and OnDeployTimer the first, so an automatic cast needs both.
bool InRankMode() {
  GameCtrl* game = GameCtrl::Instance();
  return game && game->m_gameModel == GameModel::rank;
}

bool Fighting() {
  GameCtrl* game = GameCtrl::Instance();
  return game && game->GetGameState() == GameState::start;
}

}  // namespace

void UISkillPanelSkillItem::Bind(engine::Binder<UISkillPanelSkillItem>& b) {
  b.field("_lockImg", &UISkillPanelSkillItem::_lockImg)
      .field("_unlockImg", &UISkillPanelSkillItem::_unlockImg);
}

void UISkillPanelSkillItem::awake() {
  FindParts();
  BindTap();
  if (MyText* name = _nameText.get()) {
    engine::Handle<UISkillPanelSkillItem> self(this);
    // The font action can run before InitData has supplied a record, hence the check on _selfData.
    name->SetFontAction([self] {
      if (UISkillPanelSkillItem* item = self.get(); item && item->_selfData) item->Refill();
    });
  }
  EventDispatcher& events = *EventDispatcher::Instance();
  // These listeners are bound to this directly, so each pair added here needs its match in
  // onDestroy, or the dispatcher would keep calling a destroyed button.
  events.AddListener(EnumEventType::Event_Game_StarBoomEnd,
                     Listener::of<&UISkillPanelSkillItem::OnStarBoomEnd>(this));
  events.AddListener(EnumEventType::Event_MainPage_UnlockSkillAnim,
                     Listener::of<&UISkillPanelSkillItem::OnUnlockSkillAnim>(this));
  events.AddListener(EnumEventType::Event_Guide_ClickSkill,
                     Listener::of<&UISkillPanelSkillItem::OnGuideClickSkill>(this));
}

void UISkillPanelSkillItem::onDestroy() {
  _skill.reset();
  if (EventDispatcher* events = EventDispatcher::Instance()) {
    events->RemoveListener(EnumEventType::Event_Game_StarBoomEnd,
                           Listener::of<&UISkillPanelSkillItem::OnStarBoomEnd>(this));
    events->RemoveListener(EnumEventType::Event_MainPage_UnlockSkillAnim,
                           Listener::of<&UISkillPanelSkillItem::OnUnlockSkillAnim>(this));
    events->RemoveListener(EnumEventType::Event_Guide_ClickSkill,
                           Listener::of<&UISkillPanelSkillItem::OnGuideClickSkill>(this));
  }
}

// The children are found by name, so renaming one in the prefab leaves its handle empty. The
// drawing methods check each handle and simply skip a part that is not there.
void UISkillPanelSkillItem::FindParts() {
  _selfBtn = engine::Handle<MyButton>(getComponent<MyButton>());
  _selfImg = engine::Handle<engine::Image>(getComponent<engine::Image>());
  _cdImg = engine::Handle<engine::Image>(MethodExtension::GetComponentByPath<engine::Image>(this, "cdImg"));
  _icon = engine::Handle<engine::Image>(MethodExtension::GetComponentByPath<engine::Image>(this, "icon"));
  engine::Transform* lock = transform().find("lock");
  _lock = engine::Handle<engine::SceneObject>(lock ? &lock->sceneObject() : nullptr);
  _nameText = engine::Handle<MyText>(MethodExtension::GetComponentByPath<MyText>(this, "nameText"));
}

float UISkillPanelSkillItem::Gauge() const {
  const engine::Image* gauge = _cdImg.get();
  return gauge ? gauge->fillAmount() : 0.f;
}

// The by-value parameter takes its own copy of the pointer, so InitData can move it back into
// _selfData without losing the record.
void UISkillPanelSkillItem::Refill() {
  InitData(_selfData, _isRankModel);
}

// The old skill goes before the new record comes in. A null record stops here: the button keeps
// its last look, but with no _skill and no _selfData a tap does nothing.
void UISkillPanelSkillItem::InitData(std::shared_ptr<SkillUse> data, bool isRankModel) {
  _isRankModel = isRankModel;
  _skill.reset();
  _selfData = std::move(data);
  if (!_selfData) return;
  const SkillMgr& skills = *SkillMgr::Instance();
  // Levels 0 and 1 both read the level-1 row.
  _skillConfig = skills.GetSkillConfig(_selfData->typeId, std::max(_selfData->lv, 1));
  _isNewBornSkill = skills.IsNewBornSkill(_selfData->typeId);
  _isIAPSkill = skills.IsIAPSkill(_selfData->typeId);
  _skill = std::make_unique<SkillBarSkill>(_selfData);
  engine::Handle<UISkillPanelSkillItem> self(this);
  _skill->onTick = [self] {
    if (UISkillPanelSkillItem* item = self.get()) item->OnCooldownTick();
  };

  const bool locked = _selfData->state == SkillUseState::Lock;
  if (engine::Image* icon = _icon.get()) {
    if (_skillConfig) icon->setSprite(AssetHelper::GetSkillIcon(_skillConfig->icon));
    icon->sceneObject().setActive(!locked);
  }
  if (engine::SceneObject* lock = _lock.get()) lock->setActive(locked);
  // The face changes only when both sprites are bound; otherwise it keeps the one it has.
  if (engine::Image* face = _selfImg.get(); face && _lockImg && _unlockImg)
    face->setSprite(locked ? _lockImg : _unlockImg);

  switch (_selfData->state) {
    case SkillUseState::Lock:
      ShowLocked();
      break;
    case SkillUseState::Using:
      _skill->Fill();
      if (_skill->Ready()) {
        // Ran out since the last look, perhaps while the game was closed; no deploy from here.
        if (engine::Image* gauge = _cdImg.get()) gauge->setFillAmount(1.f);
        // This is the look ShowReady gives, written out because ShowReady would also call
        // ArmDeploy.
        SetName(SkillBarText::Name(_skillConfig), true);
      } else {
        ShowCooling();
      }
      break;
    // A state other than Lock and Using is drawn as ready.
    case SkillUseState::None:
    default:
      ShowReady();
      break;
  }
  // The game mode may differ from what it was in awake, so each fill decides again whether the
  // button takes taps.
  BindTap();
}

// The hint depends on _skillConfig and the two flags, so InitData sets those first. A gauge of 0
// also keeps a locked button out of the stall check in update.
void UISkillPanelSkillItem::ShowLocked() {
  if (engine::Image* gauge = _cdImg.get()) gauge->setFillAmount(0.f);
  SetName(SkillBarText::LockHint(*_selfData, _skillConfig, _isNewBornSkill, _isIAPSkill), false);
}

// Needs a live _skill; its callers have checked or just built one. With a cooldown of 20 s and 5 s
// left the gauge is 1 - 5/20 = 0.75, and a rest of 4.9 s is shown as 4 because the cast drops the
// fraction. A cooldown of zero gives a full gauge instead of a division by zero.
void UISkillPanelSkillItem::ShowCooling() {
  const float cd = _skill->Cooldown();
  const float rest = _skill->Rest();
  if (engine::Image* gauge = _cdImg.get()) gauge->setFillAmount(cd > 0.f ? 1.f - rest / cd : 1.f);
  SetName(TimeUtils::secondsToString(static_cast<int>(rest)), false);
}

void UISkillPanelSkillItem::ShowReady() {
  if (engine::Image* gauge = _cdImg.get()) gauge->setFillAmount(1.f);
  SetName(SkillBarText::Name(_skillConfig), true);
  ArmDeploy();
}

void UISkillPanelSkillItem::OnCooldownTick() {
  if (!_skill) return;
  if (_skill->Ready())
    ShowReady();
  else
    ShowCooling();
}

void UISkillPanelSkillItem::SetName(const std::string& text, bool ready) {
  MyText* name = _nameText.get();
  if (!name) return;
  name->setText(text);
  name->setColor(ready ? kNameReady : kNameDark);
}

// Clearing first means repeated calls never stack up listeners, which would run OnSelfBtnClick
// several times for one tap. It also drops listeners that others put on this button.
void UISkillPanelSkillItem::BindTap() {
  MyButton* button = _selfBtn.get();
  if (!button) return;
  button->onClick.removeAllListeners();
  // A rival's buttons only deploy by themselves.
  if (InRankMode()) return;
  engine::Handle<UISkillPanelSkillItem> self(this);
  button->onClick.addListener([self] {
    if (UISkillPanelSkillItem* item = self.get()) item->OnSelfBtnClick();
  });
}

// Called by a player's tap and by OnDeployTimer. The flag tells the timer whether the fight was
// running: true on return means no attempt was made.
void UISkillPanelSkillItem::OnSelfBtnClick() {
  _isRankDeploySkill = true;
  // Outside the fight the flag stays set, so that an armed deploy tries again.
  if (!Fighting()) return;
  _isRankDeploySkill = false;
  if (!_selfData || !_skill) return;
  switch (_selfData->state) {
    case SkillUseState::Lock:
      // Of the locked skills only an IAP one reacts, and only after guide step UnlockBattery_103
      // is complete.
      if (_isIAPSkill && GameGuideCtrl::Instance() &&
          GameGuideCtrl::Instance()->CheckComplete(GuideType::UnlockBattery_103))
        OpenSkillShop();
      break;
    case SkillUseState::None:
      // A refused tap changes nothing on the button. An accepted one shows the cooldown at once,
      // without waiting for the next tick, and ends the guide's highlight.
      if (_skill->Tap()) {
        ShowCooling();
        RemoveGuideDepth();
      }
      break;
    case SkillUseState::Using:
    default:
      break;
  }
}

void UISkillPanelSkillItem::OpenSkillShop() {
  UIController* ui = UIController::Instance();
  if (!ui) return;
  if (UIShopPopup* shop = ui->OpenPopup<UIShopPopup>(UIPrefabPath::UI_ShopPopup))
    shop->SetContentPos(CoinType::iap, true);
}

// Undoes the raised depth from OnGuideClickSkill, even if the UIDepth was on the object before the
// guide step. The handle is cleared so that later casts stop at the null check.
void UISkillPanelSkillItem::RemoveGuideDepth() {
  UIDepth* depth = uiDepth.get();
  if (!depth) return;
  depth->RemoveAll();
  engine::Object::destroy(depth);
  uiDepth = {};
}

void UISkillPanelSkillItem::ArmDeploy() {
  if (!_isRankModel) return;
  Foundation::Timer* timers = Foundation::Timer::Instance();
  if (!timers) return;
  // ShowReady can run again while a deploy is pending; dropping the old timer keeps at most one
  // per button, and the 0.5 s wait starts over.
  if (_deployTimer) timers->DestroyTimer(_deployTimer, false);
  engine::Handle<UISkillPanelSkillItem> self(this);
  _deployTimer = timers
                     ->Register(kDeployRetry,
                                [self](std::vector<std::any>&) {
                                  if (UISkillPanelSkillItem* item = self.get()) item->OnDeployTimer();
                                })
                     .AddTo(&sceneObject());
}

void UISkillPanelSkillItem::OnDeployTimer() {
  // The timer has fired, so its handle is cleared before ArmDeploy could try to destroy it. Before
  // the fight, OnSelfBtnClick leaves the flag true and the timer is armed again; once the fight
  // runs, the flag comes back false and the chain ends until the next ShowReady.
  _deployTimer = {};
  if (!InRankMode()) return;
  OnSelfBtnClick();
  if (_isRankDeploySkill) ArmDeploy();
}

void UISkillPanelSkillItem::update() {
  _guCD += engine::Time::deltaTime();
  if (_guCD < kStallCheck) return;
  _guCD = 0.f;
  const float gauge = Gauge();
  // Readings of 0.40 and then 0.45 a second later are normal; 0.40 twice is a stall. Ready (1) and
  // locked (0) gauges stand still by nature, so the strict bounds leave them out. Exact comparison
  // works because an untouched gauge returns the same value.
  if (_cdLast > 0.f && _cdLast < 1.f && _cdLast == gauge) {
    // The gauge has not moved for a second: the tick is gone, so start it again from the record.
    if (_selfData) Refill();
    return;
  }
  _cdLast = gauge;
}

void UISkillPanelSkillItem::OnStarBoomEnd(BaseEventArgs&) {
  if (_selfData) Refill();
}

// The event carries a skill type, and only the button holding that type plays it. The icon is
// shrunk to nothing and stays so until the effect calls back, then appears at 1.8 times its size
// and settles to 1 in half a second.
void UISkillPanelSkillItem::OnUnlockSkillAnim(BaseEventArgs& args) {
  auto* unlocked = dynamic_cast<EventArgsOne<SkillType>*>(&args);
  if (!unlocked || !_selfData || unlocked->param1 != _selfData->typeId) return;
  engine::Image* icon = _icon.get();
  UIFxCtrl* fx = UIFxCtrl::Instance();
  if (!icon || !fx) return;
  engine::Transform& iconTransform = icon->transform();
  iconTransform.setLocalScale(engine::Vector3::zero());
  // Read before the effect is created, so that the burst can take the icon's own place in the
  // child order.
  const int iconIndex = iconTransform.siblingIndex();
  engine::Handle<engine::Transform> iconHandle(&iconTransform);
  auto* burst = fx->PlayUnlockSkillFx(&transform(), [iconHandle] {
    engine::Transform* t = iconHandle.get();
    if (!t) return;
    t->setLocalScale(engine::Vector3::one() * kUnlockScale);
    engine::tween::scale(*t, 1.f, kUnlockScaleTime);
  });
  if (burst) burst->transform().setSiblingIndex(iconIndex);
}

// Only the button holding the player's first skill answers this guide step. It raises itself to
// sorting order 15, then sends its transform back in an event so that the guide can find it.
void UISkillPanelSkillItem::OnGuideClickSkill(BaseEventArgs& args) {
  auto* step = dynamic_cast<EventArgsOne<GuideType>*>(&args);
  if (!step || step->param1 != GuideType::ClickKill_102 || !_selfData) return;
  PlayerMgr* players = PlayerMgr::Instance();
  if (!players || !players->GetPlayer() || players->player().skills.empty()) return;
  const auto& first = players->player().skills.front();
  if (!first || first->typeId != _selfData->typeId) return;
  UIDepth* depth = getComponent<UIDepth>();
  if (!depth) depth = sceneObject().addComponent<UIDepth>();
  uiDepth = engine::Handle<UIDepth>(depth);
  depth->SetSortingOrder(kGuideSortingOrder);
  // The arguments live on this stack frame, so a listener must not keep a reference to them after
  // it returns.
  EventArgsTwo<GuideType, engine::Transform*> point(EnumEventType::Event_Guide_MainPageClickGuide,
                                                    GuideType::ClickKill_102, &transform());
  EventDispatcher::Instance()->TriggerEvent(point);
}
