#include "data/player/PlayerJson.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>

namespace PlayerJson {
namespace {

using Foundation::Long2;

// One field list per record, shared by the writer and the reader.
template <class R, class V>
void VisitFields(R& r, V&& v) {
  using T = std::remove_const_t<R>;
  if constexpr (std::is_same_v<T, GuidePlayer>) {
    v("guideType", r.guideType);
    v("isComplete", r.isComplete);
  } else if constexpr (std::is_same_v<T, SkillUse>) {
    v("typeId", r.typeId);
    v("lv", r.lv);
    v("useTime", r.useTime);
    v("state", r.state);
  } else if constexpr (std::is_same_v<T, PropUse>) {
    v("id", r.id);
    v("typeId", r.typeId);
    v("count", r.count);
    v("useTime", r.useTime);
    v("state", r.state);
    v("useCount", r.useCount);
  } else if constexpr (std::is_same_v<T, PowerUse>) {
    v("typeId", r.typeId);
    v("lv", r.lv);
  } else if constexpr (std::is_same_v<T, RankingRoleData>) {
    v("name", r.name);
    v("country", r.country);
    v("num", r.num);
    v("isPlayer", r.isPlayer);
    v("largeNum", r.largeNum);
    v("isEmpty", r.isEmpty);
    v("rank", r.rank);
  } else if constexpr (std::is_same_v<T, MapLogRoleData>) {
    v("mapId", r.mapId);
    v("roleName", r.roleName);
    v("country", r.country);
    v("useTime", r.useTime);
    v("isPlayer", r.isPlayer);
  } else if constexpr (std::is_same_v<T, DailyTaskData>) {
    v("taskConfigId", r.taskConfigId);
    v("taskConfig", r.taskConfig);
    v("curNum", r.curNum);
    v("isFinish", r.isFinish);
    v("isReward", r.isReward);
    v("isAgainReward", r.isAgainReward);
  } else if constexpr (std::is_same_v<T, AchievementTaskData>) {
    v("taskConfigId", r.taskConfigId);
    v("taskConfig", r.taskConfig);
    v("curNum", r.curNum);
    v("isFinish", r.isFinish);
    v("isReward", r.isReward);
  } else if constexpr (std::is_same_v<T, ActivityPlayer>) {
    v("configId", r.configId);
    v("chanllegeCount", r.chanllegeCount);
    v("remainTime", r.remainTime);
    v("isFinish", r.isFinish);
    v("finishNum", r.finishNum);
    v("progress", r.progress);
    v("activityRank", r.activityRank);
    v("acitvityKillNum_first", r.acitvityKillNum_first);
  } else if constexpr (std::is_same_v<T, PlayerAirVehicle>) {
    v("id", r.id);
    v("filledPieceCount", r.filledPieceCount);
    v("complete", r.complete);
  } else {
    static_assert(std::is_same_v<T, Player>);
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
}

template <class T>
struct IsRecord
    : std::bool_constant<std::is_same_v<T, GuidePlayer> || std::is_same_v<T, SkillUse> ||
                         std::is_same_v<T, PropUse> || std::is_same_v<T, PowerUse> ||
                         std::is_same_v<T, RankingRoleData> || std::is_same_v<T, MapLogRoleData> ||
                         std::is_same_v<T, DailyTaskData> || std::is_same_v<T, AchievementTaskData> ||
                         std::is_same_v<T, ActivityPlayer> || std::is_same_v<T, PlayerAirVehicle> ||
                         std::is_same_v<T, Player>> {};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsDictionary : std::false_type {};
template <class K, class V>
struct IsDictionary<engine::Dictionary<K, V>> : std::true_type {};

// ---- writing

template <class T>
Json Encode(const T& value) {
  if constexpr (std::is_same_v<T, Json>) {
    return value;
  } else if constexpr (std::is_same_v<T, Long2>) {
    Json out = Json::object();
    out["x"] = value.x;
    out["y"] = value.y;
    return out;
  } else if constexpr (std::is_same_v<T, engine::DateTime>) {
    return engine::datetime::toIso(value);
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<std::underlying_type_t<T>>(value);
  } else if constexpr (IsShared<T>::value) {
    return value ? Encode(*value) : Json();
  } else if constexpr (IsVector<T>::value) {
    Json out = Json::array();
    for (const auto& item : value) out.push_back(Encode(item));
    return out;
  } else if constexpr (IsDictionary<T>::value) {
    Json out = Json::object();
    for (const auto& [key, item] : value) {
      if constexpr (std::is_enum_v<std::remove_cv_t<std::remove_reference_t<decltype(key)>>>) {
        out[std::to_string(static_cast<int>(key))] = Encode(item);
      } else {
        out[std::to_string(key)] = Encode(item);
      }
    }
    return out;
  } else if constexpr (IsRecord<T>::value) {
    Json out = Json::object();
    VisitFields(value, [&out](const char* name, const auto& field) { out[name] = Encode(field); });
    return out;
  } else {
    return Json(value);
  }
}

// ---- reading

class Reader {
 public:
  explicit Reader(std::vector<std::string>& problems) : problems_(problems) {}

  // False (and a problem noted) when the value cannot become a T; `out` is then untouched.
  template <class T>
  bool Decode(const Json& json, T& out, const std::string& path) {
    if constexpr (std::is_same_v<T, Json>) {
      out = json;
      return true;
    } else if constexpr (std::is_same_v<T, bool>) {
      if (!json.is_boolean()) return Fail(path, "not a boolean");
      out = json.get<bool>();
      return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!json.is_string()) return Fail(path, "not a text");
      out = json.get<std::string>();
      return true;
    } else if constexpr (std::is_same_v<T, float>) {
      if (!json.is_number()) return Fail(path, "not a number");
      double d = json.get<double>();
      if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        return Fail(path, "out of range");
      }
      out = static_cast<float>(d);
      return true;
    } else if constexpr (std::is_integral_v<T>) {
      std::optional<int64_t> n = Integer(json);
      if (!n) return Fail(path, "not a whole number");
      if (*n < int64_t(std::numeric_limits<T>::min()) || *n > int64_t(std::numeric_limits<T>::max())) {
        return Fail(path, "out of range");
      }
      out = static_cast<T>(*n);
      return true;
    } else if constexpr (std::is_enum_v<T>) {
      std::underlying_type_t<T> n{};
      if (!Decode(json, n, path)) return false;
      out = static_cast<T>(n);
      return true;
    } else if constexpr (std::is_same_v<T, Long2>) {
      return DecodeAmount(json, out, path);
    } else if constexpr (std::is_same_v<T, engine::DateTime>) {
      if (!json.is_string()) return Fail(path, "not a date text");
      std::optional<engine::DateTime> date = engine::datetime::parseIso(json.get<std::string>());
      if (!date) return Fail(path, "not an ISO date");
      out = *date;
      return true;
    } else if constexpr (IsShared<T>::value) {
      using Item = typename T::element_type;
      auto item = std::make_shared<Item>();
      if (!Decode(json, *item, path)) return false;
      out = std::move(item);
      return true;
    } else if constexpr (IsVector<T>::value) {
      if (!json.is_array()) return Fail(path, "not a list");
      T items;
      for (size_t i = 0; i < json.size(); ++i) {
        typename T::value_type item{};
        if (Decode(json[i], item, path + "[" + std::to_string(i) + "]")) items.push_back(std::move(item));
      }
      out = std::move(items);
      return true;
    } else if constexpr (IsDictionary<T>::value) {
      return DecodeMap(json, out, path);
    } else {
      static_assert(IsRecord<T>::value);
      if (!json.is_object()) return Fail(path, "not an object");
      VisitFields(out, [&](const char* name, auto& field) {
        auto it = json.find(name);
        if (it != json.end()) Decode(*it, field, path.empty() ? name : path + "." + name);
      });
      return true;
    }
  }

 private:
  bool Fail(const std::string& path, const char* what) {
    problems_.push_back(path + ": " + what);
    return false;
  }

  static std::optional<int64_t> Integer(const Json& json) {
    if (json.is_number_integer()) {
      if (json.is_number_unsigned() && json.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())) {
        return std::nullopt;
      }
      return json.get<int64_t>();
    }
    if (json.is_number_float()) {  // 3.0 is a whole number; 3.5 is not
      double d = json.get<double>();
      if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e18) return static_cast<int64_t>(d);
    }
    return std::nullopt;
  }

  bool DecodeAmount(const Json& json, Long2& out, const std::string& path) {
    if (!json.is_object() || !json.contains("x") || !json.contains("y")) return Fail(path, "not an amount");
    float x = 0;
    int64_t y = 0;
    if (!Decode(json["x"], x, path + ".x") || !Decode(json["y"], y, path + ".y")) return false;
    if (y < -400 || y > int64_t(1) << 53) return Fail(path, "exponent out of range");
    out = Long2(x, y);
    if (!std::isfinite(out.x)) return Fail(path, "out of range");
    return true;
  }

  template <class K, class V>
  bool DecodeMap(const Json& json, engine::Dictionary<K, V>& out, const std::string& path) {
    if (!json.is_object()) return Fail(path, "not a map");
    engine::Dictionary<K, V> items;
    for (const auto& [text, value] : json.items()) {
      int key = 0;
      auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), key);
      std::string itemPath = path + "." + text;
      if (error != std::errc() || end != text.data() + text.size()) {
        Fail(itemPath, "key is not a number");
        continue;
      }
      V item{};
      if (Decode(value, item, itemPath)) items.set(static_cast<K>(key), std::move(item));
    }
    out = std::move(items);
    return true;
  }

  std::vector<std::string>& problems_;
};

}  // namespace

Json Write(const Player& player) {
  return Encode(player);
}

std::shared_ptr<Player> Read(const Json& json, std::vector<std::string>& problems) {
  auto player = std::make_shared<Player>();
  Reader reader(problems);
  if (!reader.Decode(json, *player, "")) return std::make_shared<Player>();
  return player;
}

}  // namespace PlayerJson
