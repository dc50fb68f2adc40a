#pragma once
// The saved player record: every piece of progress, in the field order of the save file.
// Shared entries (skills, props, tasks...) are held by shared_ptr so that references kept by screens
// survive list rebuilds.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Long2.h"
#include "data/tables/GameEnums.h"
#include "engine/core/Collections.h"
#include "engine/time/DateTime.h"

struct GuidePlayer {
  GuideType guideType{};
  bool isComplete = false;
};

struct SkillUse {
  SkillType typeId = SkillType::none;
  int lv = 0;
  engine::DateTime useTime = engine::datetime::minValue();
  SkillUseState state{};
};

struct PropUse {
  int id = 0;  // prop table id
  PropType typeId = PropType::none;
  uint32_t count = 0;
  engine::DateTime useTime = engine::datetime::minValue();
  PropUseState state{};
  int useCount = 0;
};

struct PowerUse {
  PowerType typeId{};
  int lv = 0;
};

struct RankingRoleData {
  std::string name;
  int country = 0;
  float num = 0;  // the score: a level
  bool isPlayer = false;
  Foundation::Long2 largeNum;
  bool isEmpty = false;  // a gap row of the leaderboard view
  int rank = 0;          // 1-based, written by the view
};

struct MapLogRoleData {
  int mapId = 0;
  std::string roleName;
  int country = 0;
  float useTime = 0;
  bool isPlayer = false;
};

struct DailyTaskData {
  int taskConfigId = 0;
  // The task row as old saves held it; only read to fill taskConfigId. Null when absent.
  nlohmann::ordered_json taskConfig;
  int curNum = 0;
  bool isFinish = false;
  bool isReward = false;
  bool isAgainReward = false;
};

struct AchievementTaskData {
  int taskConfigId = 0;
  nlohmann::ordered_json taskConfig;  // as in DailyTaskData
  int curNum = 0;
  bool isFinish = false;
  bool isReward = false;
};

struct ActivityPlayer {
  int configId = 1;
  int chanllegeCount = 0;  // tries used
  float remainTime = 0;    // seconds left of a run
  bool isFinish = false;
  int finishNum = 0;  // kills in the run
  int progress = 0;
  int activityRank = 10000;
  int acitvityKillNum_first = 100;
};

struct PlayerAirVehicle {
  int id = 0;
  int filledPieceCount = 0;
  bool complete = false;
};

template <class T>
using SharedList = std::vector<std::shared_ptr<T>>;

struct Player {
  std::string playerName;
  int language = 3;
  int country = 10;
  bool isVolumePlay = false;
  bool isVolumePlay_Other = false;
  bool isVibrate = false;
  int pveLv = 1;
  Foundation::Long2 money;
  Foundation::Long2 diamond;
  engine::DateTime firstLoginTime = engine::datetime::minValue();
  engine::DateTime loginTime = engine::datetime::minValue();
  engine::DateTime leaveTime = engine::datetime::minValue();
  engine::Dictionary<BallType, int> ballDecks;
  std::vector<BallType> allBallDecks;
  bool isFirstGame = true;  // cleared at every save; nothing reads it
  SharedList<GuidePlayer> hadGuideIds;
  bool isUseBoomProp = false;
  SharedList<SkillUse> skills;
  SharedList<SkillUse> skillsNewBorn;
  SharedList<SkillUse> skillsIAP;
  SharedList<PropUse> props;
  SharedList<PropUse> propsVedio;
  SharedList<PowerUse> powers;
  int boomCount = 0;
  SharedList<RankingRoleData> starRankingDatas;
  std::shared_ptr<RankingRoleData> lastPlayerStar = std::make_shared<RankingRoleData>();
  EnumRankingStatus starRankingStatus{};
  int lastPlayerStarIndex = 0;
  std::string playerZuRangkingNum = "890143523";
  SharedList<MapLogRoleData> mapPassLogDatas;
  bool noAds = false;
  bool noAllAds = false;
  int watchAdsCount_diamond = 0;
  int watchAdsCount_money = 0;
  bool gunMaxAll = false;
  bool gunAll = false;
  std::vector<std::string> productIdList;
  std::vector<std::string> needRestoreProductList;
  // The store's transaction ids of the last orders granted, newest last, so that an order the store
  // delivers again is confirmed without granting it twice.
  std::vector<std::string> grantedOrderIds;
  bool isResumeSuc = false;
  SharedList<DailyTaskData> dailyTaskList;
  SharedList<AchievementTaskData> achievementTaskList;
  int login_daily = 0;
  int finishGame_daily = 0;
  int useProp_daily = 0;
  int onlineTime_daily = 0;
  int clickAutoBoom_daily = 0;
  int passBoss_daily = 0;
  int join_Activity_2_daily = 0;
  int useBoom_Activity_2_daily = 0;
  int passLv_ach = 0;
  int upgradeBattery_ach = 0;
  int upgradeSkill_ach = 0;
  int loginDay_ach = 0;
  int winBoss_ach = 0;
  int onlineTime_ach = 0;
  int loginDay_Activity_2_ach = 0;
  int take_Activity_2_ach = 0;
  int winBoss_Activity_2_ach = 0;
  bool isOpenRemoveAdsPopup = false;
  bool isPingFenDay = false;
  int pingFenNum = -1;
  int pingFenCount = 0;
  engine::DateTime lastPingFenDate = engine::datetime::minValue();
  engine::DateTime lastAdsTime = engine::datetime::minValue();
  int adjust_dailyWatchAd = 0;
  bool isCheckOnline15 = false;
  bool isCheckOnline20 = false;
  bool isCheckOnline25 = false;
  bool isCheckOnline30 = false;
  SharedList<ActivityPlayer> activityPlayers;
  int activityRank = 10000;
  int acitvityKillNum_first = 0;
  Foundation::Long2 suiPian_ball;
  int maxFinishCount = 0;
  bool isChangedSkin = false;
  Foundation::Long2 suiPian_skin;
  std::vector<int> uiSkinIds;
  int curUISkinId = 0;
  engine::Dictionary<BallType, std::vector<int>> ballSkinIds;
  engine::Dictionary<BallType, int> curBallSkinId;
  std::vector<int> autoBallSkinIds;
  int curAutoBallSkinId = 0;
  int buildPieceCount = 0;
  engine::Dictionary<int, std::shared_ptr<PlayerAirVehicle>> unlockAirVehicleDic;
  // The day the daily resets last ran; compared with today instead of the last save's day, so that a
  // save after midnight does not swallow that day's reset and a crash after a reset does not repeat it.
  // Old saves without it take the date of leaveTime.
  engine::DateTime lastDayChangeDate = engine::datetime::minValue();
};
