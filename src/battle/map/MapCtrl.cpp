/*
 * Builds a level and then answers questions about its geometry. A build drops the old state,
 * prepares the cannon ring, instantiates the map template and lets its MapModel compose the
 * picture; music, banner and analytics start once that has succeeded. Queries then walk the
 * registry of cell handles, testing each for null because a cell can be destroyed while
 * registered. Boss parts join the hit tests only after FindTrigger has run, which MapModel calls
 * once its entrance tween is over.
 */
#include "battle/map/MapCtrl.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "battle/boss/BossSkillCtrl.h"
#include "battle/cannons/DeckModel.h"
#include "battle/flow/BattleServices.h"
#include "battle/map/CellModel.h"
#include "battle/map/MapModel.h"
#include "core/PelkFramework/AudioCtrl.h"
#include "core/Timer.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/FixScreen.h"
#include "data/tables/GameAudio.h"
#include "data/tables/PowerInfoMgr.h"
#include "data/tables/PrefabName.h"
#include "data/tables/PrefabPath.h"
#include "data/tables/Tags.h"
#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/Template.h"
#include "engine/text/Format.h"
#include "engine/text/NumberText.h"
#include "engine/time/Time.h"
#include "platform/IAAMgr.h"
#include "platform/PlatformFactory.h"

using engine::Vector3;

namespace {

// The ring the template made, given its model when the template lacks it.
void InitRing(engine::SceneObject& deck, const std::string& unlockBall) {
  // A ring left from an earlier level keeps its model and is initialised again with the new ball,
  // so one ring object can serve many levels.
  DeckModel* ring = deck.getComponent<DeckModel>();
  if (!ring) ring = deck.addComponent<DeckModel>();
  ring->Init(unlockBall);
}

void DestroyTagged(std::string_view tag) {
  if (engine::SceneObject* old = engine::SceneObject::findWithTag(tag)) engine::Object::destroy(old);
}

// Gives 0 when there is no player manager or no player, so the level event can still be sent.
int PlayerLevel() {
  PlayerMgr* players = PlayerMgr::Instance();
  return players && players->GetPlayer() ? players->player().pveLv : 0;
}

}  // namespace

// Forgets the handles without destroying anything; the old map object itself goes in CreateMap,
// which finds it by tag.
void MapCtrl::Reset() {
  _mapModel = {};
  _cellModels.clear();
  _triggersCollected = false;
}

void MapCtrl::Init(std::shared_ptr<Map> map, const std::string& unlockBall) {
  Reset();
  _map = std::move(map);
  CreateMap(_map, unlockBall);
}

// Init stores the row in _map before calling this, because StartLevelServices and MapFactor read
// the member and not the parameter.
void MapCtrl::CreateMap(std::shared_ptr<Map> map, const std::string& unlockBall) {
  DestroyTagged(Tags::map);
  _levelError.clear();
  if (!map) {
    _levelError = "no level record to build";
    engine::Log::error("MapCtrl: " + _levelError);
    return;
  }
  // A ring already in the scene is reused. If its template is missing, LoadBallDeck logs that and
  // returns null, and the map is still built without a ring.
  engine::SceneObject* deck = engine::SceneObject::findWithTag(Tags::deck);
  if (!deck) deck = LoadBallDeck();
  if (deck) InitRing(*deck, unlockBall);

  // An empty `why` after a failed load means the template was not found; otherwise it holds the
  // load error, and the message tells the two apart.
  const std::string path = std::string(PrefabPath::map) + map->prefabName;
  std::string why;
  auto mapTemplate = engine::Assets::load<engine::Template>(path, why);
  if (!mapTemplate) {
    _levelError = fmt::format("map row {} cannot be built: template \"{}\" {}", map->id, path,
                              why.empty() ? "is missing" : "does not load: " + why);
    engine::Log::error("MapModel: " + _levelError);
    return;
  }
  engine::SceneObject* object = engine::instantiate(*mapTemplate);
  MapModel* model = object->getComponent<MapModel>();
  if (!model) model = object->addComponent<MapModel>();
  _mapModel = engine::Handle<MapModel>(model);
  // Init has already filled _levelError and logged it, so what remains is to remove the half-built
  // object and drop every handle to it.
  if (!model->Init(map, _levelError)) {
    engine::Object::destroy(object);
    _mapModel = {};
    _cellModels.clear();
    return;
  }
  // Taken once, while the map is at rest. Hits later shake the map object, but RandomPos and
  // BoundingRadius keep measuring from this fixed point.
  CenterPos = object->transform().position();
  StartLevelServices();
}

void MapCtrl::StartLevelServices() {
  PlayerMgr* players = PlayerMgr::Instance();
  if (auto* audio = PelkFramework::AudioCtrl::Instance()) {
    // Every map type other than general gets the boss track.
    if (players && players->IsOpenMusicBg) {
      const auto music = _map->mapType == MapType::general ? GameAudio::generalBGM : GameAudio::bossBGM;
      audio->PlayBackgroundMusic(std::string(music), true, 1.f);
    }
    if (players && players->GetPlayer()) audio->SwitchAudioListener(players->player().isVolumePlay);
  }
  // The first level built by this controller delays the banner by 15 seconds, with the timer tied
  // to this scene object; later levels show it at once.
  if (_firstInit) {
    _firstInit = false;
    Foundation::Timer::Instance()
        ->Register(15.f, [](std::vector<std::any>&) { IAAMgr::Instance()->ShowBanner(); })
        .AddTo(&sceneObject());
  } else {
    IAAMgr::Instance()->ShowBanner();
  }
  SendLevelEvent();
}

void MapCtrl::SendLevelEvent() const {
  PlatformFactory::Properties properties;
  properties.add("join", engine::text::toString(PlayerLevel()));
  PlatformFactory::Instance()->TAEventPropertie("level", properties);
}

engine::SceneObject* MapCtrl::LoadBallDeck() {
  auto deck = engine::Assets::load<engine::Template>(PrefabName::ballDeck);
  if (!deck) {
    engine::Log::error(
        fmt::format("MapCtrl: the cannon ring template \"{}\" is missing", PrefabName::ballDeck));
    return nullptr;
  }
  return engine::instantiate(*deck);
}

MapModel* MapCtrl::CurrentMapModel() const {
  return _mapModel.get();
}

// The flag drops first, so a call without a map or boss controller leaves SkillOnTrigger answering
// false. The boss controller should have been initialised for the level before this, as
// WaitDrawMap does.
void MapCtrl::FindTrigger() {
  _triggersCollected = false;
  MapModel* model = _mapModel.get();
  BossSkillCtrl* boss = BossSkillCtrl::Instance();
  if (!model || !boss) return;
  boss->CollectParts(model->sceneObject());
  _triggersCollected = true;
}

// Scales erasing by the gap between the power level and the row's deckMaxLv, each side capped,
// then subtracts eraseMul. With deckMaxLv 10, cutlvMul 0.05, cutMax 0.3 and eraseMul 0.1, level 7
// gives 1 - 0.15 - 0.1 = 0.75, and level 2 hits the cap: 1 - 0.3 - 0.1 = 0.6. Without a power
// record the level counts as 0, and the result never falls below 0.
float MapCtrl::MapFactor() const {
  if (!_map) return 1.f;
  auto power = PowerInfoMgr::Instance()->GetPower(PowerType::power);
  const int lv = power ? power->lv : 0;
  float f = 0.f;
  if (lv < _map->deckMaxLv) {
    f = 1.f - std::min(_map->cutlvMul * static_cast<float>(_map->deckMaxLv - lv), _map->cutMax);
  } else {
    f = 1.f + std::min(_map->addlvMul * static_cast<float>(lv - _map->deckMaxLv), _map->addMax);
  }
  f = f - _map->eraseMul;
  return std::max(f, 0.f);
}

// Narrows the factor for callers that need a moderate ratio: 0.6 becomes 0.8, and 1.4 becomes 1.1.
float MapCtrl::BallRatio() const {
  return std::clamp(MapFactor(), 0.8f, 1.1f);
}

// Adding a registered cell again changes nothing, so GetCellModel's indexes follow the order of
// first registration.
void MapCtrl::AddCellModel(CellModel* cell) {
  engine::Handle<CellModel> handle(cell);
  if (std::find(_cellModels.begin(), _cellModels.end(), handle) == _cellModels.end())
    _cellModels.push_back(handle);
}

// Null means either an index out of range or a handle that no longer resolves.
CellModel* MapCtrl::GetCellModel(int index) const {
  if (index < 0 || index >= static_cast<int>(_cellModels.size())) return nullptr;
  return _cellModels[static_cast<size_t>(index)].get();
}

CellModel* MapCtrl::GetCellModelByType(CellType type) const {
  for (const auto& h : _cellModels)
    if (CellModel* cell = h.get(); cell && cell->Type() == type) return cell;
  return nullptr;
}

void MapCtrl::DestoryAllCellModel() {
  for (const auto& h : _cellModels)
    if (CellModel* cell = h.get()) engine::Object::destroy(&cell->sceneObject());
  _cellModels.clear();
}

// Only empties the registry; the cell objects live on, unlike in DestoryAllCellModel.
void MapCtrl::ClearCellModel() {
  _cellModels.clear();
}

Vector3 MapCtrl::CellContactPoint(const engine::Transform& fromTrans) {
  return CellContactPoint(fromTrans.position(), true);
}

// Samples every three map pixels from the start towards the centre. A start on the centre (in the map's
// plane) has no direction, and no march may run past twice the distance: both end.
Vector3 MapCtrl::CellContactPoint(Vector3 fromPos, bool isTrigger) {
  MapModel* model = _mapModel.get();
  const Vector3 centre = model ? model->transform().position() : CenterPos;
  const Vector3 dir = (centre - fromPos).normalized();
  Vector3 p = fromPos;
  const float dx = centre.x - fromPos.x;
  const float dy = centre.y - fromPos.y;
  if (dx * dx + dy * dy < 1e-10f) return p;
  const double distance = static_cast<double>(Vector3::distance(centre, fromPos));
  // Twice as many samples as the distance needs, plus one: a start 3 units away gets 201. The loop
  // also ends at once when no cell is registered, which returns the start point unchanged.
  const int64_t maxSamples = static_cast<int64_t>(2.0 * distance / static_cast<double>(kContactStep)) + 1;
  for (int64_t n = 0; n < maxSamples && !_cellModels.empty(); ++n) {
    p = p + dir * (Orvane::FixScreen::unit * 3.f);
    // The dot product turns positive once the sample has passed the centre. Coming from (3, 0)
    // towards (0, 0), dir is (-1, 0): x = 0.01 gives -0.01 and the march goes on, x = -0.02 gives
    // 0.02 and it stops. The point returned then lies up to one step beyond the centre.
    if (dir.x * (p.x - centre.x) + dir.y * (p.y - centre.y) > 0.f) break;
    // With isTrigger false, boss parts are ignored and only opaque cell pixels stop the march.
    if ((isTrigger && SkillOnTrigger(p)) || CellOnTrigger(p)) break;
  }
  return p;
}

bool MapCtrl::SkillOnTrigger(Vector3 contactPos) const {
  if (!_triggersCollected) return false;
  const BossSkillCtrl* boss = BossSkillCtrl::Instance();
  return boss && boss->PartAt(contactPos);
}

bool MapCtrl::CellOnTrigger(Vector3 contactPos) const {
  for (const auto& h : _cellModels) {
    CellModel* cell = h.get();
    engine::Vector2Int pixel;
    if (cell && cell->OnTrigger(contactPos, pixel)) return true;
  }
  return false;
}

// Draws x evenly and takes y from the circle equation: radius 5 and x = 3 give y = 4 or -4. Points
// therefore fall more densely near the top and bottom than at the sides. `angle` receives the z
// rotation that turns straight up towards the point.
Vector3 MapCtrl::RandomPos(float& angle, float radius) const {
  const float x = engine::Random::range(-radius, radius);
  const int side = engine::Random::range(0, 2);
  float y = std::sqrt(radius * radius - x * x);
  if (side == 0) y = -y;
  angle = engine::Quaternion::fromToRotation(Vector3(0.f, 1.f, 0.f), Vector3(x, y, 0.f)).eulerAngles().z;
  return CenterPos + Vector3(x, y, 0.f);
}

// Each live cell undoes its own newest recorded erase, so one call may restore several discs.
void MapCtrl::RecoverPixel() {
  for (const auto& h : _cellModels)
    if (CellModel* cell = h.get()) cell->RecoverPixel();
}

namespace {

// Widens `radius` to the farthest sprite corner or 2D box corner under `node`, measured in the xy plane.
void WidenToReach(const engine::Transform& node, Vector3 centre, float& radius) {
  auto reach = [&](Vector3 corner) {
    const float dx = corner.x - centre.x;
    const float dy = corner.y - centre.y;
    radius = std::max(radius, std::sqrt(dx * dx + dy * dy));
  };
  const engine::SceneObject& object = node.sceneObject();
  if (const auto* sprite = object.getComponent<engine::SpriteRenderer>()) {
    const engine::Bounds b = sprite->bounds();
    const Vector3 lo = b.min();
    const Vector3 hi = b.max();
    for (Vector3 corner : {lo, hi, Vector3(lo.x, hi.y, 0.f), Vector3(hi.x, lo.y, 0.f)}) reach(corner);
  }
  // Box corners are in the node's local space and need transformPoint, which also applies the
  // node's rotation and scale; the sprite bounds above are used as they come.
  if (const auto* box = object.getComponent<engine::BoxCollider2D>()) {
    const float hw = box->size.x / 2.f;
    const float hh = box->size.y / 2.f;
    for (Vector3 corner :
         {Vector3(-hw, -hh, 0.f), Vector3(hw, -hh, 0.f), Vector3(-hw, hh, 0.f), Vector3(hw, hh, 0.f)})
      reach(node.transformPoint(corner));
  }
  for (int i = 0; i < node.childCount(); ++i) WidenToReach(*node.getChild(i), centre, radius);
}

}  // namespace

float MapCtrl::BoundingRadius() {
  const int frame = engine::Time::frameCount();
  // The tree walk is costly, so every later call in the frame gets the stored value, including the
  // -1 that stands for no map. A map with no sprites or boxes gives 0.
  if (frame == _radiusFrame) return _boundingRadius;
  _radiusFrame = frame;
  _boundingRadius = -1.f;
  if (MapModel* map = _mapModel.get()) {
    _boundingRadius = 0.f;
    WidenToReach(map->transform(), CenterPos, _boundingRadius);
  }
  return _boundingRadius;
}
