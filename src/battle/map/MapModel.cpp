/*
 * Composes the level's target picture, hands it to the cell and brings the map on screen. Init
 * scales and pastes the layers, sets up the cell and starts a growing tween; when that ends,
 * WaitDrawMap prepares the boss, collects the hit parts, announces the game start and sets the
 * halos and cells turning. From awake to destruction the model also listens for objects entering
 * the map, hits that shake it and a request to pause the turning.
 */
#include "battle/map/MapModel.h"

#include <fmt/format.h>

#include "battle/BattleEvents.h"
#include "battle/boss/BossSkillCtrl.h"
#include "battle/detail/Lookups.h"
#include "battle/flow/BattleServices.h"
#include "battle/map/CellModel.h"
#include "battle/map/MapCtrl.h"
#include "battle/map/MapLayerList.h"
#include "core/EventDispatcher.h"
#include "core/EventPayloads.h"
#include "core/TextureScale.h"
#include "core/TextureScaleThread.h"
#include "core/Timer.h"
#include "core/Utils.h"
#include "engine/animation/Tweening.h"
#include "engine/app/SystemInfo.h"
#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/Binder.h"

using battle::detail::Events;
using engine::Vector3;

namespace {

// One layer item scaled and tinted, or null with `error` set.
std::shared_ptr<engine::Texture2D> ScaledLayer(const MapLayer& layer, int threads, std::string& error) {
  auto source = engine::Assets::load<engine::Texture2D>(layer.TexturePath());
  if (!source) {
    error = fmt::format("texture \"{}\" is missing", layer.TexturePath());
    return nullptr;
  }
  const int width = layer.ScaledSide(source->width());
  const int height = layer.ScaledSide(source->height());
  // Truncation can bring a side to 0: a texture 10 pixels wide scaled by 0.05 gives 0.5, hence 0,
  // and is refused here before any scaling is tried.
  if (width < 1 || height < 1 || width > engine::Texture2D::kMaxSide ||
      height > engine::Texture2D::kMaxSide) {
    error = fmt::format("texture \"{}\" scaled by {} gives {} x {} pixels", layer.texture, layer.scale, width,
                        height);
    return nullptr;
  }
  auto scaled = Foundation::TextureScaleThread::Bilinear(source, width, height, layer.tint, threads);
  if (!scaled) error = fmt::format("texture \"{}\" could not be scaled", layer.texture);
  return scaled;
}

// Puts the column name before the parser's message, so an error reads like: cellInfo item 0
// "rock": and the reason.
std::optional<std::vector<MapLayer>> Layers(const std::string& text, const char* field, std::string& error) {
  std::string why;
  auto layers = ParseMapLayers(text, why);
  if (!layers) error = fmt::format("{} {}", field, why);
  return layers;
}

// The first layer becomes the canvas itself and the others are pasted over it in list order, so
// later items lie on top. One layer that fails abandons the whole picture.
std::shared_ptr<engine::Texture2D> ComposeLayers(const Map& map, int threads, std::string& error) {
  auto layers = Layers(map.cellInfo, "cellInfo", error);
  if (!layers) return nullptr;
  std::shared_ptr<engine::Texture2D> result;
  for (const MapLayer& layer : *layers) {
    auto scaled = ScaledLayer(layer, threads, error);
    if (!scaled) return nullptr;
    // Each paste lands on the composition so far, which nothing else holds: pasting in place saves a
    // copy of the whole image per layer.
    if (result)
      Foundation::TextureScale::PasteCentred(*result, *scaled, false);
    else
      result = scaled;
  }
  return result;
}

// Exactly one item is allowed because the scaled size of this single image becomes the core size
// handed to the cell.
std::shared_ptr<engine::Texture2D> ComposeCore(const Map& map, int threads, std::string& error) {
  auto layers = Layers(map.centerInfo, "centerInfo", error);
  if (!layers) return nullptr;
  if (layers->size() != 1) {
    error = fmt::format("centerInfo \"{}\" must be one item", map.centerInfo);
    return nullptr;
  }
  return ScaledLayer(layers->front(), threads, error);
}

}  // namespace

void MapModel::awake() {
  ResolveParts();
  // The rest position that every shake returns to, so it must be read before the first hit can
  // move the map.
  _initPos = transform().position();
  Events().AddListener(EnumEventType::Event_Map_In, Listener::of<&MapModel::InMap>(this));
  Events().AddListener(EnumEventType::Event_Map_Attack, Listener::of<&MapModel::BeAttack>(this));
  Events().AddListener(EnumEventType::Event_MainPage_ClickFunc, Listener::of<&MapModel::StopAnimation>(this));
}

// Mirrors the registrations in awake. They were made with this object's pointer, so one left
// behind would let the dispatcher call a destroyed component.
void MapModel::onDestroy() {
  Events().RemoveListener(EnumEventType::Event_Map_In, Listener::of<&MapModel::InMap>(this));
  Events().RemoveListener(EnumEventType::Event_Map_Attack, Listener::of<&MapModel::BeAttack>(this));
  Events().RemoveListener(EnumEventType::Event_MainPage_ClickFunc,
                          Listener::of<&MapModel::StopAnimation>(this));
}

// Parts already bound by the template are kept; the child paths are a fallback. Both awake and
// Init call this, and the second call does nothing for a part already found. A part that stays
// unresolved makes the methods that use it skip their work.
void MapModel::ResolveParts() {
  if (!_bg) {
    if (engine::Transform* bg = transform().find("bg")) _bg = engine::Handle<engine::Transform>(bg);
  }
  if (!_cellSp) {
    if (engine::Transform* cells = transform().find("function/cells"))
      _cellSp =
          engine::Handle<engine::SpriteRenderer>(cells->sceneObject().getComponent<engine::SpriteRenderer>());
  }
}

// Without a level row this returns null and leaves `error` untouched, so the caller cannot rely on
// a message then.
std::shared_ptr<engine::Texture2D> MapModel::LoadSprite(std::string& error) const {
  return _map ? ComposeLayers(*_map, engine::SystemInfo::processorCount(), error) : nullptr;
}

std::shared_ptr<engine::Texture2D> MapModel::LoadCenter(std::string& error) const {
  return _map ? ComposeCore(*_map, engine::SystemInfo::processorCount(), error) : nullptr;
}

// Works from its arguments alone and reads no state of the model. A base of 800 x 800 with a core
// of 200 x 200 returns the merged image with 200 and 200; a core as large as the base is still
// accepted.
std::optional<MapModel::ComposedTarget> MapModel::Compose(const Map& map, int threads, std::string& error) {
  auto base = ComposeLayers(map, threads, error);
  if (!base) return std::nullopt;
  auto core = ComposeCore(map, threads, error);
  if (!core) return std::nullopt;
  if (core->width() > base->width() || core->height() > base->height()) {
    error = fmt::format("the core ({} x {}) is larger than the base ({} x {})", core->width(), core->height(),
                        base->width(), base->height());
    return std::nullopt;
  }
  // The core goes on last, over all base layers, and is merged into the same image. Its size has
  // to be returned separately because the merged pixels no longer show where it ends.
  Foundation::TextureScale::PasteCentred(*base, *core, false);
  return ComposedTarget{base, core->width(), core->height()};
}

bool MapModel::Init(std::shared_ptr<Map> map, std::string& error) {
  _map = std::move(map);
  // This text survives only when there is no row; otherwise Compose writes its own reason. Either
  // failure returns before the scene is touched.
  std::string why = "there is no level record";
  std::optional<ComposedTarget> composed;
  if (_map) composed = Compose(*_map, engine::SystemInfo::processorCount(), why);
  if (!composed) {
    error = fmt::format("map row {} cannot be built: {}", _map ? _map->id : 0, why);
    engine::Log::error("MapModel: " + error);
    return false;
  }

  ResolveParts();
  engine::SpriteRenderer* cells = _cellSp.get();
  // Under the cells sprite, the cell turns along with CellsAnimation. Without that sprite it hangs
  // directly under the map and stays still.
  engine::Transform& layer = cells ? cells->transform() : transform();
  engine::Transform* cellTransform = layer.find("cell");
  if (!cellTransform) {
    engine::SceneObject* made = engine::SceneObject::create("cell", &layer);
    made->transform().setLocalPosition(Vector3());
    cellTransform = &made->transform();
  }
  engine::SceneObject& cellObject = cellTransform->sceneObject();
  CellModel* cell = cellObject.getComponent<CellModel>();
  // A "cell" child or component that the template already has is reused, so the build does not add
  // a second one.
  if (!cell) cell = cellObject.addComponent<CellModel>();
  cell->Init(composed->target, 10, composed->coreWidth, composed->coreHeight, CellType::general);

  // The map starts at a tenth of its size and grows to full size in half a second. The game start
  // hangs on this tween: WaitDrawMap runs only when it completes.
  transform().setLocalScale(Vector3(0.1f, 0.1f, 0.1f));
  // The tween dies with this object, and the routine with this component.
  engine::tween::scale(transform(), 1.f, 0.5f).setUpdate(true).onComplete([this] {
    startRoutine(WaitDrawMap());
  });
  return true;
}

// The order matters: the boss controller gets the row first, then FindTrigger has it collect the
// parts of this map, and only then is the start event sent, so its listeners find the hit tests
// ready. A controller that does not exist is skipped.
engine::Routine MapModel::WaitDrawMap() {
  co_await engine::WaitEndOfFrame{};
  if (BossSkillCtrl* boss = BossSkillCtrl::Instance()) boss->Init(_map);
  if (MapCtrl* map = MapCtrl::Instance()) map->FindTrigger();
  GameStartArgs start(EnumEventType::Event_Game_Start);
  Events().TriggerEvent(start);
  BgAnimation();
  CellsAnimation();
  AimAtGo();
}

void MapModel::BgAnimation() {
  engine::Transform* bg = _bg.get();
  if (!bg) return;
  engine::Color tint = engine::Color::white();
  // A colour text shorter than six characters leaves the tint white, and white means that each
  // halo keeps the colour its sprite already has.
  if (_map && _map->haloColorHex.size() >= 6) tint = Utils::HexToColor(_map->haloColorHex);
  const int count = bg->childCount();
  for (int i = 0; i < count; ++i) {
    // Halos are looked up by number, from halo0 up to the child count. A missing number is logged
    // and skipped, and the rest still turn.
    engine::Transform* halo = bg->find(fmt::format("halo{}", i));
    if (!halo) {
      engine::Log::error(fmt::format("MapModel: the map template has no halo{} under bg", i));
      continue;
    }
    if (!(tint == engine::Color::white())) {
      if (auto* sprite = halo->sceneObject().getComponent<engine::SpriteRenderer>()) sprite->color = tint;
    }
    // Inner numbers turn at different speeds: one full turn takes 180 seconds for halo0, 120 for
    // halo1 and 60 for halo2. Linear easing keeps the speed even where one loop joins the next.
    engine::tween::localRotate(*halo, Vector3(0.f, 0.f, -360.f), 180.f - 60.f * static_cast<float>(i),
                               engine::RotateMode::FullTurn)
        .setEase(engine::Ease::Linear)
        .setLoops(-1, engine::LoopType::Restart);
  }
}

void MapModel::CellsAnimation() {
  engine::SpriteRenderer* cells = _cellSp.get();
  if (!cells) return;
  // The tween loops without end, so its handle is kept for StopAnimation to kill.
  _cellTweener = engine::tween::localRotate(cells->transform(), Vector3(0.f, 0.f, -360.f), 60.f,
                                            engine::RotateMode::FullTurn)
                     .setEase(engine::Ease::Linear)
                     .setLoops(-1, engine::LoopType::Restart);
}

void MapModel::AimAtGo() {
  GuideStartGuideArgs aim(EnumEventType::Event_Guide_StartGuide, &transform());
  Events().TriggerEvent(aim);
}

void MapModel::StopAnimation(BaseEventArgs& args) {
  // Casting to a reference throws std::bad_cast on another payload type, whereas InMap and
  // BeAttack cast pointers and quietly ignore such events.
  const float seconds = dynamic_cast<EventArgsOne<float>&>(args).param1;
  _cellTweener.kill(false);
  // The timer fires later, when this model may be gone, so the callback holds a handle and checks
  // it instead of capturing `this`.
  engine::Handle<MapModel> self(this);
  Foundation::Timer::Instance()
      ->Register(seconds,
                 [self](std::vector<std::any>&) {
                   if (MapModel* model = self.get()) {
                     model->BgAnimation();
                     model->CellsAnimation();
                   }
                 })
      .AddTo(&sceneObject());
}

void MapModel::InMap(BaseEventArgs& args) {
  auto* in = dynamic_cast<MapInArgs*>(&args);
  engine::SpriteRenderer* cells = _cellSp.get();
  if (!in || !in->param1 || !cells) return;
  // As a child of the cells layer, the arriving object turns together with the target.
  in->param1->setParent(&cells->transform(), true);
}

// Every hit starts a new shake from wherever the map is, and each ends back at the rest position.
void MapModel::BeAttack(BaseEventArgs& args) {
  auto* hit = dynamic_cast<MapAttackArgs*>(&args);
  if (!hit) return;
  const Vector3 position = transform().position();
  // Points from the hit towards the map: a hit at (0, -5) on a map at the origin gives (0, 1), so
  // the map jumps to (0, 0.12) in 0.08 seconds and returns in 0.1. Going back to _initPos and not
  // to `position` matters when a hit lands during a shake, since the map would otherwise drift a
  // little each time.
  const Vector3 away = (position - hit->param1).normalized();
  engine::Sequence seq = engine::tween::sequence(&sceneObject());
  seq.append(engine::tween::move(transform(), position + away * 0.12f, 0.08f))
      .append(engine::tween::move(transform(), _initPos, 0.1f));
  seq.onComplete([this] { _beAttackSeq = engine::Sequence(); });
  _beAttackSeq = seq;
}

// The strings are the field names under which a template supplies these parts, so they must match
// the templates even if a member is renamed.
void MapModel::Bind(engine::Binder<MapModel>& b) {
  b.field("_bg", &MapModel::_bg).field("_cellSp", &MapModel::_cellSp);
}
