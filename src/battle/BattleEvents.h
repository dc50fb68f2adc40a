#pragma once
// The payloads of the battle's events that carry fields, one name per event, for their raisers (the
// battle, the skill bar, the prop buttons) and their listeners. The erase requests are in
// "battle/map/CellEvents.h", the boss parts' question in "battle/boss/BossTriggerArgs.h".
#include <memory>
#include <string>

#include "battle/flow/GameOverData.h"
#include "core/BaseEventArgs.h"
#include "data/tables/GameEnums.h"
#include "data/tables/Map.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

// Event_Game_MapChange: the level's map row now (null: none).
using GameMapChangeArgs = EventArgsOne<std::shared_ptr<Map>>;
// Event_Game_ChangeModel: the mode, and whether the level was won; the rival's form adds its cannons.
using GameChangeModelArgs = EventArgsTwo<GameModel, bool>;
using GameChangeModelRivalArgs = EventArgsThree<GameModel, bool, std::string>;
// Event_Game_Lose: the level's result.
using GameLoseArgs = EventArgsOne<std::shared_ptr<GameOverData>>;
// Event_Map_Attack: where a shot or skill hit the map.
using MapAttackArgs = EventArgsOne<engine::Vector3>;
// Event_Map_In: an object that entered the map.
using MapInArgs = EventArgsOne<engine::Transform*>;
// Event_Guide_StartGuide: the map the guide's finger aims at.
using GuideStartGuideArgs = EventArgsOne<engine::Transform*>;
// Event_MainPage_UpdateProgressState: where the next cannon's progress ring sits (zero: nowhere).
using UpdateProgressStateArgs = EventArgsOne<engine::Vector3>;
// Event_Prop_Useing and Event_Prop_End: the prop and its operand (0 at the end).
using PropUseingArgs = EventArgsTwo<PropType, float>;
using PropEndArgs = EventArgsTwo<PropType, float>;
// Event_MainPage_UseSkill: the skill the bar cast.
using UseSkillArgs = EventArgsOne<SkillType>;
