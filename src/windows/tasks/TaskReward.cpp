/*
 * Turns quest numbers into display text and pays out rewards. The text functions share IsTimeGoal
 * to decide whether a number is seconds to be shown as minutes, and DoneCount supplies the
 * progress that ProgressText formats. CreditReward maps a reward type to a coin or a prop on the
 * player.
 */
#include "windows/tasks/TaskReward.h"

#include <fmt/format.h>
#include <algorithm>

#include "core/EnumTable.h"
#include "core/LogUtility.h"
#include "core/Long2.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/GameEnums.h"

namespace tasks {

namespace {
constexpr int kSecondsPerMinute = 60;
}

bool IsTimeGoal(int questType) {
  return questType == static_cast<int>(QuestType::OnlineTime) ||
         questType == static_cast<int>(QuestType::AllOnlineTime);
}

std::string GoalText(const QuestConfig& config) {
  if (!IsTimeGoal(config.questType)) return std::to_string(config.questNum);
  // Dividing as floats keeps the fraction that ProgressText drops: 90 seconds gives 1.5 here and 1
  // there.
  return fmt::format("{}", static_cast<float>(config.questNum) / static_cast<float>(kSecondsPerMinute));
}

int DoneCount(const QuestConfig& config, int curNum) {
  if (config.questType != static_cast<int>(QuestType::RankRise)) return curNum;
  PlayerMgr* players = PlayerMgr::Instance();
  const int rows =
      players && players->GetPlayer() ? static_cast<int>(players->player().starRankingDatas.size()) : 0;
  // For RankRise a smaller curNum means more progress: with 50 rows, going from 20 to 10 raises
  // the result from 30 to 40.
  return rows - curNum;
}

std::string ProgressText(const QuestConfig& config, int done) {
  // Capped at the goal before the conversion, so 200 seconds done of 120 reads "2/2" and not
  // "3/2".
  int shown = std::min(done, config.questNum);
  int needed = config.questNum;
  if (IsTimeGoal(config.questType)) {
    shown /= kSecondsPerMinute;
    needed /= kSecondsPerMinute;
  }
  return std::to_string(shown) + "/" + std::to_string(needed);
}

void CreditReward(int rewardType, int rewardNum) {
  PlayerMgr* players = PlayerMgr::Instance();
  // Without a player nothing is credited and nothing is logged.
  if (!players || !players->GetPlayer()) return;
  // Coins take the amount as a Long2, while props take the plain int.
  const Foundation::Long2 amount(rewardNum);
  switch (static_cast<RewardType>(rewardType)) {
    case RewardType::money:
      players->AddCoin(CoinType::money, amount);
      return;
    case RewardType::diamond:
      players->AddCoin(CoinType::diamond, amount);
      return;
    case RewardType::batteryUpSpeed:
      players->AddProp(PropType::batteryUpSpeed, rewardNum);
      return;
    case RewardType::skillUpTime:
      players->AddProp(PropType::skillUpTime, rewardNum);
      return;
    case RewardType::incomeUp:
      players->AddProp(PropType::incomeUp, rewardNum);
      return;
    case RewardType::boom:
      players->AddProp(PropType::boom, rewardNum);
      return;
    case RewardType::suiPian_skin:
      players->AddCoin(CoinType::suiPian_skin, amount);
      return;
    default:
      Foundation::LogUtility::LogError("task reward type " + std::to_string(rewardType) +
                                       " is unknown; nothing credited");
  }
}

std::string RewardIconName(int rewardType) {
  const auto name = EnumName(static_cast<RewardType>(rewardType));
  // A number that matches no RewardType name gives an empty string.
  return name ? std::string(*name) : std::string();
}

}  // namespace tasks
