/*
 * Sets up a level in which one skill can be fired and what it raises can be read back from plain
 * vectors. SetUp writes the assets and sets the map rows; StartSkills has to follow, since it
 * starts the level on those rows, then replaces the skill tables and adds the listeners. A test
 * fires through Use, which takes the way of the event, or through Launch, which calls the
 * controller directly and hands back the model. Events are stored in the order they are raised,
 * and nothing here empties the vectors between two shots.
 */
#pragma once
// A started level with templates for the special shots, a level-1 row per deployable kind, and recorders
// for what the shots raise: erase requests, map hits, map entries. Boss parts answer from a script.
#include <any>
#include <optional>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "battle/boss/BossTriggerArgs.h"
#include "battle/skills/BaseSkillModel.h"
#include "battle/skills/SkillCtrl.h"
#include "core/EventDispatcher.h"
#include "data/tables/BornDifficultyConfig.h"
#include "data/tables/MapMgr.h"
#include "data/tables/PowerInfoMgr.h"
#include "data/tables/SkillMgr.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/TemplatePool.h"

namespace battletest {

struct EraseRecord {
  EnumEventType type;
  engine::Vector3 pos;
  float power;
  // True when the request came with a callback set; the lava's forced burns are sent without one.
  bool withCallback;
  int64_t frame;
};

// Must match the tag written into the templates below, or the skills would not be found.
inline constexpr const char* kSkillTag = "Skill";

class SkillFixture : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    WriteSkillAssets();
    // A test that needs other maps calls SetMaps again between this and StartSkills.
    SetMaps(SkillMaps());
  }

  // Levels on a target of radius 2.9 units, wide enough that no skill here reaches the core by chance.
  static std::vector<Json> SkillMaps(Json fields = Json::object()) {
    // Extra fields reach level 1 alone. Level 2 is there for tests that move on to the next map.
    fields["cellInfo"] = "base600-1-1";
    return {MapRow(1, fields), MapRow(2, {{"cellInfo", "base600-1-1"}})};
  }

  // Starts the level and puts the skill rows, a zero power bonus and a coefficient of 1 in place.
  void StartSkills(int lv = 1) {
    // The level comes first and the tables are edited after it, so what the start may have put
    // there is replaced. Clearing the difficulty list is what leaves the coefficient at 1.
    StartLevel(lv);
    SetPowerBonus(0.f);
    MapMgr::Instance()->bornDifficultyConfigs.clear();
    SkillMgr& skills = *SkillMgr::Instance();
    skills.skillConfigDict.clear();
    skills.skillConfigDictNewBorn.clear();
    skills.skillConfigDictIAP.clear();
    // With a zero bonus and a coefficient of 1, the radius of 20 is also the erase power that
    // tests expect outside the activity mode.
    for (int kind = 1; kind <= 22; ++kind) SetRow(static_cast<SkillType>(kind), 10.f, 20.f);
    Listen();
    engine::Log::clearRecorded();
  }

  // Replaces the kind's whole list with one level-1 row, numbered 100 x kind + 1, so kind 3 gets
  // 301. The caller and the table share the returned row: changing its prefabName afterwards
  // changes what the controller reads.
  std::shared_ptr<SkillConfig> SetRow(SkillType kind, float speed, float radius, float fxScale = 1.f) {
    auto row = std::make_shared<SkillConfig>();
    row->id = 100 * static_cast<int>(kind) + 1;
    row->type = kind;
    row->lv = 1;
    row->prefabName = std::string(EnumName(kind).value_or(""));
    row->speed = speed;
    row->radius = radius;
    row->fxScale = fxScale;
    SkillMgr::Instance()->skillConfigDict[kind] = {row};
    return row;
  }

  void SetPowerBonus(float num) {
    auto line = std::make_shared<PowerInfo>();
    line->type = PowerType::power;
    line->num = num;
    PowerInfoMgr::Instance()->powerDict[PowerType::power] = line;
  }

  void Use(SkillType kind) {
    EventArgsOne<SkillType> use(EnumEventType::Event_MainPage_UseSkill, kind);
    EventDispatcher::Instance()->TriggerEvent(use);
  }

  // One object of the kind's template, 7 units above the centre, heading down at it.
  template <class M = BaseSkillModel>
  M* Launch(SkillType kind, const std::string& prefab = "", float distance = 7.f) {
    auto row = SkillMgr::Instance()->GetSkillConfig(kind, 1);
    // A given prefab swaps the template and leaves the row as it is, which lets one kind run with
    // several variants, such as the short and the long volcano.
    const std::string path = "Prefabs/Skills/" + (prefab.empty() ? row->prefabName : prefab);
    BaseSkillModel* m =
        SkillCtrl::Instance()->CreateSkill(path, Centre() + engine::Vector3(0.f, distance, 0.f), 180.f, row);
    EXPECT_NE(m, nullptr);
    // Gives null for a model of another class, and for a failed creation after the check above has
    // reported it; that check does not stop the test.
    return dynamic_cast<M*>(m);
  }

  static std::vector<engine::SceneObject*> ActiveSkills() {
    // Pooled objects are inactive and do not turn up here, so an empty list means that every skill
    // has left.
    return engine::SceneObject::findAllWithTag(kSkillTag);
  }
  template <class M>
  static std::vector<M*> Active() {
    std::vector<M*> out;
    for (engine::SceneObject* o : ActiveSkills())
      if (M* m = o->getComponent<M>()) out.push_back(m);
    return out;
  }

  std::vector<EraseRecord> ErasesOf(EnumEventType type) const {
    std::vector<EraseRecord> out;
    for (const auto& e : erases)
      if (e.type == type) out.push_back(e);
    return out;
  }
  int SoundCount(std::string_view clip) const {
    int n = 0;
    for (const auto& r : harness->audio())
      if (r.kind == engine::AudioRecord::Kind::OneShot || r.kind == engine::AudioRecord::Kind::Play)
        n += r.clip.find(clip) != std::string::npos && r.object.find("SingleAudio2D") != std::string::npos;
    return n;
  }
  const engine::TemplatePoolCounts& Pool() const { return engine::TemplatePool::shared().counts(); }
  engine::Vector3 Centre() { return Maps().CenterPos; }

  // What the boss parts answer at a point: nothing (no part there), an empty answer (absorbed) or slow.
  std::function<std::optional<std::vector<std::any>>(engine::Vector3)> bossAnswer;
  static std::vector<std::any> Slow(float factor) { return {BossSkillPaper::slow, factor}; }

  std::vector<EraseRecord> erases;
  std::vector<engine::Vector3> mapAttacks;
  std::vector<engine::Transform*> mapIns;
  // Goes up with every question, answered or not.
  int bossTriggers = 0;

 private:
  void Listen() {
    EventDispatcher& events = *EventDispatcher::Instance();
    events.AddListener(EnumEventType::Event_BossSkill_Trigger, Listener::lambda([this](BaseEventArgs& args) {
                         auto* ask = dynamic_cast<BossTriggerArgs*>(&args);
                         if (!ask) return;
                         ++bossTriggers;
                         if (!bossAnswer) return;
                         // With no answer the callback is left uncalled, which is how a shot
                         // learns that no part is there. An empty answer does call it, and that is
                         // what absorbs.
                         if (auto answer = bossAnswer(ask->param1)) ask->param2(*answer);
                       }));
    for (EnumEventType type : {EnumEventType::Event_Cell_EraseMask, EnumEventType::Event_Cell_EraseMask_Tex,
                               EnumEventType::Event_Cell_EraseMask_Ufo})
      events.AddListener(
          type, Listener::lambda([this](BaseEventArgs& args) {
            // The plain and the textured requests come in two argument classes with the same order
            // of values, so both are tried and stored in one form, with the event type kept to
            // tell them apart.
            if (auto* e = dynamic_cast<EraseMaskArgs*>(&args))
              erases.push_back({args.eventType, e->param1, e->param2, bool(e->param3), Frame()});
            else if (auto* t = dynamic_cast<EraseMaskTexArgs*>(&args))
              erases.push_back({args.eventType, t->param1, t->param2, bool(t->param3), Frame()});
          }));
    events.AddListener(EnumEventType::Event_Map_Attack, Listener::lambda([this](BaseEventArgs& args) {
                         if (auto* a = dynamic_cast<EventArgsOne<engine::Vector3>*>(&args))
                           mapAttacks.push_back(a->param1);
                       }));
    events.AddListener(EnumEventType::Event_Map_In, Listener::lambda([this](BaseEventArgs& args) {
                         if (auto* a = dynamic_cast<EventArgsOne<engine::Transform*>*>(&args))
                           mapIns.push_back(a->param1);
                       }));
  }
  static int64_t Frame() { return engine::Time::frameCount(); }

  void Skill(const std::string& name, const std::string& component, const std::string& fields = "{}",
             const std::string& children = "[]") {
    // Fields and children are pasted in as raw JSON, so they must be valid by themselves. The path
    // is the one Launch builds from the name.
    WriteFile("Prefabs/Skills/" + name + ".template.json",
              R"({"format": 1, "root": {"name": ")" + name +
                  R"(", "tag": "Skill", "components": [{"type": ")" + component + R"(", "fields": )" +
                  fields + R"(}], "children": )" + children + "}}");
  }

  void WriteSkillAssets() {
    // The disc's radius is 290 pixels in a 600 pixel image, which at 100 pixels to the unit gives
    // 2.9 units.
    WritePng("Textures/cell/base600", Disc(600, 290.f, engine::Color32(200, 40, 40, 255)));
    for (const char* clip : {"skillfire", "cluster", "generalboom"})
      WriteFile(std::string("Audio/") + clip + ".clip.json", R"({"length": 0.5})");
    WriteFile("Audio/laserStar.clip.json", R"({"length": 10})");
    WriteFile("Prefabs/Effect/fx_boom.template.json",
              R"({"format": 1, "root": {"name": "fx_boom", "tag": "Boom",
      "components": [{"type": "SkeletonPlayer", "fields": {"data": "Spine/hit"}}, {"type": "BoomFxModel"}]}})");
    // The strike event sits at half of a 1 s animation, so the cut comes 0.5 s after the blade
    // starts; the quiet variant below has the same length and no event.
    WriteFile("Spine/blade.skel.json", R"({"events": {"event1": {}},
      "animations": {"start": {"duration": 1.0, "events": [{"name": "event1", "time": 0.5}]}}})");
    WriteFile("Spine/blade_quiet.skel.json", R"({"animations": {"start": {"duration": 1.0}}})");
    Skill("through", "ThroughSkillModel");
    Skill("volley", "VolleySkillModel");
    Skill("littleStar", "LittleStarSkillModel");
    Skill("timing", "TimingSkillModel", "{}",
          R"([{"name": "trail", "components": [{"type": "SpriteRenderer"}]}, {"name": "front"}])");
    // The ref has to name a child in the list, here txt, for the field to be bound.
    Skill("random", "RandomSkillModel", R"({"_txtTmp": {"ref": "txt"}})",
          R"([{"name": "txt", "components": [{"type": "SceneText"}]}, {"name": "front"}])");
    Skill("lava", "LavaSkillModel", "{}", R"([{"name": "fire"}])");
    Skill("laserStar", "LaserStarSkillModel", R"({"_lineTrans": {"ref": "line"}})", R"([{"name": "line"}])");
    Skill(
        "oneHit", "OneHitSkillModel", "{}",
        R"([{"name": "skeleton", "components": [{"type": "SkeletonPlayer", "fields": {"data": "Spine/blade"}}]},
              {"name": "shanbai", "components": [{"type": "SkeletonPlayer", "fields": {"data": "Spine/blade"}}]}])");
    Skill(
        "quietBlade", "OneHitSkillModel", "{}",
        R"([{"name": "skeleton", "components": [{"type": "SkeletonPlayer", "fields": {"data": "Spine/blade_quiet"}}]}])");
    Skill("split", "SplitSkillModel");
    Skill("bigSplit", "SplitSkillModel", R"({"_isBigSplit": true})");
    // The bomb templates carry no bomb component: it is added when they are taken.
    for (const char* bomb : {"split_child", "volcano_child"})
      WriteFile(std::string("Prefabs/Skills/") + bomb + ".template.json",
                std::string(R"({"format": 1, "root": {"name": ")") + bomb + R"(", "tag": "Bomb"}})");
    Skill("cluster", "ClusterSkillModel", "{}",
          R"([{"name": "c0", "transform": {"position": [-0.2, 0, 0]}}, {"name": "c1"},
              {"name": "c2", "transform": {"position": [0.2, 0, 0]}}])");
    WriteFile("Spine/volcano_short.skel.json", R"({"animations": {"start": {"duration": 0.3}}})");
    WriteFile("Spine/volcano_long.skel.json", R"({"animations": {"start": {"duration": 0.6}}})");
    for (const char* length : {"short", "long"})
      Skill(std::string("volcano_") + length, "VolcanoSkillModel", "{}",
            std::string(R"([{"name": "fire"}, {"name": "skeleton", "components": [{"type": "SkeletonPlayer",
                 "fields": {"data": "Spine/volcano_)") +
                length + R"("}}]}])");
    Skill("ufo", "UfoSkillModel");
    WriteFile(
        "Spine/hole.skel.json",
        R"({"animations": {"start": {"duration": 0.5}, "attack": {"duration": 1.0}, "finish": {"duration": 0.5}}})");
    Skill(
        "hole", "HoleSkillModel", "{}",
        R"([{"name": "skeleton", "components": [{"type": "SkeletonPlayer", "fields": {"data": "Spine/hole"}}]}])");
    WriteFile("Prefabs/Skills/chip.template.json", R"({"format": 1, "root": {"name": "chip", "tag": "Chip",
      "components": [{"type": "SpriteRenderer"}, {"type": "ChipModel"}]}})");
    // Has the tag but no model, for the controller's refusal.
    WriteFile(
        "Prefabs/Skills/plain.template.json",
        R"({"format": 1, "root": {"name": "plain", "tag": "Skill", "components": [{"type": "SpriteRenderer"}]}})");
  }
};

}  // namespace battletest
