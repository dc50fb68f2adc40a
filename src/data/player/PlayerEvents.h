#pragma once
// The payloads of the events the player manager raises with fields, one name per event.
#include "core/BaseEventArgs.h"
#include "data/tables/GameEnums.h"
#include "engine/math/Vector3.h"

// Event_MainPage_UnlockBattery: the cannon unlocked, and where its icon was on the screen (zero: none).
using UnlockBatteryArgs = EventArgsTwo<BallType, engine::Vector3>;
// Event_MainPage_UnlockSkill and Event_MainPage_UnlockSkillAnim: the skill unlocked.
using UnlockSkillArgs = EventArgsOne<SkillType>;
using UnlockSkillAnimArgs = EventArgsOne<SkillType>;
// Event_Prop_NumChanged: the prop whose count changed.
using PropNumChangedArgs = EventArgsOne<PropType>;
// Event_AirVehicleFilledPiece: the air vehicle and the pieces it holds now.
using AirVehicleFilledPieceArgs = EventArgsTwo<int, int>;
