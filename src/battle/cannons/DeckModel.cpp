/*
 * Builds the ring of cannons from its children, keeps it turning and shows how close the player is
 * to the next unlock. awake collects the cannons, so it has to run before Init, which passes the
 * player's or a rival's data to those collected. start begins the turn and fills the progress
 * display once; after that money events refresh it through UpdateProgress. The cannons and the
 * parts of the display are held by handles that are checked before use, so a ring that lacks some
 * of them still runs.
 */
#include "battle/cannons/DeckModel.h"

#include <cmath>

#include "battle/BattleEvents.h"
#include "battle/cannons/EnergyBallDeckModel.h"
#include "battle/cannons/FlameBallDeckModel.h"
#include "battle/cannons/GeneralBallDeckModel.h"
#include "battle/cannons/IceBallDeckModel.h"
#include "battle/cannons/LaserBallDeckModel.h"
#include "battle/cannons/LightBallDeckModel.h"
#include "battle/cannons/RocketBallDeckModel.h"
#include "battle/cannons/ShotBallDeckModel.h"
#include "battle/cannons/TurnBallDeckModel.h"
#include "battle/detail/Lookups.h"
#include "core/EnumTable.h"
#include "core/EventDispatcher.h"
#include "core/EventPayloads.h"
#include "core/Timer.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/UnitConvertMgr.h"
#include "engine/animation/Tweening.h"
#include "engine/math/Quaternion.h"

using battle::detail::Events;
using engine::Vector3;

namespace {

template <class K>
BallDeckModel* KindOn(engine::SceneObject& cannon) {
  // A model already on the object is reused, so collecting twice does not add a second one.
  if (auto* kind = cannon.getComponent<K>()) return kind;
  return cannon.addComponent<K>();
}

// The ring's cannons are its children named after their kinds, each given its kind's model.
BallDeckModel* CannonOn(engine::SceneObject& cannon, BallType type) {
  // A new kind needs a case here and must also lie within the range that CollectCannons walks.
  switch (type) {
    case BallType::general:
      return KindOn<GeneralBallDeckModel>(cannon);
    case BallType::shot:
      return KindOn<ShotBallDeckModel>(cannon);
    case BallType::laser:
      return KindOn<LaserBallDeckModel>(cannon);
    case BallType::ice:
      return KindOn<IceBallDeckModel>(cannon);
    case BallType::energy:
      return KindOn<EnergyBallDeckModel>(cannon);
    case BallType::flame:
      return KindOn<FlameBallDeckModel>(cannon);
    case BallType::rocket:
      return KindOn<RocketBallDeckModel>(cannon);
    case BallType::light:
      return KindOn<LightBallDeckModel>(cannon);
    case BallType::turn:
      return KindOn<TurnBallDeckModel>(cannon);
    default:
      return nullptr;
  }
}

float ToFloat(const Foundation::Long2& value) {
  // x is scaled by ten to the power y: 2.5 with y -1 gives 0.25.
  return value.x * std::pow(10.f, static_cast<float>(value.y));
}

}  // namespace

void DeckModel::awake() {
  CollectCannons();
  if (engine::Transform* progress = transform().find("progress")) {
    _progressTran = engine::Handle<engine::SceneObject>(&progress->sceneObject());
    _sprite = engine::Handle<engine::SpriteRenderer>(
        progress->sceneObject().getComponent<engine::SpriteRenderer>());
    if (engine::Transform* text = progress->find("text"))
      _progressText =
          engine::Handle<engine::SceneText>(text->sceneObject().getComponent<engine::SceneText>());
  }
  Events().AddListener(EnumEventType::Event_MainPage_ClickFunc,
                       Listener::of<&DeckModel::StopAnimation>(this));
  Events().AddListener(EnumEventType::Event_Player_Money, Listener::of<&DeckModel::UpdateProgress>(this));
  Events().AddListener(EnumEventType::Event_MainPage_UpdateProgressState,
                       Listener::of<&DeckModel::UpdateProgressState>(this));
}

void DeckModel::onDestroy() {
  Events().RemoveListener(EnumEventType::Event_MainPage_ClickFunc,
                          Listener::of<&DeckModel::StopAnimation>(this));
  Events().RemoveListener(EnumEventType::Event_Player_Money, Listener::of<&DeckModel::UpdateProgress>(this));
  Events().RemoveListener(EnumEventType::Event_MainPage_UpdateProgressState,
                          Listener::of<&DeckModel::UpdateProgressState>(this));
}

void DeckModel::CollectCannons() {
  _ballDeckModels.clear();
  // Walks the enum from general to turn, so the kinds must keep consecutive values between these
  // two. A kind without a child is left out, which means a place in the list says nothing about
  // the kind; Cannon searches by type instead.
  for (int t = static_cast<int>(BallType::general); t <= static_cast<int>(BallType::turn); ++t) {
    const auto type = static_cast<BallType>(t);
    const auto name = EnumName(type);
    engine::Transform* child = name ? transform().find(*name) : nullptr;
    if (!child) continue;
    if (BallDeckModel* cannon = CannonOn(child->sceneObject(), type)) _ballDeckModels.emplace_back(cannon);
  }
}

BallDeckModel* DeckModel::Cannon(BallType type) const {
  for (const auto& h : _ballDeckModels)
    if (BallDeckModel* cannon = h.get(); cannon && cannon->Type() == type) return cannon;
  return nullptr;
}

void DeckModel::start() {
  Animation();
  InitProgress();
}

void DeckModel::Init(const std::string& unlockBall) {
  for (const auto& h : _ballDeckModels) {
    BallDeckModel* cannon = h.get();
    if (!cannon) continue;
    // An empty string stands for the player's own ring; any other text is a rival's list, which
    // each cannon searches for its own kind.
    if (unlockBall.empty())
      cannon->PlayerDataInit();
    else
      cannon->RankDataInit(unlockBall);
  }
}

void DeckModel::Animation() {
  // The full-turn mode is needed because -360 degrees ends at the starting orientation, and the
  // shortest way there would be no movement. Linear easing keeps the speed even where one loop
  // meets the next.
  _tweener = engine::tween::localRotate(transform(), Vector3(0.f, 0.f, -360.f), kTurnSeconds,
                                        engine::RotateMode::FullTurn)
                 .setEase(engine::Ease::Linear)
                 .setLoops(-1, engine::LoopType::Restart);
}

void DeckModel::StopAnimation(BaseEventArgs& args) {
  auto* pause = dynamic_cast<EventArgsOne<float>*>(&args);
  if (!pause) return;
  // The turn is ended and not paused; when the time in param1 is over, Animation sets up a new
  // endless one.
  _tweener.kill(false);
  engine::Handle<DeckModel> self(this);
  Foundation::Timer::Instance()
      ->Register(pause->param1,
                 [self](std::vector<std::any>&) {
                   // The ring may be destroyed before the timer runs out, so it is looked up
                   // through the handle.
                   if (DeckModel* deck = self.get()) deck->Animation();
                 })
      .AddTo(&sceneObject());
}

void DeckModel::update() {
  // The display is a child of the turning ring, so its world rotation is set back every frame to
  // keep it from turning along.
  if (engine::SceneObject* progress = _progressTran.get())
    progress->transform().setRotation(engine::Quaternion::euler(Vector3(0.f, 0.f, -90.f)));
}

void DeckModel::InitProgress() {
  // An empty event is enough, since UpdateProgress reads the player's record and not its argument.
  PlayerMoneyArgs money(EnumEventType::Event_Player_Money);
  UpdateProgress(money);
}

void DeckModel::SetFill(float angle, const std::string& label) {
  if (engine::SpriteRenderer* fill = _sprite.get()) {
    // The renderer's present values are read first, so that writing the block back changes the
    // angle and keeps the rest.
    fill->getPropertyBlock(_fillValues);
    _fillValues.setFloat("_Angle", angle);
    fill->setPropertyBlock(_fillValues);
  }
  if (engine::SceneText* text = _progressText.get()) text->text = label;
}

void DeckModel::ShowRing(bool shown) {
  engine::SceneObject* ring = _progressTran.get();
  // Does nothing once _placed is set, and skips the call when the ring is already in the wanted
  // state.
  if (ring && !_placed && ring->activeSelf() != shown) ring->setActive(shown);
}

float DeckModel::ProgressAngle() const {
  engine::SpriteRenderer* fill = _sprite.get();
  return fill ? fill->propertyBlock().getFloat("_Angle") : 0.f;
}

std::string DeckModel::ProgressLabel() const {
  engine::SceneText* text = _progressText.get();
  return text ? text->text : std::string();
}

void DeckModel::UpdateProgress(BaseEventArgs&) {
  PlayerMgr* players = PlayerMgr::Instance();
  auto next = players && players->GetPlayer() ? players->GetNextUnlockBall() : nullptr;
  const Foundation::Long2 cost = next ? Foundation::Long2(next->price) : Foundation::Long2::zero;
  // Before the record is loaded, with every kind unlocked, or before a free or store-only cannon no
  // balance counts towards: the ring would only read "0/0" (or divide by a zero price).
  const bool hasProgress = next && cost > Foundation::Long2::zero;
  ShowRing(hasProgress);
  // From here on next and players are both set, because hasProgress depends on them.
  if (!hasProgress) return;
  const UnitConvertMgr* units = UnitConvertMgr::Instance();
  auto show = [units](const Foundation::Long2& v) {
    return units ? units->GetFloatValue(v, 2) : v.ToString();
  };
  if (players->IsEnoughCoin(next->coinType, cost)) {
    // The display stops at full: with 500 against a price of 200 it shows 360 degrees and the
    // price on both sides, not the larger balance.
    SetFill(360.f, show(cost) + "/" + show(cost));
    return;
  }
  const Player& player = players->player();
  // Any coin type other than money is measured against the diamonds.
  const Foundation::Long2 have = next->coinType == CoinType::money ? player.money : player.diamond;
  // With 50 of 200 the ratio is 0.25 and the angle 90 degrees.
  SetFill(ToFloat(have / cost) * 360.f, show(have) + "/" + show(cost));
}

void DeckModel::UpdateProgressState(BaseEventArgs& args) {
  auto* state = dynamic_cast<UpdateProgressStateArgs*>(&args);
  engine::SceneObject* progress = _progressTran.get();
  if (!state || !progress) return;
  _placed = true;
  progress->setActive(false);
  // A zero vector means that there is no place to take over. The limit applies to the squared
  // length, so 1e-10 stands for a length of 0.00001.
  if (state->param1.sqrMagnitude() < 1e-10f) return;
  progress->transform().setPosition(state->param1);
}
