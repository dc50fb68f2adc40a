#pragma once
// What the main page's prop buttons share: the player's video prop records and their table rows, the
// network clock a running buff is measured on, the guide step that lets the buttons show, the ad tags
// and the analytics they send.
#include <memory>
#include <string>

#include "data/player/Player.h"
#include "data/tables/GameEnums.h"
#include "data/tables/PropConfig.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace VideoPropRecords {

// The rewarded video placement of both timed buttons.
inline constexpr const char* kVideoTag = "StopFunc";
// Countdown ticks, on scaled time.
inline constexpr float kTickSeconds = 0.05f;

// The first record of that type among the player's video props; null without a player or such a record.
std::shared_ptr<PropUse> FirstVideoRecord(PropType type);
// The record's row of the prop table; null for none.
std::shared_ptr<PropConfig> ConfigOf(const std::shared_ptr<PropUse>& record);
// Seconds left of a running buff: its duration less the time since it started, on the network clock.
float RestSeconds(const PropUse& record, const PropConfig& config);
// Started now: the use time, the state and the use count.
void MarkStarted(PropUse& record);

// The guide's last step (the bomb) is behind the player: the floating buttons may show.
bool ButtonsUnlocked();
// The player has used the bomb prop once; before that a bomb-type video button gives it without a video.
bool HasUsedBombProp();
void SetUsedBombProp();
// The bomb-rush quest of activity 2, while that activity is played.
void CountActivityBomb();

void SendFreeBombAnalytics();
// "qv_ad_show" with the placement, unless the player bought the removal of all ads.
void SendAdShown(const std::string& adPosition);

// Raises Event_Prop_Useing with the type and its operand, then Event_Prop_Start when asked.
void RaiseUseing(PropType type, float operand);
void RaiseStart(PropType type);

// A timer's key: the button's name and what the timer counts.
std::string TimerKey(const engine::SceneObject& button, const char* purpose);

// A child of the object, by name; null when it has none.
engine::SceneObject* Child(const engine::SceneObject& owner, const char* name);

}  // namespace VideoPropRecords
