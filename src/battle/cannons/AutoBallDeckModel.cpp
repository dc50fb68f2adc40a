/*
 * Releases bombs on a timer while the fight runs and lets a tap choose the direction of the next
 * one. update counts the time and calls Fire when the cooldown in force is reached; OnTouchEnded
 * filters taps and leaves one point in _touchPos, which Fire takes off again. In the activity mode
 * the threshold comes from the activity table, otherwise it is _cd less the interval power, so a
 * change to either part must be followed by RecomputeCd. The prop, upgrade and player data events
 * do that, while a new map or mode drops the waiting tap.
 */
#include "battle/cannons/AutoBallDeckModel.h"

#include <vector>

#include "battle/BattleEvents.h"
#include "battle/cannons/SkinCtrl.h"
#include "battle/detail/Lookups.h"
#include "battle/flow/BattleServices.h"
#include "battle/flow/GameCtrl.h"
#include "battle/fx/UIFxTouchAimModel.h"
#include "battle/map/MapCtrl.h"
#include "battle/props/PropCtrl.h"
#include "battle/shots/AutoModel.h"
#include "core/EventDispatcher.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/ActivityConfigMgr.h"
#include "data/tables/BallMgr.h"
#include "data/tables/FxPrefabPath.h"
#include "data/tables/PowerInfoMgr.h"
#include "data/tables/Tags.h"
#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/TemplatePool.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"

using battle::detail::Events;
using battle::detail::MapCentre;
using engine::Vector3;

namespace {

AutoBallDeckModel::Released released;
// The bool is there for its initialiser, which registers the reset of the tally while statics are
// set up.
const bool releasedResets = [] {
  engine::StaticReset::add(&released, [] { released = {}; });
  return true;
}();

float IntervalValue() {
  // A missing power record counts as no cut.
  auto power = PowerInfoMgr::Instance()->GetPower(PowerType::interval);
  return power ? power->num : 0.f;
}

bool Fighting() {
  // Without a GameCtrl the answer is no, so neither the timer nor the taps run.
  GameCtrl* game = GameCtrl::Instance();
  return game && game->GetGameState() == GameState::start;
}

bool InActivity() {
  GameCtrl* game = GameCtrl::Instance();
  return game && game->m_gameModel == GameModel::activity;
}

}  // namespace

AutoBallDeckModel::Released AutoBallDeckModel::ReleasedSoFar() {
  return released;
}

void AutoBallDeckModel::awake() {
  // The start and the end of a prop share one handler, because it works out the cooldown afresh
  // from the multiplier in force at that moment. Each listener added here has its match in
  // onDestroy; a new one needs both.
  Events().AddListener(EnumEventType::Event_Prop_Useing,
                       Listener::of<&AutoBallDeckModel::UsePropStateChange>(this));
  Events().AddListener(EnumEventType::Event_Prop_End,
                       Listener::of<&AutoBallDeckModel::UsePropStateChange>(this));
  Events().AddListener(EnumEventType::Event_MainPage_UpgradePower,
                       Listener::of<&AutoBallDeckModel::AutoUpgrade>(this));
  Events().AddListener(EnumEventType::Event_Player_PurgeDataEnd,
                       Listener::of<&AutoBallDeckModel::PurgeDataEnd>(this));
  Events().AddListener(EnumEventType::Event_Game_Next, Listener::of<&AutoBallDeckModel::GameNext>(this));
  Events().AddListener(EnumEventType::Event_Game_ChangeModel,
                       Listener::of<&AutoBallDeckModel::ChangeGameModel>(this));
}

void AutoBallDeckModel::onDestroy() {
  // The dispatcher may already be gone when the scene is torn down, so it is checked before use.
  EventDispatcher* events = EventDispatcher::Instance();
  if (!events) return;
  events->RemoveListener(EnumEventType::Event_Prop_Useing,
                         Listener::of<&AutoBallDeckModel::UsePropStateChange>(this));
  events->RemoveListener(EnumEventType::Event_Prop_End,
                         Listener::of<&AutoBallDeckModel::UsePropStateChange>(this));
  events->RemoveListener(EnumEventType::Event_MainPage_UpgradePower,
                         Listener::of<&AutoBallDeckModel::AutoUpgrade>(this));
  events->RemoveListener(EnumEventType::Event_Player_PurgeDataEnd,
                         Listener::of<&AutoBallDeckModel::PurgeDataEnd>(this));
  events->RemoveListener(EnumEventType::Event_Game_Next, Listener::of<&AutoBallDeckModel::GameNext>(this));
  events->RemoveListener(EnumEventType::Event_Game_ChangeModel,
                         Listener::of<&AutoBallDeckModel::ChangeGameModel>(this));
}

void AutoBallDeckModel::start() {
  BaseTouch::start();
  _eventData.emplace(engine::EventSystem::current());
  _ballAuto = BallMgr::Instance()->m_ballAuto;
  _cd = _ballAuto ? _ballAuto->cd : 0.f;
  RecomputeCd();
}

void AutoBallDeckModel::RecomputeCd() {
  // With _cd 5 and an interval of 1.5 a bomb is due every 3.5. There is no lower limit: a cut as
  // large as _cd makes a bomb due in every counted frame. _time is left alone, so a shorter
  // cooldown can come due at once.
  _currentCd = _cd - IntervalValue();
}

// Taps outside the fight are not even read; the surplus of a release is dropped, unlike the cannons'.
void AutoBallDeckModel::update() {
  if (!Fighting()) return;
  BaseTouch::update();
  _time += engine::Time::deltaTime();
  // The activity's cooldown replaces the other one whole: neither the interval power nor the
  // prop's multiplier enters it.
  const float threshold = InActivity() ? _activityFireCd : _currentCd;
  if (_time >= threshold) {
    Fire();
    // Reset even when Fire returned without a bomb, so a refused release waits a full cooldown
    // before the next try. With a threshold of 2, a frame that brings _time to 2.03 leaves 0, not
    // 0.03.
    _time = 0.f;
  }
}

void AutoBallDeckModel::OnTouchEnded(Vector3 touchPos) {
  if (!Fighting()) return;
  if (touchPos.x < 0.f || touchPos.y < 0.f || touchPos.x > static_cast<float>(engine::Screen::width()) ||
      touchPos.y > static_cast<float>(engine::Screen::height()))
    return;
  if (PointerOverUI(touchPos.x, touchPos.y)) return;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const Vector3 world = camera->screenToWorldPoint(touchPos);
  // Depth is set to 0 for both the tap and the centre, so the radius is measured in the plane of
  // the map.
  const Vector3 point(world.x, world.y, 0.f);
  const Vector3 centre = MapCentre();
  if (Vector3::distance(point, Vector3(centre.x, centre.y, 0.f)) > kAimRadius) return;
  // At most one point waits. Until Fire takes it, further taps leave the aim as it is, yet they
  // still replay the marker and go on to the quest count.
  if (_touchPos.empty()) _touchPos.push_back(point);
  ShowMarker(touchPos);
  if (PlayerMgr* players = PlayerMgr::Instance(); players && players->GetPlayer())
    players->OnTaskDataChanged(QuestType::ClickAutoBoom, 1);
}

// Made once and replayed at every accepted tap.
void AutoBallDeckModel::ShowMarker(Vector3 screenPos) {
  if (!_currentTouchAimModel.get()) {
    engine::SceneObject* fx = engine::TemplatePool::shared().spawn(FxPrefabPath::fxUI_TouchAim);
    if (!fx) return;
    fx->setActive(true);
    auto* marker = fx->getComponent<UIFxTouchAimModel>();
    if (!marker) marker = fx->addComponent<UIFxTouchAimModel>();
    marker->Init({screenPos});
    _currentTouchAimModel = engine::Handle<UIFxTouchAimModel>(marker);
  }
  // Runs for a new marker too, right after Init, so the first tap and later ones start the
  // animation the same way.
  _currentTouchAimModel.get()->InitAnimation({screenPos});
}

bool AutoBallDeckModel::PointerOverUI(float x, float y) {
  engine::EventSystem* system = engine::EventSystem::current();
  if (!system) return false;
  if (!_eventData) _eventData.emplace(system);
  _eventData->position = engine::Vector2(x, y);
  std::vector<engine::RaycastResult> hits;
  system->raycastAll(*_eventData, hits);
  // Graphics tagged noClick let the tap through, and so do hits without an object; a single other
  // hit blocks it.
  std::erase_if(hits, [](const engine::RaycastResult& r) {
    const engine::SceneObject* o = r.gameObject();
    return !o || o->tag == Tags::noClick;
  });
  return !hits.empty();
}

void AutoBallDeckModel::Fire() {
  float angle = 0.f;
  Vector3 pos;
  const bool isTouch = !_touchPos.empty();
  MapCtrl* map = MapCtrl::Instance();
  if (!map) return;
  if (!isTouch) {
    // Unaimed bombs wait for this guide step, and a callback that is not set counts as not
    // complete. Aimed bombs skip the check.
    const auto& guideDone = BattleServices::Instance()->isGuideComplete;
    if (!guideDone || !guideDone(GuideType::OpenPopup_201)) return;
    pos = map->RandomPos(angle, kReleaseRadius);
  } else {
    const Vector3 q = _touchPos.front();
    // Taken off before the player's switch and the template are checked, so a return further down
    // uses the tap up.
    _touchPos.pop_front();
    const Vector3 dir = q - map->CenterPos;
    // The tap gives a direction; its distance is dropped. A tap 2 to the right of the centre gives
    // the turn from straight up to the right, and that turn applied to (0, 9, 0) puts the release
    // at the centre plus (9, 0, 0).
    angle = engine::Quaternion::fromToRotation(Vector3(0.f, 1.f, 0.f), Vector3(dir.x, dir.y, 0.f))
                .eulerAngles()
                .z;
    pos = map->CenterPos + engine::Quaternion::euler(0.f, 0.f, angle) * Vector3(0.f, kReleaseRadius, 0.f);
  }
  PlayerMgr* players = PlayerMgr::Instance();
  if (players && !players->IsOpenAutoBall) return;
  // Stays true without a SkinCtrl, which leads to the basic bomb and an empty burst name below.
  bool isDefault = true;
  SkinCtrl* skins = SkinCtrl::Instance();
  const std::string path =
      skins ? skins->GetAutoBallPrefabName(isDefault) : std::string("Prefabs/Basics/auto");
  engine::SceneObject* object = engine::TemplatePool::shared().spawn(path);
  if (!object) {
    engine::Log::error("AutoBallDeckModel: the bomb template \"" + path + "\" is missing");
    return;
  }
  object->setActive(true);
  AutoModel* bomb = object->getComponent<AutoModel>();
  if (!bomb) bomb = object->addComponent<AutoModel>();
  bomb->Init(pos, angle, _ballAuto, isTouch);
  // Written at every release, because a bomb from the pool may still carry the name set for an
  // earlier skin.
  bomb->BoomPrefabName =
      isDefault || !skins ? std::string() : skins->GetAutoBallBoomEffectName(FxPrefabPath::fx_boom);
  // Counted after the early returns, so the tally holds bombs that were really spawned.
  ++(isTouch ? released.aimed : released.unaimed);
}

void AutoBallDeckModel::UsePropStateChange(BaseEventArgs& args) {
  auto* prop = dynamic_cast<PropUseingArgs*>(&args);  // the end of a prop comes as the same class
  if (!prop || prop->param1 != PropType::autoBomb) return;
  const float mul = PropCtrl::Instance() ? PropCtrl::Instance()->AutoBombCdMul : 1.f;
  // Starts from the table's cooldown and not from _cd, so repeated events do not stack: 4 with a
  // multiplier of 0.5 gives 2 however often the event comes. The interval cut is taken off
  // afterwards and is not scaled.
  _cd = (_ballAuto ? _ballAuto->cd : 0.f) * mul;
  RecomputeCd();
}

void AutoBallDeckModel::AutoUpgrade(BaseEventArgs& args) {
  auto* upgrade = dynamic_cast<EventArgsOne<PowerType>*>(&args);
  if (upgrade && upgrade->param1 == PowerType::interval) RecomputeCd();
}

void AutoBallDeckModel::PurgeDataEnd(BaseEventArgs&) {
  RecomputeCd();
}

void AutoBallDeckModel::GameNext(BaseEventArgs&) {
  _touchPos.clear();
}

void AutoBallDeckModel::ChangeGameModel(BaseEventArgs& args) {
  // Done before the checks, so a change to any mode drops the waiting tap.
  _touchPos.clear();
  auto* change = dynamic_cast<GameChangeModelArgs*>(&args);
  if (!change || change->param1 != GameModel::activity) return;
  PlayerMgr* players = PlayerMgr::Instance();
  const int lv = players && players->GetPlayer() ? players->player().pveLv : 1;
  auto row = ActivityConfigMgr::Instance()->GetActivityPowerConfigByLv(-1, lv);
  // Kept until the next change to the activity mode, so a level gained in between does not alter
  // it.
  _activityFireCd = row ? row->fireCd : kNoActivityCd;
}
