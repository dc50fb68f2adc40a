/*
 * Maps the player record and the records nested in it to save-file JSON and back. Each JsonFields
 * specialization lists a record's keys next to its members, and whoever calls visit decides what
 * happens to each pair: the engine's writer stores it, its reader fills it, and HoldsAnyField
 * looks only at the key. Write and Read hand over just the top Player; the lists and maps inside
 * it lead the engine to the smaller specializations. The quoted keys are the file format, so a key
 * that changes no longer finds the value in an existing save.
 */
#include "data/player/PlayerJson.h"

#include "core/Long2Codec.h"
#include "engine/json/DateTimeCodec.h"
#include "engine/json/DictionaryCodec.h"
#include "engine/json/RecordCodec.h"
#include "engine/save/SavedValue.h"

// One field list per record, shared by the writer and the reader.
template <>
struct engine::JsonFields<GuidePlayer> {
  // R takes on the constness of the record passed in: a const record gives the visitor read-only
  // fields for writing, a mutable one gives fields that can be filled. One body therefore serves
  // both directions and they can't drift apart.
  template <class R, class V>
  static void visit(R& r, V&& v) {
    v("guideType", r.guideType);
    v("isComplete", r.isComplete);
  }
};

template <>
struct engine::JsonFields<SkillUse> {
  template <class R, class V>
  static void visit(R& r, V&& v) {
    v("typeId", r.typeId);
    v("lv", r.lv);
    v("useTime", r.useTime);
    v("state", r.state);
  }
};

template <>
struct engine::JsonFields<PropUse> {
  template <class R, class V>
  static void visit(R& r, V&& v) {
    v("id", r.id);
    v("typeId", r.typeId);
    v("count", r.count);
    v("useTime", r.useTime);
    v("state", r.state);
    v("useCount", r.useCount);
  }
};

// typeId is an enumeration and is saved as its number, so renumbering that enumeration would turn
// saved powers into other ones.
template <>
struct engine::JsonFields<PowerUse> {
  template <class R, class V>
  static void visit(R& r, V&& v) {
    v("typeId", r.typeId);
    v("lv", r.lv);
  }
};

template <>
struct engine::JsonFields<RankingRoleData> {
  template <class R, class V>
  static void visit(R& r, V&& v) {
    v("name", r.name);
    v("country", r.country);
    v("num", r.num);
    v("isPlayer", r.isPlayer);
    v("largeNum", r.largeNum);
    v("isEmpty", r.isEmpty);
    v("rank", r.rank);
  }
};

template <>
struct engine::JsonFields<MapLogRoleData> {
  template <class R, class V>
  static void visit(R& r, V&& v) {
    v("mapId", r.mapId);
    v("roleName", r.roleName);
    v("country", r.country);
    v("useTime", r.useTime);
    v("isPlayer", r.isPlayer);
  }
};

template <>
struct engine::JsonFields<DailyTaskData> {
  template <class R, class V>
  static void visit(R& r, V&& v) {
    v("taskConfigId", r.taskConfigId);
    v("taskConfig", r.taskConfig);
    v("curNum", r.curNum);
    v("isFinish", r.isFinish);
    v("isReward", r.isReward);
    v("isAgainReward", r.isAgainReward);
  }
};

template <>
struct engine::JsonFields<AchievementTaskData> {
  template <class R, class V>
  static void visit(R& r, V&& v) {
    v("taskConfigId", r.taskConfigId);
    v("taskConfig", r.taskConfig);
    v("curNum", r.curNum);
    v("isFinish", r.isFinish);
    v("isReward", r.isReward);
  }
};

// Player has keys named activityRank and acitvityKillNum_first too. They don't collide, because
// each activity is a JSON object of its own inside activityPlayers.
template <>
struct engine::JsonFields<ActivityPlayer> {
  template <class R, class V>
  static void visit(R& r, V&& v) {
    v("configId", r.configId);
    v("chanllegeCount", r.chanllegeCount);
    v("remainTime", r.remainTime);
    v("isFinish", r.isFinish);
    v("finishNum", r.finishNum);
    v("progress", r.progress);
    v("activityRank", r.activityRank);
    v("acitvityKillNum_first", r.acitvityKillNum_first);
  }
};

// These are the values of the map unlockAirVehicleDic. The record carries its id as well, although
// the map is keyed by a number already.
template <>
struct engine::JsonFields<PlayerAirVehicle> {
  template <class R, class V>
  static void visit(R& r, V&& v) {
    v("id", r.id);
    v("filledPieceCount", r.filledPieceCount);
    v("complete", r.complete);
  }
};

// A member of Player that has no line here is neither written nor read: it works until the game
// closes and is back at its default after the next start. The order of the lines is also the order
// of the keys in the file, since Json is an ordered type.
template <>
struct engine::JsonFields<Player> {
  template <class R, class V>
  static void visit(R& r, V&& v) {
    v("playerName", r.playerName);
    v("language", r.language);
    v("country", r.country);
    v("isVolumePlay", r.isVolumePlay);
    v("isVolumePlay_Other", r.isVolumePlay_Other);
    v("isVibrate", r.isVibrate);
    v("pveLv", r.pveLv);
    v("money", r.money);
    v("diamond", r.diamond);
    v("firstLoginTime", r.firstLoginTime);
    v("loginTime", r.loginTime);
    v("leaveTime", r.leaveTime);
    // A map keyed by cannon, so its JSON keys are the enumeration's numbers as text: level 3 of
    // the cannon numbered 2 is stored as "2": 3.
    v("ballDecks", r.ballDecks);
    v("allBallDecks", r.allBallDecks);
    v("isFirstGame", r.isFirstGame);
    v("hadGuideIds", r.hadGuideIds);
    v("isUseBoomProp", r.isUseBoomProp);
    v("skills", r.skills);
    v("skillsNewBorn", r.skillsNewBorn);
    v("skillsIAP", r.skillsIAP);
    v("props", r.props);
    v("propsVedio", r.propsVedio);
    v("powers", r.powers);
    v("boomCount", r.boomCount);
    v("starRankingDatas", r.starRankingDatas);
    v("lastPlayerStar", r.lastPlayerStar);
    v("starRankingStatus", r.starRankingStatus);
    v("lastPlayerStarIndex", r.lastPlayerStarIndex);
    v("playerZuRangkingNum", r.playerZuRangkingNum);
    v("mapPassLogDatas", r.mapPassLogDatas);
    v("noAds", r.noAds);
    v("noAllAds", r.noAllAds);
    v("watchAdsCount_diamond", r.watchAdsCount_diamond);
    v("watchAdsCount_money", r.watchAdsCount_money);
    v("gunMaxAll", r.gunMaxAll);
    v("gunAll", r.gunAll);
    v("productIdList", r.productIdList);
    v("needRestoreProductList", r.needRestoreProductList);
    // Order ids have to be saved with the rest of the record, or a restart would forget which
    // orders were granted already.
    v("grantedOrderIds", r.grantedOrderIds);
    v("isResumeSuc", r.isResumeSuc);
    v("dailyTaskList", r.dailyTaskList);
    v("achievementTaskList", r.achievementTaskList);
    v("login_daily", r.login_daily);
    v("finishGame_daily", r.finishGame_daily);
    v("useProp_daily", r.useProp_daily);
    v("onlineTime_daily", r.onlineTime_daily);
    v("clickAutoBoom_daily", r.clickAutoBoom_daily);
    v("passBoss_daily", r.passBoss_daily);
    v("join_Activity_2_daily", r.join_Activity_2_daily);
    v("useBoom_Activity_2_daily", r.useBoom_Activity_2_daily);
    v("passLv_ach", r.passLv_ach);
    v("upgradeBattery_ach", r.upgradeBattery_ach);
    v("upgradeSkill_ach", r.upgradeSkill_ach);
    v("loginDay_ach", r.loginDay_ach);
    v("winBoss_ach", r.winBoss_ach);
    v("onlineTime_ach", r.onlineTime_ach);
    v("loginDay_Activity_2_ach", r.loginDay_Activity_2_ach);
    v("take_Activity_2_ach", r.take_Activity_2_ach);
    v("winBoss_Activity_2_ach", r.winBoss_Activity_2_ach);
    v("isOpenRemoveAdsPopup", r.isOpenRemoveAdsPopup);
    v("isPingFenDay", r.isPingFenDay);
    v("pingFenNum", r.pingFenNum);
    v("pingFenCount", r.pingFenCount);
    v("lastPingFenDate", r.lastPingFenDate);
    v("lastAdsTime", r.lastAdsTime);
    v("adjust_dailyWatchAd", r.adjust_dailyWatchAd);
    v("isCheckOnline15", r.isCheckOnline15);
    v("isCheckOnline20", r.isCheckOnline20);
    v("isCheckOnline25", r.isCheckOnline25);
    v("isCheckOnline30", r.isCheckOnline30);
    v("activityPlayers", r.activityPlayers);
    v("activityRank", r.activityRank);
    v("acitvityKillNum_first", r.acitvityKillNum_first);
    v("suiPian_ball", r.suiPian_ball);
    v("maxFinishCount", r.maxFinishCount);
    v("isChangedSkin", r.isChangedSkin);
    v("suiPian_skin", r.suiPian_skin);
    v("uiSkinIds", r.uiSkinIds);
    v("curUISkinId", r.curUISkinId);
    v("ballSkinIds", r.ballSkinIds);
    v("curBallSkinId", r.curBallSkinId);
    v("autoBallSkinIds", r.autoBallSkinIds);
    v("curAutoBallSkinId", r.curAutoBallSkinId);
    v("buildPieceCount", r.buildPieceCount);
    v("unlockAirVehicleDic", r.unlockAirVehicleDic);
    v("lastDayChangeDate", r.lastDayChangeDate);
  }
};

namespace PlayerJson {

Json Write(const Player& player) {
  return engine::writeSaved(player);
}

// Never returns null. Whether the result can be used shows in `problems`, which
// PlayerMgr::LoadRecord checks before it accepts the record.
std::shared_ptr<Player> Read(const Json& json, std::vector<std::string>& problems) {
  auto player = std::make_shared<Player>();
  // The reader may have filled some fields before it gave up, so that object is dropped and a
  // fresh one with the defaults is returned in its place.
  if (!engine::readSaved(json, *player, problems)) return std::make_shared<Player>();
  return player;
}

// Tells a player record from some other object. {"money": null} counts, because only the key is
// looked up and not its value, while {} and {"score": 5} don't.
bool HoldsAnyField(const Json& json) {
  if (!json.is_object()) return false;
  // Needed only because visit wants a record to walk over; its values are ignored.
  Player names;
  bool found = false;
  engine::JsonFields<Player>::visit(names,
                                    [&](const char* name, const auto&) { found |= json.contains(name); });
  return found;
}

}  // namespace PlayerJson
