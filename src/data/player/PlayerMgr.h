#pragma once
// The player manager: owns the one Player record, loads or creates it at start-up, keeps it sound and
// writes it to "player.esl". Every screen reads progress through Player() and changes it through the
// operations below. None of them saves; the record reaches the file only through RecordPlayer().
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/EnumEventType.h"
#include "core/Long2.h"
#include "core/MonoSingleton.h"
#include "data/player/AdjustContentType.h"
#include "data/player/Player.h"
#include "data/player/PlayerTables.h"
#include "engine/core/Collections.h"
#include "engine/save/SaveFile.h"
#include "engine/time/DateTime.h"

class BaseEventArgs;

// What the manager needs from services that other parts of the game own, connected at start-up. Empty
// hooks are skipped, so the manager runs before those parts exist (and in tests).
struct PlayerMgrServices {
  std::function<engine::DateTime()> now;              // the game's "now"; empty: the engine clock's UTC time
  std::function<int()> deviceLanguage;                // the language index of the device, for a new player
  std::function<void(int language)> languageChanged;  // a returning player's saved language applied
  // Platform and screens.
  std::function<void()> closeOpenAd;
  std::function<void(bool ready)> notifyVideoReady;
  std::function<bool()> playAddBuildPieceAnim;  // starts the fly-in when the main page is current
  // Reports to the platform: an attribution milestone reached, and an analytics event with its properties.
  std::function<void(AdjustContentType kind, int param1, bool isSetOrderId)> reportAttribution;
  std::function<void(const std::string& name, const engine::Dictionary<std::string, std::string>& properties)>
      analyticsEvent;

  // Steps of the load, the day change and the level-up that a test may stand in for; empty, the manager
  // runs its own.
  std::function<void()> initTaskConfigId;
  std::function<void()> refreshRankingList;
  std::function<void(bool fromScratch)> refreshDailyDataList;
  std::function<void(bool fromScratch)> refreshAchievementDataList;
  std::function<void()> countLoginTasks;  // Login +1 and LoginDay +1
  std::function<void()> refreshActivityData;
  std::function<void()> addActivityData;  // called when the activity list and table differ in length
  std::function<void()> setRankingListName;
  std::function<void()> loginActivity;
  std::function<void()> checkPassLevelAdjust;

  // The hooks by name, each with whether it is connected; the stand-ins are not hooks.
  std::vector<std::pair<const char*, bool>> Hooks() const;
};

class PlayerMgr : public Foundation::MonoSingleton<PlayerMgr> {
 public:
  static constexpr char kFileName[] = "player.esl";
  static constexpr char kKey[] = "Player";

  // Set before ReadFile.
  void Configure(std::shared_ptr<const PlayerTables> tables, PlayerMgrServices services = {});
  const PlayerTables& Tables() const { return *_tables; }
  PlayerMgrServices& Services() { return _services; }
  const PlayerMgrServices& Services() const { return _services; }

  // ---- record and save file
  const std::shared_ptr<Player>& GetPlayer() const { return _player; }
  Player& player() { return *_player; }
  bool IsNewPlayer() const { return _isNewPlayer; }
  void Init() { ReadFile(); }
  // A new player takes the device's language (its settings index); the language itself is not changed.
  void SetLocalLanguage();
  // The settings index (0-9) is stored and the language follows it; no save.
  void OnPlayerLanguageChanged(int languageType);
  // Load or create, fix up, run the day change and save (the start-up save keeps leaveTime). Throws
  // PlayerSaveError, with no record made, when the save or its backup cannot be checked or read, or an
  // unreadable one cannot be moved aside.
  void ReadFile();
  // Save now: leaveTime = now, isFirstGame = false. Nothing before ReadFile.
  bool RecordPlayer();
  // Why the last write of the record failed; empty when it succeeded or none was tried.
  const std::string& LastSaveError() const { return _lastSaveError; }
  // What the last ReadFile did that the player must be told whatever the log says: a save moved aside
  // (with its new name), the backup used. One line each, without a line break.
  const std::vector<std::string>& ReadNotices() const { return _readNotices; }
  // The save-file settings: AES under the password setting.
  static engine::SaveSettings SaveSettings();
  engine::DateTime Now() const;

  int CurCountryId = 1;
  bool IsWarLargeMoney = false;
  bool IsOpenAutoBall = true;
  bool IsOpenBallAnim = true;
  bool IsOpenMusicBg = true;
  std::vector<int> CurActivityUISkins;

  // ---- wallet
  // The running income-up prop's share added to every coin gain, 0 when none; the prop sets it as it
  // starts and ends.
  void SetMoneyAdd(float share) { _moneyAdd = share; }
  float MoneyAdd() const { return _moneyAdd; }
  void AddCoin(CoinType coinType, Foundation::Long2 amount);
  void AddMoney(Foundation::Long2 income);
  void AddMoney(const std::string& incomeStr);
  void AddDiamond(Foundation::Long2 amount);
  void AddSuiPian(Foundation::Long2 amount);
  void AddSuiPian_Skin(Foundation::Long2 amount);
  void CutCoin(CoinType coinType, Foundation::Long2 price);
  void CutMoney(Foundation::Long2 price);
  void CutDiamond(Foundation::Long2 price);
  void CutSuiPian(Foundation::Long2 price);
  void CutSuiPian_Skin(Foundation::Long2 price);
  bool IsEnoughCoin(CoinType coinType, Foundation::Long2 cost) const;

  // ---- cannons and level progression
  void LoadPlayerBall();
  // The power table's levels follow the record's power lines.
  void LoadPlayerPower();
  void InitPlayerAllBall();
  std::shared_ptr<Ball> GetPlayerCurrentBall(BallType type) const;
  int GetPlayerBallIndex(BallType type) const;
  std::shared_ptr<Ball> PlayerBallUpgrade(BallType type, int lv);
  std::shared_ptr<Ball> GetNextUnlockBall() const;
  bool GetBallIsUnLock(BallType type) const;
  int GetAllBallLevel() const;
  int GetReincarnationCount() const;
  bool IsHaveUnlockOrUpBattery() const;
  bool IsHaveUnlockBattery() const;
  void AddPveLv(int addLv);
  void PurgeData();
  const engine::Dictionary<BallType, std::shared_ptr<Ball>>& PlayerCurrentBallDict() const {
    return _playerCurrentBallDict;
  }

  // ---- air vehicles and build pieces
  int BuildPieceCount() const { return _player->buildPieceCount; }
  void AddBuildPiece(int count);
  void CutBuildPiece(int count);
  const engine::Dictionary<int, std::shared_ptr<PlayerAirVehicle>>& UnlockAirVehicleDic() const {
    return _player->unlockAirVehicleDic;
  }
  void InitBuildAirData();
  void UnlockAirVehicle(int airVehicleId);
  int GetCurBuildAirId() const;
  bool IsAirVehicleUnlock(int id) const;
  bool IsAirVehicleComplete(int id) const;
  int GetAirVehicleFilledPieceCount(int id) const;
  void AddAirVehicleFilledPiece(int airVehicleId, int count);
  void CompleteAirVehicle(int airVehicleId);
  bool IsHaveBuild() const;

  // ---- skills, props and powers
  void InitSkillList();
  void UnlockSkill(SkillType type);
  void InitSkillListNewBorn();
  void InitSkillListIAP();
  void UnlockIAPSkill(SkillType type);
  bool IsUnlockIAPSkill(SkillType type) const;
  SharedList<SkillUse>& SkillsIAP() { return _player->skillsIAP; }
  void SetSkillsIAP(SharedList<SkillUse> skills) { _player->skillsIAP = std::move(skills); }
  void InitPropList();
  void AddProp(PropType propType, int count);
  int BoomCount() const { return _player->boomCount; }
  void SetBoomCount(int count) { _player->boomCount = count; }
  void AddPropCount(PropType propType, int count);
  void UseProp(PropType propType);
  void InitPowerList();

  // ---- skins
  int CurUISkinId() const { return _player->curUISkinId; }
  void SetCurUISkinId(int id);
  engine::Dictionary<BallType, int>& CurBallSkinId() { return _player->curBallSkinId; }
  void SetCurBallSkinId(engine::Dictionary<BallType, int> ids);
  int CurAutoBallSkinId() const { return _player->curAutoBallSkinId; }
  void SetCurAutoBallSkinId(int id);
  bool IsHaveUISkinById(int id) const;
  bool IsHaveAutoBallSkinById(int id) const;
  bool IsHaveBallSkinById(BallType ballType, int id) const;
  void InitSkinData();
  void InitUISkin();

  // ---- purchase flags and product restore
  bool GetIAPNoAd() const { return _player->noAds; }
  bool GetIAPNoAllAd() const { return _player->noAllAds; }
  void SetIAPNoAd();
  void SetIAPNoAllAd();
  void SetIAPGun();
  void SetIAPGunMax();
  bool ContainsProduct(const std::string& productId) const;
  void PurchaseProduct(const std::string& productId);
  void AddNeedRestoreProduct(const std::string& productId);
  void RestoreNonConsumableProduct();
  void RestoreNonConsumableProduct(const std::string& productId);
  // What a store order of the product pays when no shop item grants it: the goods row bought with it
  // (gold and diamonds by amount, packs by their pairs), then the product counts as bought. Throws
  // std::runtime_error when no goods row names the product, so that the order is not confirmed.
  void GrantPurchasedProduct(const std::string& productId);
  // Orders granted already, by the store's transaction id, oldest first; the list keeps the last
  // kGrantedOrders. A store delivers an order again only while it is unconfirmed, and the game confirms
  // each one at its first delivery unless the save or the confirmation fails; an unconfirmed order comes
  // back at the next connection at the latest, or is refunded after three days. 1,000 ids outlast any
  // run of orders before that, for about 40 KB of the save.
  static constexpr size_t kGrantedOrders = 1000;
  bool IsOrderGranted(const std::string& transactionId) const;
  void RememberGrantedOrder(const std::string& transactionId);
  void ForgetGrantedOrder(const std::string& transactionId);

  // ---- tasks
  void OnTaskDataChanged(QuestType questType, int changedNum);
  void RefreshTaskListData(QuestType questType, int dailyNum, int achNum);
  void RefreshDailyDataList(bool isNewPlayer);
  void RefreshAchievementDataList(bool isNewPlayer);
  void InitTaskConfigId();
  void FreshDailyTaskData() { ResetDailyCounters(); }
  void OnTaskGainReward_Daily();
  void OnTaskGainReward_Ach(const AchievementTaskData& data);
  // Pay a finished task's reward once: false, and nothing paid, when it is not finished or already taken.
  bool GainDailyTaskReward(DailyTaskData& task, bool again);
  bool GainAchTaskReward(AchievementTaskData& task);
  bool IsHaveDailyTaskReward() const;
  bool IsHaveAchTaskReward() const;
  bool IsHaveTaskReward() const;

  // ---- generated leaderboard
  void SetRankingListName();
  void RefreshRankingList();
  void OnPlayerMaxLvChanged(int maxLv);
  std::shared_ptr<RankingRoleData> GetRankingRoleDataFirst() const;
  void InitNewRankingDatas();
  const SharedList<RankingRoleData>& rankingRoleDatas() const { return _rankingRoleDatas; }
  void OnPlayerNameChanged(const std::string& changeName);
  void OnPlayerCountryChanged(int country);
  void AddPlayerToRankingList();
  void OnGameOverRefreshRankingList();
  // 1-based position of the player's row, 0 when absent.
  int PlayerRankingPosition() const;

  // ---- activities
  void RefreshActivityData();
  void AddActivityData();
  std::shared_ptr<ActivityPlayer> GetActivityPlayerById(int configId) const;
  void OnActivityProgressStart(int activityId);
  void OnActivityProgressUpgrade(int activityId);
  void OnActivityProgressBack(int activityId, float remainTime);
  std::shared_ptr<ActivityRewardConfig> OnActivityProgressEnd(int activityId);
  bool IsHaveActivity() const;
  void LoginAcitvity();
  bool IsTermActivity(int activityId) const { return _tables->isTermActivity(activityId, Now()); }

  // ---- offline income and online time
  int GetOfflineTime() const;
  bool ShouldShowOffline() const;
  Foundation::Long2 GetOfflineIncome() const;
  Foundation::Long2 GetOfflineDiamond() const;
  // Whole seconds from loginTime to now, never below 0. With restart, loginTime moves to now.
  int TakeOnlineSeconds(bool restart);
  // OnlineTime and AllOnlineTime + the online seconds (task window, pause: restart; quit: not).
  void CountOnlineTime(bool restart);

  // ---- retention analytics
  int DaysToNow(engine::DateTime time) const;
  void CheckLoginDay();
  void CheckSecondLoginAdjust();
  void CheckThirdLoginAdjust();
  void CheckSevenLoginAdjust();
  void CheckPassLevelAdjust();
  void UpdateAdjustWatchAd();
  void CheckWatchAdAdjust();
  void CheckGameTimeAdjust();

 private:
  void OpenRecord(engine::SaveFile& store);
  static void StopIfInaccessible(const engine::SaveFile& store);
  // Null, with `why` set, when the store holds no usable player record.
  std::shared_ptr<Player> LoadRecord(const engine::SaveFile& store, std::string& why);
  void MoveAsideUnreadable(engine::SaveFile& store, const std::string& why);
  std::shared_ptr<Player> NewPlayer() const;
  void Validate(Player& player) const;
  bool IsNewDay() const;
  void FreshLastDayTime();
  void ResetDailyCounters();
  void CountLoginTasks();  // Login +1 and LoginDay +1
  void FirstStartLists();
  void ReturningStartLists();
  void UpdatePlayerListData();
  bool WriteRecord();
  bool ConditionMet(const Ball& row, bool bornNumCounts) const;
  void GrantGoods(const std::string& content);
  static void Raise(EnumEventType type);
  static void Raise(BaseEventArgs& args);
  std::shared_ptr<QuestConfig> DailyRow(const DailyTaskData& task) const;
  std::shared_ptr<QuestConfig> AchRow(const AchievementTaskData& task) const;
  void SortDailyTasks();
  void SortAchTasks();
  bool IsActivityTaskOpen(const QuestConfig& row) const;
  void GrantTaskReward(const QuestConfig& row);
  void SortRanking();
  int PlayerRankingIndex() const;
  std::shared_ptr<AirVehicleConfig> OfflinePayingVehicle() const;
  void ReportAdjust(int type, int param1, bool isSetOrderId);
  void SendQuestEvent(const char* book, int rowId);

  std::shared_ptr<const PlayerTables> _tables = std::make_shared<PlayerTables>();
  float _moneyAdd = 0.f;
  PlayerMgrServices _services;
  engine::Dictionary<BallType, std::shared_ptr<Ball>> _playerCurrentBallDict;
  std::unique_ptr<engine::SaveFile> _esfile;
  std::shared_ptr<Player> _player;
  bool _isNewPlayer = false;
  std::string _lastSaveError;
  std::vector<std::string> _readNotices;
  SharedList<RankingRoleData> _rankingRoleDatas;
};
