/*
 * Defines the enumerations and, beside each, an EnumTable specialisation that pairs its values
 * with their names. The names come from these tables and not from the enum itself, so a new
 * enumerator also needs an entry, and the compiler does not report one that was forgotten. The
 * numbers are written out so that inserting a line cannot shift the ones after it.
 */
#pragma once
// The enumerations shared across the game. Their numbers are stored in the tables and the save file,
// so they never change. Each has an EnumTable with its names (feeds ToString and name lookups).
#include "core/EnumTable.h"

// The state of the battle flow.
enum class GameState : int {
  // A value-initialised enum holds 0, so an untouched GameState set up that way reads as none.
  none = 0,
  waitStart = 1,
  start = 2,
  next = 3,
  exit = 4,
  over = 5,
  win = 6,
  lose = 7,
};
// A specialisation has to be declared before the first use that would instantiate the general
// template for the same type; placing it right after its enum keeps that order for each table
// here.
template <>
struct EnumTable<GameState> {
  // A static constexpr member is implicitly inline since C++17, so many sources can include this
  // header and still share one definition. The array bound is left out and follows the number of
  // entries.
  static constexpr EnumEntry<GameState> entries[] = {
      {GameState::none, "none"}, {GameState::waitStart, "waitStart"}, {GameState::start, "start"},
      {GameState::next, "next"}, {GameState::exit, "exit"},           {GameState::over, "over"},
      {GameState::win, "win"},   {GameState::lose, "lose"},
  };
};

// The mode of play.
enum class GameModel : int {
  none = 0,
  pve = 1,
  activity = 2,
  rank = 3,
};
template <>
struct EnumTable<GameModel> {
  static constexpr EnumEntry<GameModel> entries[] = {
      {GameModel::none, "none"},
      {GameModel::pve, "pve"},
      {GameModel::activity, "activity"},
      {GameModel::rank, "rank"},
  };
};

// The kind of a level.
enum class MapType : int {
  // Zero is kept apart from an ordinary level, which is 1, so an unset kind is not taken for
  // general.
  none = 0,
  general = 1,
  boss = 2,
};
template <>
struct EnumTable<MapType> {
  static constexpr EnumEntry<MapType> entries[] = {
      {MapType::none, "none"},
      {MapType::general, "general"},
      {MapType::boss, "boss"},
  };
};

// The cannon kinds, one shot kind each.
enum class BallType : int {
  // With none at 0 the cannon kinds run from 1 to 9; code that indexes an array by kind must
  // subtract 1 or keep a slot for none.
  none = 0,
  general = 1,
  shot = 2,
  laser = 3,
  ice = 4,
  energy = 5,
  flame = 6,
  rocket = 7,
  light = 8,
  turn = 9,
};
template <>
struct EnumTable<BallType> {
  // Here an entry's position equals its number: laser is entry 3 and has the value 3. UpBallType
  // and QuestType break this, so general code has to compare values and not index by them.
  static constexpr EnumEntry<BallType> entries[] = {
      {BallType::none, "none"},   {BallType::general, "general"}, {BallType::shot, "shot"},
      {BallType::laser, "laser"}, {BallType::ice, "ice"},         {BallType::energy, "energy"},
      {BallType::flame, "flame"}, {BallType::rocket, "rocket"},   {BallType::light, "light"},
      {BallType::turn, "turn"},
  };
};

// The currency of a price or a reward.
enum class CoinType : int {
  // Zero is a real currency, so a price left at zero counts as money. RewardType starts one
  // higher, and a plain cast would turn CoinType::diamond, 1, into RewardType::money.
  money = 0,
  diamond = 1,
  suiPian = 2,
  // The same currency is 4 in BuyWay and 7 in RewardType, so moving between these enums takes an
  // explicit mapping.
  suiPian_skin = 3,
  iap = 4,
};
template <>
struct EnumTable<CoinType> {
  static constexpr EnumEntry<CoinType> entries[] = {
      {CoinType::money, "money"},     {CoinType::diamond, "diamond"},
      {CoinType::suiPian, "suiPian"}, {CoinType::suiPian_skin, "suiPian_skin"},
      {CoinType::iap, "iap"},
  };
};

// The extra condition for buying a cannon level.
enum class UpBallCondition : int {
  // The capital in None differs from the none of BallType, and the table keeps the difference; a
  // comparison by exact case must use the spelling of the right enum.
  None = 0,
  BallLv = 1,
  BallUnlock = 2,
  BornNum = 3,
};
template <>
struct EnumTable<UpBallCondition> {
  static constexpr EnumEntry<UpBallCondition> entries[] = {
      {UpBallCondition::None, "None"},
      {UpBallCondition::BallLv, "BallLv"},
      {UpBallCondition::BallUnlock, "BallUnlock"},
      {UpBallCondition::BornNum, "BornNum"},
  };
};

// The cannon attribute an upgrade text names (there is no 0).
enum class UpBallType : int {
  // A value-initialised UpBallType matches no enumerator and has no name in the table, so it must
  // be set before it is used.
  cd = 1,
  radius = 2,
  duration = 3,
  ballCount = 4,
};
template <>
struct EnumTable<UpBallType> {
  // Positions run one behind the values: cd is 1 but sits at entry 0, and entries[1] is radius.
  static constexpr EnumEntry<UpBallType> entries[] = {
      {UpBallType::cd, "cd"},
      {UpBallType::radius, "radius"},
      {UpBallType::duration, "duration"},
      {UpBallType::ballCount, "ballCount"},
  };
};

// The usable props.
enum class PropType : int {
  // Four props also appear in RewardType, two numbers higher: batteryUpSpeed is 1 here and 3
  // there, boom 4 and 6. The offset stops there, since autoBomb, 5 + 2 = 7, would land on
  // suiPian_skin.
  none = 0,
  batteryUpSpeed = 1,
  skillUpTime = 2,
  incomeUp = 3,
  boom = 4,
  autoBomb = 5,
};
template <>
struct EnumTable<PropType> {
  static constexpr EnumEntry<PropType> entries[] = {
      {PropType::none, "none"},
      {PropType::batteryUpSpeed, "batteryUpSpeed"},
      {PropType::skillUpTime, "skillUpTime"},
      {PropType::incomeUp, "incomeUp"},
      {PropType::boom, "boom"},
      {PropType::autoBomb, "autoBomb"},
  };
};

// How a prop is obtained.
enum class BuyPropType : int {
  none = 0,
  // Diamonds are 1 here but 3 in BuyWay, so the two payment enums cannot share a stored number.
  diamond = 1,
  vedio = 2,
  downVedio = 3,
};
template <>
struct EnumTable<BuyPropType> {
  static constexpr EnumEntry<BuyPropType> entries[] = {
      {BuyPropType::none, "none"},
      {BuyPropType::diamond, "diamond"},
      {BuyPropType::vedio, "vedio"},
      {BuyPropType::downVedio, "downVedio"},
  };
};

// The state of an owned prop.
enum class PropUseState : int {
  // SkillUseState has the same 0 and 1 but adds Lock as 2, which has no counterpart here.
  None = 0,
  Using = 1,
};
template <>
struct EnumTable<PropUseState> {
  static constexpr EnumEntry<PropUseState> entries[] = {
      {PropUseState::None, "None"},
      {PropUseState::Using, "Using"},
  };
};

// The power upgrade lines.
enum class PowerType : int {
  // Zero stands for no line, so a loop over the upgrade lines runs from 1 to 4.
  none = 0,
  power = 1,
  interval = 2,
  gravity = 3,
  accuracy = 4,
};
template <>
struct EnumTable<PowerType> {
  static constexpr EnumEntry<PowerType> entries[] = {
      {PowerType::none, "none"},       {PowerType::power, "power"},       {PowerType::interval, "interval"},
      {PowerType::gravity, "gravity"}, {PowerType::accuracy, "accuracy"},
  };
};

// The special-shot skills.
enum class SkillType : int {
  // The values run without a gap from 0 to 22. Casting a larger int is accepted, because the
  // underlying type is fixed as int, but the result has no entry in the table.
  none = 0,
  split = 1,
  cluster = 2,
  through = 3,
  timing = 4,
  volley = 5,
  random = 6,
  laserStar = 7,
  bigLaser = 8,
  earthpenetrating = 9,
  meteorites = 10,
  ufo = 11,
  volcano = 12,
  littleStar = 13,
  floatGun = 14,
  moreLaser = 15,
  hole = 16,
  nbomb = 17,
  elect = 18,
  // The big names have no numeric link to the plain ones: split is 1 and bigSplit 19, ufo is 11
  // and bigUfo 20.
  bigSplit = 19,
  bigUfo = 20,
  lava = 21,
  // The next free number is 23. Giving a new skill a number already in use would change what
  // stored values mean.
  oneHit = 22,
};
template <>
struct EnumTable<SkillType> {
  static constexpr EnumEntry<SkillType> entries[] = {
      {SkillType::none, "none"},
      {SkillType::split, "split"},
      {SkillType::cluster, "cluster"},
      {SkillType::through, "through"},
      {SkillType::timing, "timing"},
      {SkillType::volley, "volley"},
      {SkillType::random, "random"},
      {SkillType::laserStar, "laserStar"},
      {SkillType::bigLaser, "bigLaser"},
      {SkillType::earthpenetrating, "earthpenetrating"},
      {SkillType::meteorites, "meteorites"},
      {SkillType::ufo, "ufo"},
      {SkillType::volcano, "volcano"},
      {SkillType::littleStar, "littleStar"},
      {SkillType::floatGun, "floatGun"},
      {SkillType::moreLaser, "moreLaser"},
      {SkillType::hole, "hole"},
      {SkillType::nbomb, "nbomb"},
      {SkillType::elect, "elect"},
      {SkillType::bigSplit, "bigSplit"},
      {SkillType::bigUfo, "bigUfo"},
      {SkillType::lava, "lava"},
      {SkillType::oneHit, "oneHit"},
  };
};

// The state of an owned skill.
enum class SkillUseState : int {
  // A zeroed state reads as None and not as Lock, so a locked skill has to be written as 2
  // explicitly.
  None = 0,
  Using = 1,
  Lock = 2,
};
template <>
struct EnumTable<SkillUseState> {
  static constexpr EnumEntry<SkillUseState> entries[] = {
      {SkillUseState::None, "None"},
      {SkillUseState::Using, "Using"},
      {SkillUseState::Lock, "Lock"},
  };
};

// The boss skills (the first value is 0, not none).
enum class BossSkillType : int {
  // A zeroed field is a valid shield and cannot be told from an unset one. BossSkillConfig starts
  // with this value too, so a type that was never read stays shield.
  shield = 0,
  recover = 1,
  nohurt = 2,
  line = 3,
  attack = 4,
  bossBomb = 5,
  defenses = 6,
  slow = 7,
};
template <>
struct EnumTable<BossSkillType> {
  static constexpr EnumEntry<BossSkillType> entries[] = {
      {BossSkillType::shield, "shield"},     {BossSkillType::recover, "recover"},
      {BossSkillType::nohurt, "nohurt"},     {BossSkillType::line, "line"},
      {BossSkillType::attack, "attack"},     {BossSkillType::bossBomb, "bossBomb"},
      {BossSkillType::defenses, "defenses"}, {BossSkillType::slow, "slow"},
  };
};

// The counters that tasks track (there is no 7).
enum class QuestType : int {
  None = 0,
  Login = 1,
  FinishGame = 2,
  UseSkill = 3,
  OnlineTime = 4,
  ClickAutoBoom = 5,
  PassBoss = 6,
  // Closing the jump from 6 to 8 would renumber the later counters and change the meaning of
  // stored values.
  PassLV = 8,
  UpgradeBattery = 9,
  UpgradeSkill = 10,
  LoginDay = 11,
  WinBoss = 12,
  AllOnlineTime = 13,
  RankRise = 14,
  // From 14 the numbers leap to 1001 and then to 5001, so an array indexed by the value would be
  // almost empty; a map keyed by the type fits better.
  Join_Activity_2 = 1001,
  UseBoom_Activity_2 = 1002,
  // The activity counters sit at no fixed distance from the plain ones: LoginDay goes from 11 to
  // 5001, a step of 4990, but WinBoss from 12 to 5003, a step of 4991.
  LoginDay_Activity_2 = 5001,
  Take_Activity_2 = 5002,
  WinBoss_Activity_2 = 5003,
};
template <>
struct EnumTable<QuestType> {
  // Position and value part at PassLV, which is entry 7 with the value 8, so a lookup has to
  // search.
  static constexpr EnumEntry<QuestType> entries[] = {
      {QuestType::None, "None"},
      {QuestType::Login, "Login"},
      {QuestType::FinishGame, "FinishGame"},
      {QuestType::UseSkill, "UseSkill"},
      {QuestType::OnlineTime, "OnlineTime"},
      {QuestType::ClickAutoBoom, "ClickAutoBoom"},
      {QuestType::PassBoss, "PassBoss"},
      {QuestType::PassLV, "PassLV"},
      {QuestType::UpgradeBattery, "UpgradeBattery"},
      {QuestType::UpgradeSkill, "UpgradeSkill"},
      {QuestType::LoginDay, "LoginDay"},
      {QuestType::WinBoss, "WinBoss"},
      {QuestType::AllOnlineTime, "AllOnlineTime"},
      {QuestType::RankRise, "RankRise"},
      {QuestType::Join_Activity_2, "Join_Activity_2"},
      {QuestType::UseBoom_Activity_2, "UseBoom_Activity_2"},
      {QuestType::LoginDay_Activity_2, "LoginDay_Activity_2"},
      {QuestType::Take_Activity_2, "Take_Activity_2"},
      {QuestType::WinBoss_Activity_2, "WinBoss_Activity_2"},
  };
};

// The reward of a task.
enum class RewardType : int {
  None = 0,
  money = 1,
  diamond = 2,
  batteryUpSpeed = 3,
  skillUpTime = 4,
  incomeUp = 5,
  boom = 6,
  // In CoinType this currency is 3, which here means batteryUpSpeed; a currency number stored as a
  // reward would name another reward.
  suiPian_skin = 7,
};
template <>
struct EnumTable<RewardType> {
  static constexpr EnumEntry<RewardType> entries[] = {
      {RewardType::None, "None"},
      {RewardType::money, "money"},
      {RewardType::diamond, "diamond"},
      {RewardType::batteryUpSpeed, "batteryUpSpeed"},
      {RewardType::skillUpTime, "skillUpTime"},
      {RewardType::incomeUp, "incomeUp"},
      {RewardType::boom, "boom"},
      {RewardType::suiPian_skin, "suiPian_skin"},
  };
};

// The first-run guide steps; the value is the step number.
enum class GuideType : int {
  // The next step cannot be found by adding 1: 103 is followed by 201, and 104 names no step.
  None = 0,
  // The digits in each name repeat the value, so name, number and table entry have to agree.
  ClickMap_101 = 101,
  ClickKill_102 = 102,
  UnlockBattery_103 = 103,
  OpenPopup_201 = 201,
  OpenBatteryPanel_202 = 202,
  UpBattery_203 = 203,
  PopupUnlickBattery_204 = 204,
  UpPower_205 = 205,
  OpenAllUI_301 = 301,
  UseBoomProp_302 = 302,
};
template <>
struct EnumTable<GuideType> {
  // Entries stand in ascending order, so the one after a step is the next higher step number.
  static constexpr EnumEntry<GuideType> entries[] = {
      {GuideType::None, "None"},
      {GuideType::ClickMap_101, "ClickMap_101"},
      {GuideType::ClickKill_102, "ClickKill_102"},
      {GuideType::UnlockBattery_103, "UnlockBattery_103"},
      {GuideType::OpenPopup_201, "OpenPopup_201"},
      {GuideType::OpenBatteryPanel_202, "OpenBatteryPanel_202"},
      {GuideType::UpBattery_203, "UpBattery_203"},
      {GuideType::PopupUnlickBattery_204, "PopupUnlickBattery_204"},
      {GuideType::UpPower_205, "UpPower_205"},
      {GuideType::OpenAllUI_301, "OpenAllUI_301"},
      {GuideType::UseBoomProp_302, "UseBoomProp_302"},
  };
};

// The kind of an activity.
enum class ActivityType : int {
  none = 0,
  // With one real kind, testing for killBoss and testing for not none agree among the named
  // values; a second kind would separate the two tests.
  killBoss = 1,
};
template <>
struct EnumTable<ActivityType> {
  static constexpr EnumEntry<ActivityType> entries[] = {
      {ActivityType::none, "none"},
      {ActivityType::killBoss, "killBoss"},
  };
};

// The kind of a shop good.
enum class GoodsType : int {
  // Nothing here stands for none: a zeroed kind is a Package.
  Package = 0,
  Gold = 1,
  // This is diamonds as the thing sold, while BuyWay::Diamond, 3, is diamonds as the payment.
  Diamond = 2,
  RemoveAllAd = 3,
  RemoveAd = 4,
  Battery = 5,
  Skin = 6,
  Boom = 7,
  Skill = 8,
};
template <>
struct EnumTable<GoodsType> {
  static constexpr EnumEntry<GoodsType> entries[] = {
      {GoodsType::Package, "Package"},   {GoodsType::Gold, "Gold"},
      {GoodsType::Diamond, "Diamond"},   {GoodsType::RemoveAllAd, "RemoveAllAd"},
      {GoodsType::RemoveAd, "RemoveAd"}, {GoodsType::Battery, "Battery"},
      {GoodsType::Skin, "Skin"},         {GoodsType::Boom, "Boom"},
      {GoodsType::Skill, "Skill"},
  };
};

// How a shop good is paid (there is no 0).
enum class BuyWay : int {
  // Unlike in GoodsType, 0 is not taken, so a zeroed value can be told from each of the four ways.
  Purchase = 1,
  WatchAd = 2,
  Diamond = 3,
  SuiPian_Skin = 4,
};
template <>
struct EnumTable<BuyWay> {
  static constexpr EnumEntry<BuyWay> entries[] = {
      {BuyWay::Purchase, "Purchase"},
      {BuyWay::WatchAd, "WatchAd"},
      {BuyWay::Diamond, "Diamond"},
      {BuyWay::SuiPian_Skin, "SuiPian_Skin"},
  };
};

// The kind of a local notification text.
enum class NotificationType : int {
  // Zero has a name here, so an unset kind still prints as None, which a zeroed BuyWay cannot do.
  None = 0,
  Offline = 1,
  Timing = 2,
};
template <>
struct EnumTable<NotificationType> {
  static constexpr EnumEntry<NotificationType> entries[] = {
      {NotificationType::None, "None"},
      {NotificationType::Offline, "Offline"},
      {NotificationType::Timing, "Timing"},
  };
};

// The name columns of the bot-name table and a bot's country.
enum class CountryName : int {
  // A zeroed country counts as EnglishName, as there is no none. The values run without a gap, so
  // a pick across them draws from 0 to 12 inclusive.
  EnglishName = 0,
  ChineseSimplifiedName = 1,
  ChineseTraditionalName = 2,
  RussianName = 3,
  CanadaName = 4,
  BrazilName = 5,
  GermanName = 6,
  NewZealandName = 7,
  JapaneseName = 8,
  FrenchName = 9,
  AustralianName = 10,
  IrelandName = 11,
  // A further column would take 13, and code that holds the upper bound 12 or the count 13 would
  // have to follow.
  KoreanName = 12,
};
template <>
struct EnumTable<CountryName> {
  static constexpr EnumEntry<CountryName> entries[] = {
      {CountryName::EnglishName, "EnglishName"},
      {CountryName::ChineseSimplifiedName, "ChineseSimplifiedName"},
      {CountryName::ChineseTraditionalName, "ChineseTraditionalName"},
      {CountryName::RussianName, "RussianName"},
      {CountryName::CanadaName, "CanadaName"},
      {CountryName::BrazilName, "BrazilName"},
      {CountryName::GermanName, "GermanName"},
      {CountryName::NewZealandName, "NewZealandName"},
      {CountryName::JapaneseName, "JapaneseName"},
      {CountryName::FrenchName, "FrenchName"},
      {CountryName::AustralianName, "AustralianName"},
      {CountryName::IrelandName, "IrelandName"},
      {CountryName::KoreanName, "KoreanName"},
  };
};

// The tab of the skin window and the family of a skin row.
enum class UISkinToggle : int {
  // UI lies between Ball and AutoBall, so a range test meant for the two ball families would take
  // in UI as well.
  Ball = 0,
  UI = 1,
  AutoBall = 2,
};
template <>
struct EnumTable<UISkinToggle> {
  static constexpr EnumEntry<UISkinToggle> entries[] = {
      {UISkinToggle::Ball, "Ball"},
      {UISkinToggle::UI, "UI"},
      {UISkinToggle::AutoBall, "AutoBall"},
  };
};

// The player's leaderboard movement after a game.
enum class EnumRankingStatus : int {
  None = 0,
  Up = 1,
  // Down is 2 and not -1, so the value is a label and not a signed step to add to a rank.
  Down = 2,
};
template <>
struct EnumTable<EnumRankingStatus> {
  static constexpr EnumEntry<EnumRankingStatus> entries[] = {
      {EnumRankingStatus::None, "None"},
      {EnumRankingStatus::Up, "Up"},
      {EnumRankingStatus::Down, "Down"},
  };
};
