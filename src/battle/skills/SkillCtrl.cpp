/*
 * Turns a skill kind into objects placed around the map. The use event and the automatic timers
 * both end in Deploy, which looks up the kind's row, builds the template path from it and picks a
 * placement: one shot, a ring of shots, a ring of stars or one object on a newly drawn point. The
 * placements work out positions and angles and leave it to CreateSkill to take an object from the
 * pool and start it. Objects of one deployment share the same config row.
 */
#include "battle/skills/SkillCtrl.h"

#include <cmath>

#include "battle/BattleEvents.h"
#include "battle/detail/Lookups.h"
#include "battle/map/MapCtrl.h"
#include "battle/skills/BaseSkillModel.h"
#include "core/EventDispatcher.h"
#include "core/PelkFramework/AudioCtrl.h"
#include "core/Timer.h"
#include "data/tables/GameAudio.h"
#include "data/tables/PrefabPath.h"
#include "data/tables/SkillMgr.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/TemplatePool.h"

using battle::detail::MapCentre;
using engine::Vector3;

namespace {

constexpr std::string_view kLogTag = "game";
constexpr std::string_view kLaserStarTemplate = "laserStar";

// Gives a point and, through angle, the direction that belongs to it. With no map the point lies
// straight above the origin at angle 0. Callers add 180 degrees to turn the object round, which in
// that case makes it face down toward the origin.
Vector3 DrawPoint(float radius, float& angle) {
  MapCtrl* map = MapCtrl::Instance();
  angle = 0.f;
  return map ? map->RandomPos(angle, radius) : Vector3(0.f, radius, 0.f);
}

// The event handler among the two deployment overloads.
constexpr void (SkillCtrl::*kOnUseSkill)(BaseEventArgs&) = &SkillCtrl::DeploySkill;

std::string TemplatePath(std::string_view prefabName) {
  return std::string(PrefabPath::skill) + std::string(prefabName);
}

}  // namespace

void SkillCtrl::awake() {
  MonoSingleton::awake();
  // onDestroy has to name the same handler and the same object, or the listener would outlive the
  // controller.
  EventDispatcher::Instance()->AddListener(EnumEventType::Event_MainPage_UseSkill,
                                           Listener::of<kOnUseSkill>(this));
}

void SkillCtrl::onDestroy() {
  // The dispatcher may already be gone during teardown, so it is tested here although awake uses
  // it directly.
  if (EventDispatcher* events = EventDispatcher::Instance())
    events->RemoveListener(EnumEventType::Event_MainPage_UseSkill, Listener::of<kOnUseSkill>(this));
  MonoSingleton::onDestroy();
}

void SkillCtrl::DeploySkill(BaseEventArgs& args) {
  // The first point is drawn before anything else, so the random sequence does not depend on the kind.
  float angle = 0.f;
  const Vector3 pos = DrawPoint(kShotRadius, angle);
  auto* use = dynamic_cast<UseSkillArgs*>(&args);
  if (!use) {
    engine::Log::warning("DeploySkill: the payload does not name a skill kind", kLogTag);
    return;
  }
  Deploy(use->param1, pos, angle, true);
}

// Places kind from its level-1 row, whatever calls it. firstPos and firstAngle are used only by
// the kinds that go to DeployOne; the others work out their own points, and a missing row deploys
// nothing.
void SkillCtrl::Deploy(SkillType kind, Vector3 firstPos, float firstAngle, bool withVolleySound) {
  auto row = SkillMgr::Instance()->GetSkillConfig(kind, 1);
  if (!row) {
    engine::Log::warning(
        "DeploySkill: no level-1 row for skill kind " + std::to_string(static_cast<int>(kind)), kLogTag);
    return;
  }
  const std::string path = TemplatePath(row->prefabName);
  switch (kind) {
    case SkillType::split:
    case SkillType::cluster:
    case SkillType::through:
    case SkillType::timing:
    case SkillType::random:
    case SkillType::volcano:
    case SkillType::littleStar:
    case SkillType::hole:
    case SkillType::bigSplit:
    case SkillType::lava:
      DeployOne(path, firstPos, firstAngle + 180.f, row);
      break;
    case SkillType::volley:
      DeployVolley(path, row, withVolleySound);
      break;
    case SkillType::laserStar:
    case SkillType::ufo:
      // This draws a second point, because the first one was drawn on the shot radius and these
      // kinds start from the orbit radius.
      DeployOnNewPoint(path, kOrbitRadius, row);
      break;
    case SkillType::bigLaser:
      // The big laser is a ring of ordinary laser stars, so the path from its own row is passed
      // over, while the objects still get the big laser's row as their config.
      DeployStarRing(TemplatePath(kLaserStarTemplate), row);
      break;
    case SkillType::bigUfo:
      DeployStarRing(path, row);
      break;
    case SkillType::oneHit:
      DeployOnNewPoint(path, kBladeRadius, row);
      break;
    default:
      break;  // kinds without a placement deploy nothing
  }
}

void SkillCtrl::DeployOne(const std::string& path, Vector3 pos, float angle,
                          const std::shared_ptr<SkillConfig>& row) {
  CreateSkill(path, pos, angle, row);
}

void SkillCtrl::DeployOnNewPoint(const std::string& path, float radius,
                                 const std::shared_ptr<SkillConfig>& row) {
  float angle = 0.f;
  const Vector3 pos = DrawPoint(radius, angle);
  CreateSkill(path, pos, angle + 180.f, row);
}

void SkillCtrl::DeployVolley(const std::string& path, const std::shared_ptr<SkillConfig>& row,
                             bool withSound) {
  const Vector3 centre = MapCentre();
  for (int i = 0; i < kVolleyCount; ++i) {
    // Twelve shots 30 degrees apart close the circle. For i = 3, theta is 90, the shot stands 7
    // units above the centre and its angle is 180. Theta is measured from the x axis, so adding 90
    // turns an object's up axis toward the centre.
    const float theta = 30.f * static_cast<float>(i);
    const float rad = theta * engine::math::Deg2Rad;
    CreateSkill(path, centre + Vector3(std::cos(rad), std::sin(rad), 0.f) * kShotRadius, theta + 90.f, row);
  }
  // Played once for the whole ring, after the loop, and not once per shot.
  if (withSound)
    if (auto* audio = PelkFramework::AudioCtrl::Instance())
      audio->PlaySingleSound2D(std::string(GameAudio::skillfire), false, 1.f);
}

void SkillCtrl::DeployStarRing(const std::string& path, const std::shared_ptr<SkillConfig>& row) {
  const Vector3 centre = MapCentre();
  float angle = 0.f;
  // One draw serves all five stars, which keeps them evenly spaced; a draw per star would scatter
  // them.
  const Vector3 first = DrawPoint(kOrbitRadius, angle);
  for (int i = 0; i < kStarCopies; ++i) {
    const float turn = 72.f * static_cast<float>(i);
    // The offset from the centre is what gets turned, so each star keeps the first one's distance.
    // The same turn goes into its angle, so all of them face the centre alike: the third star, i =
    // 2, is turned by 144 degrees in both.
    const Vector3 pos = centre + engine::Quaternion::euler(0.f, 0.f, turn) * (first - centre);
    CreateSkill(path, pos, angle + 180.f + turn, row);
  }
}

BaseSkillModel* SkillCtrl::CreateSkill(std::string_view templatePath, Vector3 pos, float angle,
                                       const std::shared_ptr<SkillConfig>& config) {
  engine::SceneObject* object = engine::TemplatePool::shared().spawn(templatePath);
  if (!object) return nullptr;  // the pool has logged the missing template
  // The lookup is by the base type, so one path serves all kinds, and the virtual Init below runs
  // the kind's own start.
  auto* model = object->getComponent<BaseSkillModel>();
  if (!model) {
    engine::Log::warning("CreateSkill: " + std::string(templatePath) + " carries no skill model", kLogTag);
    // An object without a model would have nothing to send it back later, so it is returned at
    // once.
    engine::TemplatePool::shared().despawn(object);
    return nullptr;
  }
  model->Init(pos, angle, config);
  return model;
}

// Each call registers a full new set of timers, since nothing checks for an earlier one; a second
// call would double the shots. The timers are tied to this scene object.
void SkillCtrl::DeploySkill() {
  struct Auto {
    float interval;
    SkillType kind;
  };
  static constexpr Auto kAuto[] = {{5.f, SkillType::split},     {7.f, SkillType::cluster},
                                   {8.f, SkillType::through},   {9.f, SkillType::timing},
                                   {10.f, SkillType::volley},   {11.f, SkillType::random},
                                   {12.f, SkillType::laserStar}};
  for (const Auto& a : kAuto) {
    const SkillType kind = a.kind;
    Foundation::Timer::Instance()
        ->Register(a.interval, -1, [this, kind](std::vector<std::any>&) { AutoDeploy(kind); })
        .AddTo(&sceneObject());
  }
}

void SkillCtrl::AutoDeploy(SkillType kind) {
  float angle = 0.f;
  // Volley and laser star ignore the first point, so none is drawn for them and the zero vector
  // only fills the parameter. The other automatic kinds are placed at this point.
  const Vector3 pos = kind == SkillType::volley || kind == SkillType::laserStar
                          ? Vector3::zero()
                          : DrawPoint(kShotRadius, angle);
  Deploy(kind, pos, angle, false);
}
