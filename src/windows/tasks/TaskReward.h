#pragma once
// What a claimed task pays, and how its goal and progress read. A reward's amount travels by value, so a
// claim whose row is gone by the time the reward lands still credits it.
#include <string>

#include "data/tables/QuestConfig.h"

namespace tasks {

// Time goals count seconds and show minutes.
bool IsTimeGoal(int questType);
// The description's goal: minutes as a decimal number for time goals ("1.5"), else the count.
std::string GoalText(const QuestConfig& config);
// "done/needed"; time goals in whole minutes.
std::string ProgressText(const QuestConfig& config, int done);
// How far a task is, before the slider clamps it; RankRise counts places climbed from the board's size.
int DoneCount(const QuestConfig& config, int curNum);
// Money, diamonds and skin pieces to the wallet, props to their stock; any other type credits nothing
// and logs one line.
void CreditReward(int rewardType, int rewardNum);
// "Textures/TaskReward/<RewardType name>", the icon of the reward.
std::string RewardIconName(int rewardType);

}  // namespace tasks
