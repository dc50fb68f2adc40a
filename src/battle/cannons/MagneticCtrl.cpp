/*
 * Keeps the list of satellites in step with the player's completed passes. A map start goes
 * through Init(), which returns the old satellites to the template pool and creates new ones;
 * closing the new-weapon window adds only those still lacking and lets them fly in. The shot
 * counter is separate from the list and is shared by the whole run.
 */
#include "battle/cannons/MagneticCtrl.h"

#include <fmt/format.h>

#include "battle/cannons/MagneticModel.h"
#include "core/EventDispatcher.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/PrefabName.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/TemplatePool.h"

using engine::Vector3;

namespace {

int shotsFired = 0;
const bool shotsResets = [] {
  // The counter is a plain global, so it registers its own reset.
  engine::StaticReset::add(&shotsFired, [] { shotsFired = 0; });
  return true;
}();

// Without a loaded player there are no passes, hence no new satellites.
int Passes() {
  PlayerMgr* players = PlayerMgr::Instance();
  return players && players->GetPlayer() ? players->GetReincarnationCount() : 0;
}

}  // namespace

int MagneticCtrl::ShotsSoFar() {
  return shotsFired;
}

void MagneticCtrl::CountShot() {
  ++shotsFired;
}

void MagneticCtrl::awake() {
  MonoSingleton::awake();
  EventDispatcher::Instance()->AddListener(EnumEventType::Event_NewWeapon_Close,
                                           Listener::of<&MagneticCtrl::NextPurge>(this));
}

void MagneticCtrl::onDestroy() {
  // The dispatcher may already be gone at shutdown, so it is checked before the listener is
  // removed.
  if (EventDispatcher* events = EventDispatcher::Instance())
    events->RemoveListener(EnumEventType::Event_NewWeapon_Close,
                           Listener::of<&MagneticCtrl::NextPurge>(this));
  MonoSingleton::onDestroy();
}

void MagneticCtrl::Init(int count) {
  Reset();
  CreateMagnetic(count);
}

void MagneticCtrl::Reset() {
  for (auto it = _magneticModels.rbegin(); it != _magneticModels.rend(); ++it)
    if (MagneticModel* m = it->get()) m->ReturnPool();
  _magneticModels.clear();
}

std::vector<MagneticModel*> MagneticCtrl::CreateMagnetic(int count) {
  std::vector<MagneticModel*> made;
  // With 998 satellites present there is room for 2, so a request for 5 places 2 and logs a
  // warning. A zero or negative count places none.
  const int room = kMaxSatellites - Count();
  if (count > room) {
    engine::Log::warning(fmt::format("MagneticCtrl: {} satellites asked for, {} placed: at most {} orbit",
                                     count, std::max(room, 0), kMaxSatellites));
    count = room;
  }
  for (int i = 0; i < count; ++i) {
    engine::SceneObject* object = engine::TemplatePool::shared().spawn(PrefabName::magnetic);
    if (!object) {
      engine::Log::error(
          fmt::format("MagneticCtrl: the satellite template \"{}\" is missing", PrefabName::magnetic));
      break;
    }
    object->setActive(true);
    MagneticModel* model = object->getComponent<MagneticModel>();
    // A pooled object keeps its component, so one is added only when the template has none.
    if (!model) model = object->addComponent<MagneticModel>();
    model->Init();
    made.push_back(model);
    _magneticModels.emplace_back(model);
  }
  return made;
}

void MagneticCtrl::NextPurge(BaseEventArgs& args) {
  auto* icon = dynamic_cast<EventArgsOne<Vector3>*>(&args);
  // Three passes with two satellites listed make one new one; a second closing of the window then
  // adds nothing.
  const int n = Passes() - Count();
  if (n <= 0) return;
  const Vector3 from = icon ? Vector3(icon->param1.x, icon->param1.y, 0.f) : Vector3::zero();
  for (MagneticModel* m : CreateMagnetic(n)) m->NextPurgeAnimation(from);
}

// Leaves out handles whose satellite is gone, so the result can be shorter than Count().
std::vector<MagneticModel*> MagneticCtrl::Satellites() const {
  std::vector<MagneticModel*> out;
  for (const auto& h : _magneticModels)
    if (MagneticModel* m = h.get()) out.push_back(m);
  return out;
}
