#include "battle/boss/BossSkillCtrl.h"

#include <string>
#include <string_view>

#include <fmt/format.h>

#include "battle/BattleEvents.h"
#include "battle/boss/BossSkillNotices.h"
#include "battle/flow/BattleServices.h"
#include "core/BaseEventArgs.h"
#include "core/EventDispatcher.h"
#include "data/tables/BossSkillMgr.h"
#include "data/tables/Tags.h"
#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/Template.h"
#include "engine/time/Time.h"

namespace {

std::vector<std::string_view> SplitKeepingEmpty(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    pieces.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return pieces;
    start = at + 1;
  }
}

}  // namespace

void BossSkillCtrl::Init(const std::shared_ptr<Map>& map) {
  Reset();
  if (auto& told = BossSkillNotices::Instance()->levelSkillsInit) told();
  _mapObj = engine::Handle<engine::SceneObject>(engine::SceneObject::findWithTag(Tags::map));
  if (!map || map->bossSkillIds.empty()) return;
  // Entries that name no row were logged by the lookup and are skipped: the level still starts.
  for (std::string_view id : SplitKeepingEmpty(map->bossSkillIds, ','))
    InitSkill(BossSkillMgr::Instance()->GetConfig(id));
}

void BossSkillCtrl::Reset() {
  stopAllRoutines();
  m_hasRecover = false;
  _skillDict.clear();
  _parts.clear();
}

void BossSkillCtrl::InitSkill(const std::shared_ptr<BossSkillConfig>& config) {
  if (!config) return;
  if (config->skillType == BossSkillType::recover) m_hasRecover = true;
  engine::SceneObject* mapObject = _mapObj.get();
  if (!mapObject) {
    engine::Log::error(fmt::format("BossSkillCtrl: no map object for boss skill {}", config->skillId));
    return;
  }
  const std::string path = kTemplateFolder + config->prefabName;
  auto prefab = engine::Assets::load<engine::Template>(path);
  if (!prefab) {
    engine::Log::error(fmt::format("BossSkillCtrl: the boss skill template \"{}\" is missing", path));
    return;
  }
  engine::Transform* skills = mapObject->transform().find("skills");
  engine::SceneObject* instance = engine::instantiate(*prefab, skills ? skills : &mapObject->transform());
  if (!instance) return;
  if (config->inMap) {
    MapInArgs in(EnumEventType::Event_Map_In, &instance->transform());
    EventDispatcher::Instance()->TriggerEvent(in);
  }
  instance->transform().setLocalPosition(engine::Vector3());
  instance->transform().setLocalScale(engine::Vector3(1.f, 1.f, 1.f));
  BossBaseSkill* skill = instance->getComponent<BossBaseSkill>();
  if (!skill) return;  // placed, without behaviour
  _skillDict[config] = engine::Handle<BossBaseSkill>(skill);
  if (auto& told = BossSkillNotices::Instance()->skillBuilt) told();
  if (config->coolTime == -1.f) {
    skill->DeploySkill(config);
  } else {
    GererateSkill(config);
  }
}

void BossSkillCtrl::GererateSkill(const std::shared_ptr<BossSkillConfig>& config) {
  if (!config) return;
  startRoutine(CoolTimeDown(config));
}

BossBaseSkill* BossSkillCtrl::LiveSkill(const std::shared_ptr<BossSkillConfig>& config) const {
  auto found = _skillDict.find(config);
  return found == _skillDict.end() ? nullptr : found->second.get();
}

// Each resumption takes off one frame time, while a wait may span more than one frame, so a period is
// never shorter than the row's cool time. Every cycle waits at least once: a cool time of zero or below
// acts once per frame instead of without end in one frame.
engine::Routine BossSkillCtrl::CoolTimeDown(std::shared_ptr<BossSkillConfig> config) {
  config->coolRemain = config->coolTime;
  const engine::WaitSeconds span{engine::Time::deltaTime()};
  do {
    co_await span;
    config->coolRemain -= engine::Time::deltaTime();
  } while (config->coolRemain > 0.f);
  // The skill's object goes with its map; a count-down outliving it ends here.
  BossBaseSkill* skill = LiveSkill(config);
  if (!skill) co_return;
  skill->DeploySkill(config);
  GererateSkill(config);
}

void BossSkillCtrl::CollectParts(engine::SceneObject& map) {
  _parts.clear();
  for (ChildTrigger* part : map.getComponentsInChildren<ChildTrigger>()) _parts.emplace_back(part);
}

bool BossSkillCtrl::PartAt(engine::Vector3 point) const {
  for (const auto& handle : _parts) {
    ChildTrigger* part = handle.get();
    if (part && part->OnTrigger(point)) return true;
  }
  return false;
}
