/*
 * Runs the common cycle of a cannon. awake finds the child objects and subscribes; after that
 * PlayerDataInit or RankDataInit supplies the record and cooldown and decides through m_isPlayer
 * whether later upgrades and props apply. update adds up the time and hands over to the kind's
 * Fire, which can get its shots from the helpers here and in the header. An unlock passes through
 * up to two effects by way of callbacks and ends in Arrive, whose event makes the cannons look for
 * the next one to unlock.
 */
#include "battle/cannons/BallDeckModel.h"

#include <fmt/format.h>

#include "battle/BattleEvents.h"
#include "battle/cannons/SkinCtrl.h"
#include "battle/detail/Lookups.h"
#include "battle/flow/BattleServices.h"
#include "battle/flow/GameCtrl.h"
#include "battle/fx/UIFXUpgradeBatterySpine.h"
#include "battle/props/PropCtrl.h"
#include "battle/shots/BallModel.h"
#include "core/EnumTable.h"
#include "core/EventDispatcher.h"
#include "core/EventPayloads.h"
#include "core/Timer.h"
#include "data/player/PlayerEvents.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/BallMgr.h"
#include "data/tables/FxPrefabPath.h"
#include "engine/core/Log.h"
#include "engine/text/Parse.h"
#include "engine/time/Time.h"

using battle::detail::Events;
using battle::detail::Players;
using engine::Vector3;

namespace {

int shotsFired = 0;

engine::Handle<engine::SceneObject> Child(engine::Transform& of, std::string_view name) {
  // A missing child gives an empty handle, and ComponentOf turns that into an empty handle again.
  engine::Transform* child = of.find(name);
  return engine::Handle<engine::SceneObject>(child ? &child->sceneObject() : nullptr);
}

template <class C>
engine::Handle<C> ComponentOf(const engine::Handle<engine::SceneObject>& object) {
  engine::SceneObject* o = object.get();
  return engine::Handle<C>(o ? o->getComponent<C>() : nullptr);
}

}  // namespace

int ShotsFiredSoFar() {
  return shotsFired;
}

// TakeShot is a template in the header and cannot reach the counter in this unnamed namespace, so
// it counts through this function.
void CountShotFired() {
  ++shotsFired;
}

void BallDeckModel::awake() {
  _ballTrans = Child(transform(), "ball");
  _fireTrans = Child(transform(), "fire");
  _ballSpR = ComponentOf<engine::SpriteRenderer>(_ballTrans);
  _energySp = ComponentOf<engine::SpriteRenderer>(Child(transform(), "energy"));
  if (engine::SpriteRenderer* bar = _energySp.get()) {
    // The bar's own colour and sprite are saved before a skin can replace them; InitBallSprite
    // puts them back when a skin has no bar of its own. The init calls must therefore come after
    // awake.
    _energyColor = bar->color;
    _energySprite = bar->sprite;
  }
  Events().AddListener(EnumEventType::Event_MainPage_UnlockBattery,
                       Listener::of<&BallDeckModel::UnlockDeck>(this));
  Events().AddListener(EnumEventType::Event_MainPage_UpgradeBattery,
                       Listener::of<&BallDeckModel::UpgradeDeck>(this));
  Events().AddListener(EnumEventType::Event_Prop_Useing,
                       Listener::of<&BallDeckModel::UsePropStateChange>(this));
  Events().AddListener(EnumEventType::Event_Prop_End, Listener::of<&BallDeckModel::UsePropStateChange>(this));
  Events().AddListener(EnumEventType::Event_Game_Next, Listener::of<&BallDeckModel::Stop>(this));
  Events().AddListener(EnumEventType::Event_Game_ChangeModel, Listener::of<&BallDeckModel::Stop>(this));
  Events().AddListener(EnumEventType::Event_UnLockProgress, Listener::of<&BallDeckModel::SetProgress>(this));
  // A second listener on the upgrade event: UpgradeDeck plays the burst, this one reloads the
  // record and the cooldown.
  Events().AddListener(EnumEventType::Event_MainPage_UpgradeBattery,
                       Listener::of<&BallDeckModel::BallDeckUpgrade>(this));
  Events().AddListener(EnumEventType::Event_Skin_ChangeBallSkin,
                       Listener::of<&BallDeckModel::OnChangeSkin>(this));
}

void BallDeckModel::onDestroy() {
  Events().RemoveListener(EnumEventType::Event_MainPage_UnlockBattery,
                          Listener::of<&BallDeckModel::UnlockDeck>(this));
  Events().RemoveListener(EnumEventType::Event_MainPage_UpgradeBattery,
                          Listener::of<&BallDeckModel::UpgradeDeck>(this));
  Events().RemoveListener(EnumEventType::Event_Prop_Useing,
                          Listener::of<&BallDeckModel::UsePropStateChange>(this));
  Events().RemoveListener(EnumEventType::Event_Prop_End,
                          Listener::of<&BallDeckModel::UsePropStateChange>(this));
  Events().RemoveListener(EnumEventType::Event_Game_Next, Listener::of<&BallDeckModel::Stop>(this));
  Events().RemoveListener(EnumEventType::Event_Game_ChangeModel, Listener::of<&BallDeckModel::Stop>(this));
  Events().RemoveListener(EnumEventType::Event_UnLockProgress,
                          Listener::of<&BallDeckModel::SetProgress>(this));
  Events().RemoveListener(EnumEventType::Event_MainPage_UpgradeBattery,
                          Listener::of<&BallDeckModel::BallDeckUpgrade>(this));
  Events().RemoveListener(EnumEventType::Event_Skin_ChangeBallSkin,
                          Listener::of<&BallDeckModel::OnChangeSkin>(this));
}

// The active flag of the ball child is the record of being in play; there is no separate field.
// Switching that child off therefore also stops the firing and the bar in update.
bool BallDeckModel::InPlay() const {
  engine::SceneObject* ball = _ballTrans.get();
  return ball && ball->activeSelf();
}

engine::Transform* BallDeckModel::FireTrans() const {
  engine::SceneObject* fire = _fireTrans.get();
  return fire ? &fire->transform() : nullptr;
}

float BallDeckModel::Angle() const {
  return transform().eulerAngles().z;
}

float BallDeckModel::DeckCd() const {
  const PropCtrl* props = PropCtrl::Instance();
  // A cut of 0.25 turns a cooldown of 2 into 1.5. Without a record the result is 0, and it is the
  // check of _ball in update that keeps such a cannon from firing.
  return (1.f - (props ? props->DeckCutCd : 0.f)) * (_ball ? _ball->cd : 0.f);
}

// At most one shot a frame; a surplus carries over, so the bar may read beyond full.
void BallDeckModel::update() {
  if (!InPlay() || !_ball) return;
  GameCtrl* game = GameCtrl::Instance();
  if (!game || game->GetGameState() != GameState::start) return;
  _time += engine::Time::deltaTime();
  if (_cd <= _time) {
    Fire();
    // With _cd 0.5, a frame that takes _time to 0.53 fires and leaves 0.03. A long frame that
    // takes it to 1.2 fires once and leaves 0.7, so the next frame fires again.
    _time -= _cd;
  }
  // Drawn after the subtraction, so the frame of a shot already shows the restarted bar.
  EnergyProgress(_time);
}

void BallDeckModel::EnergyProgress(float t) {
  engine::SpriteRenderer* bar = _energySp.get();
  // A zero cooldown would be a division by zero below, so the bar then keeps its last value.
  // Otherwise 0.3 of a cooldown of 1.2 is written as 0.25.
  if (!bar || _cd <= 0.f) return;
  _energyMaterialBlock.setFloat("_ProgressValue", t / _cd);
  bar->setPropertyBlock(_energyMaterialBlock);
}

void BallDeckModel::LoadBall() {
  PlayerMgr* players = Players();
  if (!players) return;
  // _time is kept over the change: at 0.9, with a cooldown that drops from 1 to 0.8, the cannon
  // fires in the next counted frame. Without a player manager the old record and cooldown stay.
  _ball = players->GetPlayerCurrentBall(_ballType);
  _cd = DeckCd();
}

// A rival's cannons keep the plain cooldown of their own record: player data never reaches them.
void BallDeckModel::BallDeckUpgrade(BaseEventArgs& args) {
  auto* upgrade = dynamic_cast<EventArgsOne<BallType>*>(&args);
  if (!upgrade || upgrade->param1 != _ballType || !m_isPlayer) return;
  LoadBall();
}

void BallDeckModel::UsePropStateChange(BaseEventArgs&) {
  if (!m_isPlayer) return;
  // Not filtered by the kind of prop. The value is worked out anew from the record, so repeated
  // events do not stack the cut.
  _cd = DeckCd();
}

// Switches two children and leaves the cannon's own object as it is, with its listeners in place,
// so a locked cannon can still receive its unlock.
void BallDeckModel::ShowInPlay(bool shown) {
  if (engine::SceneObject* ball = _ballTrans.get()) ball->setActive(shown);
  if (engine::SpriteRenderer* bar = _energySp.get()) bar->sceneObject().setActive(shown);
}

void BallDeckModel::PlayerDataInit() {
  m_isPlayer = true;
  LoadBall();
  InitBallSprite(true);
  PlayerMgr* players = Players();
  // The deck list itself: asking the manager would log every locked cannon as an error on every map.
  ShowInPlay(players && players->player().ballDecks.containsKey(_ballType));
  if (players && players->player().pveLv > 1) {
    UnLockProgressArgs none(EnumEventType::Event_UnLockProgress);
    // Called directly and not sent as an event, so that just this cannon checks whether it is
    // next. The argument is not read.
    SetProgress(none);
  }
}

// Reads a rival's list of kind and level. For the kind name ice in "general-3;ice-2" the entry
// starts at index 10, the cut at the semicolon leaves "ice-2", and the text after the dash gives
// level 2. A kind that is not listed is hidden, and its record and sprites are left untouched.
void BallDeckModel::RankDataInit(const std::string& unlockBall) {
  m_isPlayer = false;
  const auto name = EnumName(_ballType);
  const std::string kind = name ? std::string(*name) : std::string();
  // An empty name is turned into npos by hand, because find would match it at index 0 and pass the
  // check below.
  const size_t at = kind.empty() ? std::string::npos : unlockBall.find(kind);
  if (unlockBall.empty() || at == std::string::npos) {
    ShowInPlay(false);
    return;
  }
  std::string item = unlockBall.substr(at);
  // For the last entry find gives npos, and substr then keeps the whole rest.
  item = item.substr(0, item.find(';'));
  const size_t dash = item.find('-');
  const auto level =
      dash == std::string::npos ? std::nullopt : engine::text::parseInt32(item.substr(dash + 1));
  // An entry without a dash or with an unreadable number asks for level 0; when no record comes
  // back the cannon is hidden.
  _ball = BallMgr::Instance()->GetBallByLv(_ballType, level.value_or(0));
  _cd = _ball ? _ball->cd : 0.f;
  ShowInPlay(_ball != nullptr);
  InitBallSprite(false);
}

void BallDeckModel::SetProgress(BaseEventArgs&) {
  PlayerMgr* players = Players();
  if (!players || players->player().pveLv < 2) return;
  auto next = players->GetNextUnlockBall();
  if (!next) {
    // With nothing left to unlock a zero vector is sent, which DeckModel takes as no place to move
    // to.
    UpdateProgressStateArgs none(EnumEventType::Event_MainPage_UpdateProgressState, Vector3::zero());
    Events().TriggerEvent(none);
    return;
  }
  // Compares pointers, not contents: it relies on the manager handing out the same object for the
  // next unlock as the one stored in _ball.
  if (next != _ball) return;
  UpdateProgressStateArgs here(EnumEventType::Event_MainPage_UpdateProgressState, transform().position());
  Events().TriggerEvent(here);
}

void BallDeckModel::InitBallSprite(bool isPlayer) {
  SkinCtrl* skins = SkinCtrl::Instance();
  if (!skins) return;
  // Kept in the field because UnlockDeck also passes it to the effects. A null icon leaves the
  // body's present sprite in place.
  _pSprite = skins->GetBallIconByType(_ballType, isPlayer);
  if (engine::SpriteRenderer* body = _ballSpR.get(); body && _pSprite) body->sprite = _pSprite;
  engine::SpriteRenderer* bar = _energySp.get();
  if (!bar) return;
  if (auto energy = skins->GetBallEnergyIconByType(_ballType, isPlayer)) {
    bar->sprite = energy;
    // A skin's own bar is drawn untinted; the colour saved in awake belongs to the saved sprite.
    bar->color = engine::Color::white();
  } else {
    bar->sprite = _energySprite;
    bar->color = _energyColor;
  }
}

void BallDeckModel::OnChangeSkin(BaseEventArgs&) {
  InitBallSprite(true);
}

void BallDeckModel::Arrive() {
  ShowInPlay(true);
  PlayerMgr* players = Players();
  if (players) _ball = players->GetPlayerCurrentBall(_ballType);
  // The order matters: the cooldown is taken from the record just fetched, and _time then copies
  // it.
  _cd = DeckCd();
  _time = _cd;  // fires in its first counting frame
  // Sent last, when this cannon holds its new record, so that SetProgress runs on the updated
  // state.
  UnLockProgressArgs arrived(EnumEventType::Event_UnLockProgress);
  Events().TriggerEvent(arrived);
}

// Without the main page's effects the icon's flight is skipped and the cannon arrives at once.
void BallDeckModel::UnlockDeck(BaseEventArgs& args) {
  auto* unlock = dynamic_cast<UnlockBatteryArgs*>(&args);
  if (!unlock || unlock->param1 != _ballType) return;
  // The callbacks may run well after this call, when the cannon could be destroyed, so they hold a
  // handle and look it up each time.
  engine::Handle<BallDeckModel> self(this);
  std::function<void()> arrival = [self] {
    if (BallDeckModel* deck = self.get()) deck->Arrive();
  };
  BattleServices& services = *BattleServices::Instance();
  std::function<void(Vector3)> fly = [self, arrival](Vector3 from) {
    BallDeckModel* deck = self.get();
    if (!deck) return;
    const auto& play = BattleServices::Instance()->playUIFx;
    if (!play) return arrival();
    // The target is read when the flight starts and not when the unlock came in, because the ring
    // has been turning meanwhile.
    play(FxPrefabPath::fxUI_Deck,
         {from, deck->transform().position(), deck->transform().eulerAngles(), deck->_pSprite, arrival});
  };
  PlayerMgr* players = Players();
  // With the animation switched on and its service set, fly is handed over as a callback of that
  // effect; otherwise the flight starts right here from param2.
  if (players && players->IsOpenBallAnim && services.playUnlockBallAnim)
    services.playUnlockBallAnim(FxPrefabPath::fxUI_BallUnlock, {_pSprite, fly, unlock->param2});
  else
    fly(unlock->param2);
  UpdateProgressStateArgs none(EnumEventType::Event_MainPage_UpdateProgressState, Vector3::zero());
  Events().TriggerEvent(none);
}

void BallDeckModel::UpgradeDeck(BaseEventArgs& args) {
  auto* upgrade = dynamic_cast<EventArgsOne<BallType>*>(&args);
  if (!upgrade || !_ball || upgrade->param1 != _ball->type) return;
  engine::SceneObject* fx = engine::TemplatePool::shared().spawn(FxPrefabPath::fx_spine_upBattery);
  if (!fx) return;
  fx->transform().setPosition(transform().position());
  // A pooled burst comes back with the follower it was given last time.
  auto* follower = fx->getComponent<UIFXUpgradeBatterySpine>();
  if (!follower) follower = fx->addComponent<UIFXUpgradeBatterySpine>();
  follower->InitTarget(&transform());
  engine::Handle<engine::SceneObject> effect(fx);
  // The lifetime is 25 times the length of the current frame, fixed at this moment: a frame of
  // 0.02 gives 0.5, and a longer frame a longer burst.
  Foundation::Timer::Instance()
      ->Register(25.f * engine::Time::deltaTime(),
                 [effect](std::vector<std::any>&) { engine::TemplatePool::shared().despawn(effect); })
      .AddTo(&sceneObject());
}

void BallDeckModel::FirePlainShot(Vector3 pos, float angle) {
  SkinCtrl* skins = SkinCtrl::Instance();
  // Without a SkinCtrl there is no path to spawn, so nothing is fired or counted.
  if (!skins) return;
  bool isDefault = true;
  const std::string path = skins->GetBallBulletPrefabName(_ballType, isDefault);
  BallModel* shot = TakeShot<BallModel>(path);
  if (!shot) return;
  shot->Init(pos, angle, _ball);
  // Set at every shot, to an empty name for the default skin, because a pooled shot may still
  // carry the name of an earlier one.
  shot->BoomPrefabName =
      isDefault ? std::string() : skins->GetBallBulletBoomEffectName(_ballType, FxPrefabPath::fx_generalboom);
}
