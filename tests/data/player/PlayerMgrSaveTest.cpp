// The player manager's start-up: a new player, reloads, the day change, checks of loaded values and
// every way a save can be unreadable.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>

#include <sys/stat.h>

#include <cerrno>

#include "data/PlayerMgrFixture.h"
#include "data/player/PlayerJson.h"
#include "data/player/PlayerSaveError.h"
#include "support/FaultyCalls.h"
#include "support/RunProgram.h"

namespace {

using Foundation::Long2;
using playertest::PlayerMgrTest;
using testsupport::Call;
using testsupport::Fault;
using testsupport::FaultyCalls;
using testsupport::ReadFile;
using testsupport::RunProgram;
using testsupport::WriteFile;
namespace dt = engine::datetime;

// Opens the file afresh, apart from the manager, so a test sees what is on disk and not what is in
// memory. A file without the record gives a JSON null.
engine::SaveFile::Json StoredPlayer(const std::filesystem::path& path) {
  engine::SaveFile store(path, PlayerMgr::SaveSettings());
  EXPECT_EQ(store.status(), engine::SaveStatus::Ok) << store.error();
  return store.load("Player").value_or(nullptr);
}

TEST_F(PlayerMgrTest, FirstStartMakesTheNewPlayerAndSavesIt) {
  // Listening has to begin before Start, because the unlock events are raised during start-up.
  Listen({EnumEventType::Event_MainPage_UnlockSkill, EnumEventType::Event_MainPage_UnlockSkillAnim});
  PlayerMgr& m = Start();
  const Player& p = m.player();
  EXPECT_TRUE(m.IsNewPlayer());
  EXPECT_EQ(p.playerName, "Player");
  EXPECT_EQ(p.diamond, Long2(20));
  EXPECT_EQ(p.money, Long2());
  EXPECT_EQ(p.boomCount, 1);
  EXPECT_EQ(p.pveLv, 1);
  EXPECT_EQ(p.country, 10);
  EXPECT_TRUE(p.isVolumePlay);
  EXPECT_TRUE(p.isVolumePlay_Other);
  EXPECT_FALSE(p.isVibrate);
  EXPECT_EQ(p.language, 5);  // from the device
  EXPECT_EQ(p.leaveTime, now);
  EXPECT_EQ(p.firstLoginTime, now);
  EXPECT_EQ(p.lastPingFenDate, now);
  EXPECT_EQ(p.loginTime, now);
  EXPECT_EQ(p.login_daily, 0);
  EXPECT_EQ(calls["countLoginTasks"], 1);
  EXPECT_EQ(calls["refreshRankingList"], 0);  // no day change for a new player
  EXPECT_EQ(calls["dailyScratch"], 1);

  // Map 1's skill comes unlocked, without the unlock animation; the others wait, locked.
  ASSERT_EQ(p.skills.size(), 3u);
  EXPECT_EQ(p.skills[0]->typeId, SkillType::split);
  EXPECT_EQ(p.skills[0]->state, SkillUseState::None);
  EXPECT_EQ(p.skills[0]->lv, 1);
  EXPECT_EQ(p.skills[1]->state, SkillUseState::Lock);
  EXPECT_EQ(Raised(EnumEventType::Event_MainPage_UnlockSkill), 1);
  EXPECT_EQ(Raised(EnumEventType::Event_MainPage_UnlockSkillAnim), 0);

  ASSERT_EQ(p.unlockAirVehicleDic.size(), 1u);
  EXPECT_EQ(p.unlockAirVehicleDic.at(1)->filledPieceCount, 0);
  EXPECT_FALSE(m.IsHaveBuild());
  EXPECT_EQ(p.uiSkinIds, std::vector<int>{0});
  EXPECT_EQ(p.autoBallSkinIds, std::vector<int>{0});
  EXPECT_EQ(p.ballSkinIds.keys(), (std::vector<BallType>{BallType::general, BallType::ice}));
  EXPECT_EQ(p.curBallSkinId.at(BallType::ice), 0);

  auto stored = StoredPlayer(SavePath());
  EXPECT_EQ(stored["playerName"], "Player");
  EXPECT_EQ(stored["isFirstGame"], true);  // the start-up save leaves it
}

TEST_F(PlayerMgrTest, ReloadKeepsProgressAndTheStartUpSaveKeepsLeaveTime) {
  PlayerMgr& first = Start();
  first.player().pveLv = 8;
  // Quotes, a backslash and non-ASCII letters have to survive the JSON escaping both ways.
  first.player().playerName = "A \"quoted\" \\ 名字";
  first.player().country = 150;
  first.AddMoney(Long2(1234));
  now += std::chrono::hours(1);
  // Kept because the clock moves on again before the restart, and leaveTime must still be this
  // moment.
  const engine::DateTime savedAt = now;
  ASSERT_TRUE(first.RecordPlayer());

  now += std::chrono::hours(2);
  PlayerMgr& second = Start();
  const Player& p = second.player();
  EXPECT_FALSE(second.IsNewPlayer());
  EXPECT_EQ(p.pveLv, 8);
  EXPECT_EQ(p.playerName, "A \"quoted\" \\ 名字");
  EXPECT_EQ(p.country, 150);
  EXPECT_EQ(p.money, Long2(1234));
  // RecordPlayer cleared the flag; the start-up save of a new player leaves it true.
  EXPECT_FALSE(p.isFirstGame);
  EXPECT_EQ(p.leaveTime, savedAt);
  EXPECT_EQ(p.loginTime, now);
  // The second start has already rewritten the file, so reading it from disk shows that the
  // start-up save carried the old leaveTime over instead of stamping the current time.
  EXPECT_EQ(dt::parseIso(StoredPlayer(SavePath())["leaveTime"].get<std::string>()), savedAt);
}

TEST_F(PlayerMgrTest, RecordPlayerBeforeReadFileDoesNothing) {
  // Fresh gives a manager that has loaded nothing. Its save must be refused, or an unloaded player
  // could replace a real one.
  PlayerMgr& m = Fresh();
  EXPECT_FALSE(m.RecordPlayer());
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

TEST_F(PlayerMgrTest, DayChangeRunsOnceOnAnyOtherDate) {
  struct Case {
    const char* name;
    engine::DateTime savedAt;
    engine::DateTime restartAt;
    bool newDay;
  };
  // Only the calendar date counts, not the time elapsed: two seconds across midnight are a new
  // day, while almost 24 hours within one date are not. A date that went backwards counts too, so
  // the test is for a different date and not a later one.
  const std::vector<Case> cases = {
      {"same day", dt::make(2026, 3, 2, 0, 0, 1), dt::make(2026, 3, 2, 23, 59, 59), false},
      {"next day after a save just before midnight", dt::make(2026, 3, 2, 23, 59, 59),
       dt::make(2026, 3, 3, 0, 0, 1), true},
      {"several days later", dt::make(2026, 3, 2, 12), dt::make(2026, 3, 9, 12), true},
      {"clock set back", dt::make(2026, 3, 2, 12), dt::make(2026, 3, 1, 12), true},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(SavePath());
    now = c.savedAt;
    PlayerMgr& first = Start();
    Player& p = first.player();
    p.finishGame_daily = 4;
    p.watchAdsCount_money = 2;
    p.isPingFenDay = true;
    p.isCheckOnline20 = true;
    p.loginDay_ach = 6;
    ASSERT_TRUE(first.RecordPlayer());
    // Drops the calls of the first start, so the counts below belong to the restart alone.
    calls.clear();

    now = c.restartAt;
    const Player& q = Start().player();
    EXPECT_EQ(calls["refreshRankingList"], c.newDay ? 1 : 0) << c.name;
    EXPECT_EQ(calls["countLoginTasks"], c.newDay ? 1 : 0) << c.name;
    EXPECT_EQ(calls["dailyScratch"], c.newDay ? 1 : 0) << c.name;
    EXPECT_EQ(q.finishGame_daily, c.newDay ? 0 : 4) << c.name;
    EXPECT_EQ(q.watchAdsCount_money, c.newDay ? 0 : 2) << c.name;
    EXPECT_EQ(q.isPingFenDay, !c.newDay) << c.name;
    EXPECT_EQ(q.isCheckOnline20, !c.newDay) << c.name;
    EXPECT_EQ(q.loginDay_ach, 6) << c.name;  // achievements stay
    // The stored date moves only when a day change runs; on the same day it stays at the date of
    // the first start.
    EXPECT_EQ(q.lastDayChangeDate, dt::date(c.newDay ? c.restartAt : c.savedAt)) << c.name;
  }
}

TEST_F(PlayerMgrTest, SaveAfterMidnightDoesNotSwallowThatDaysReset) {
  now = dt::make(2026, 3, 2, 23, 0);
  PlayerMgr& first = Start();
  first.player().finishGame_daily = 3;
  now = dt::make(2026, 3, 3, 0, 30);  // played past midnight, saved on pause
  ASSERT_TRUE(first.RecordPlayer());
  calls.clear();
  // The save at 00:30 carries a leaveTime of 3 March, the same date as this start, while the last
  // day change was on 2 March. Judging by leaveTime would skip the reset, so the date of the day
  // change is stored separately.
  now = dt::make(2026, 3, 3, 1, 0);
  EXPECT_EQ(Start().player().finishGame_daily, 0);
  EXPECT_EQ(calls["refreshRankingList"], 1);
}

TEST_F(PlayerMgrTest, CrashAfterADayChangeDoesNotRepeatIt) {
  now = dt::make(2026, 3, 2, 12);
  ASSERT_TRUE(Start().RecordPlayer());
  now = dt::make(2026, 3, 3, 9);
  Start();  // the day change runs and the start-up save records it; then the process dies
  calls.clear();
  now = dt::make(2026, 3, 3, 9, 5);
  Start();
  // The 09:00 start must have written 3 March as its day change date. Had it stayed in memory
  // only, this start would compare with 2 March and run everything twice.
  EXPECT_EQ(calls["refreshRankingList"], 0);
  EXPECT_EQ(calls["countLoginTasks"], 0);
}

TEST_F(PlayerMgrTest, OldSaveWithoutTheDayChangeDateUsesTheLastSavesDate) {
  engine::SaveFile store(SavePath(), PlayerMgr::SaveSettings());
  // With no day change date in the record, the date of leaveTime stands in. It is the same 2 March
  // as the fixture's clock, so no day change is due.
  store.save("Player", {{"pveLv", 4}, {"leaveTime", "2026-03-02T08:00:00.000Z"}});
  ASSERT_TRUE(store.sync());
  const Player& p = Start().player();
  EXPECT_EQ(calls["refreshRankingList"], 0);
  EXPECT_EQ(p.pveLv, 4);
  // Fields absent from the record keep the defaults of a new Player, which are not zero for these
  // two.
  EXPECT_EQ(p.activityRank, 10000);
  EXPECT_EQ(p.pingFenNum, -1);
}

TEST_F(PlayerMgrTest, LoadedValuesAreBroughtIntoRange) {
  struct Case {
    const char* name;
    engine::SaveFile::Json fields;
    std::function<void(const Player&)> check;
  };
  // Each record holds just the field under test. Numbers with a natural bound go to it, such as
  // bombs from -3 to 0, while a country of 500 or a language of 12 falls back to a fixed default.
  // A cannon kind the tables don't know is kept as it is.
  const std::vector<Case> cases = {
      {"level below 1", {{"pveLv", -5}}, [](const Player& p) { EXPECT_EQ(p.pveLv, 1); }},
      {"negative coins",
       {{"money", {{"x", -5.0}, {"y", 0}}}},
       [](const Player& p) { EXPECT_EQ(p.money, Long2()); }},
      {"cannon above its top level",
       {{"ballDecks", {{"1", 99}, {"2", 0}}}},
       [](const Player& p) {
         // Level 99 comes down to the top level 3 and level 0 goes up to 1, so both ends are
         // clamped within one map.
         EXPECT_EQ(p.ballDecks.at(BallType::general), 3);
         EXPECT_EQ(p.ballDecks.at(BallType::shot), 1);
       }},
      {"unknown cannon kind kept",
       {{"ballDecks", {{"42", 3}}}},
       [](const Player& p) { EXPECT_EQ(p.ballDecks.at(BallType(42)), 3); }},
      {"language out of range", {{"language", 12}}, [](const Player& p) { EXPECT_EQ(p.language, 3); }},
      {"country flag", {{"country", 150}}, [](const Player& p) { EXPECT_EQ(p.country, 150); }},
      {"country out of range", {{"country", 500}}, [](const Player& p) { EXPECT_EQ(p.country, 10); }},
      {"negative bombs", {{"boomCount", -3}}, [](const Player& p) { EXPECT_EQ(p.boomCount, 0); }},
      {"unknown UI skin",
       {{"curUISkinId", 77}, {"uiSkinIds", {0, 77}}},
       [](const Player& p) { EXPECT_EQ(p.curUISkinId, 0); }},
      {"unknown shot skin",
       {{"curBallSkinId", {{"1", 9}, {"4", 1}}}},
       [](const Player& p) {
         // Only the entry with the unknown skin is reset; the valid ice entry in the same map
         // stays.
         EXPECT_EQ(p.curBallSkinId.at(BallType::general), 0);
         EXPECT_EQ(p.curBallSkinId.at(BallType::ice), 1);
       }},
      {"power above its top",
       {{"powers", {{{"typeId", 1}, {"lv", 9}}}}},
       [](const Player& p) { EXPECT_EQ(p.powers[0]->lv, 3); }},
  };
  for (const Case& c : cases) {
    // Warnings of the previous case would otherwise satisfy the check below.
    engine::Log::clearRecorded();
    engine::SaveFile::Json fields = c.fields;
    // Today's date keeps a day change out of the picture.
    fields["leaveTime"] = dt::toIso(now);
    engine::SaveFile store(SavePath(), PlayerMgr::SaveSettings());
    store.save("Player", fields);
    ASSERT_TRUE(store.sync(true));
    PlayerMgr& m = Start();
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(m.IsNewPlayer());
    c.check(m.player());
    bool warned = false;
    for (const auto& entry : engine::Log::recorded())
      warned |= entry.text.find("PlayerMgr:") != std::string::npos;
    // These two cases hold acceptable values that load unchanged, so no warning is demanded of
    // them. Every other case changes a value and has to say so in the log.
    if (std::string(c.name) != "country flag" && std::string(c.name) != "unknown cannon kind kept") {
      EXPECT_TRUE(warned);
    }
  }
}

TEST_F(PlayerMgrTest, EntriesNamingUnknownRowsSurviveASave) {
  engine::SaveFile store(SavePath(), PlayerMgr::SaveSettings());
  store.save("Player", {{"ballDecks", {{"42", 3}, {"1", 2}}}, {"leaveTime", dt::toIso(now)}});
  ASSERT_TRUE(store.sync());
  PlayerMgr& m = Start();
  // The usable list is built from known kinds only, so 42 is left out of allBallDecks. It must
  // stay in ballDecks all the same, or saving would erase progress that belongs to a row the
  // tables lack.
  m.LoadPlayerBall();
  m.InitPlayerAllBall();
  EXPECT_EQ(m.player().allBallDecks,
            (std::vector<BallType>{BallType::general, BallType::shot, BallType::laser}));
  ASSERT_TRUE(m.RecordPlayer());
  EXPECT_EQ(StoredPlayer(SavePath())["ballDecks"]["42"], 3);
}

// ---- unreadable saves

// Each case runs on an absolute data folder and on one named relative to the working folder.
class UnreadableSaveTest : public PlayerMgrTest, public ::testing::WithParamInterface<bool> {
 protected:
  // The folder has to be settled before the base class is constructed, so FolderOptions is static
  // and touches no member.
  UnreadableSaveTest() : PlayerMgrTest(FolderOptions(GetParam())) {}
  ~UnreadableSaveTest() override {
    // This destructor body runs before the base class is torn down, so the harness can still name
    // its folder. Only the folder made by FolderOptions is removed here.
    if (GetParam()) std::filesystem::remove_all(harness.dataPath());
  }
  static engine::testing::HarnessOptions FolderOptions(bool relative) {
    engine::testing::HarnessOptions options;
    if (relative) {
      std::string folder = (std::filesystem::temp_directory_path() / "quarnfell-relative-XXXXXX").string();
      // mkdtemp writes the final name over the X's in place, so the string holds the real folder
      // afterwards.
      if (::mkdtemp(folder.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
      // The path is relative to the working folder of this moment, so a test must not change that
      // folder while it runs.
      options.dataPath = std::filesystem::relative(folder, std::filesystem::current_path()).string();
    }
    return options;
  }

  // A good save of a level-9 player, and its bytes.
  std::string WriteGoodSave() {
    // Each save turns the previous file into .bak. In an empty folder this helper therefore leaves
    // level 9 in the main file and the level-1 start-up save in the backup, which is why tests
    // that expect a new player delete the .bak first.
    PlayerMgr& m = Start();
    m.player().pveLv = 9;
    EXPECT_TRUE(m.RecordPlayer());
    return ReadFile(SavePath());
  }
  void ExpectMovedAsideAndNewPlayer(const std::string& bytes, const char* name) {
    SCOPED_TRACE(name);
    // Exactly one file may be found, so a caller that loops over cases has to clear earlier ones
    // before its Start.
    auto aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    // The suffix is the fixture's clock in UTC, 2 March 2026 at 10:00:00, so a test using this
    // helper must leave the clock alone.
    EXPECT_EQ(aside[0].filename().string(), "player.esl.bad-20260302T100000Z");
    EXPECT_EQ(ReadFile(aside[0]), bytes);
    EXPECT_TRUE(mgr->IsNewPlayer());
    EXPECT_TRUE(engine::Log::contains("moving it aside", engine::LogLevel::Error));
    EXPECT_EQ(StoredPlayer(SavePath())["pveLv"], 1);  // the new player's file is readable
  }
};

TEST_P(UnreadableSaveTest, DamagedSavesAreMovedAsideByteForByte) {
  const std::string good = WriteGoodSave();
  std::string flipped = good;
  // The fifth byte from the end lies in the last 16-byte cipher block. The length stays right, so
  // the damage shows only when the file is deciphered or parsed.
  flipped[good.size() - 5] = char(flipped[good.size() - 5] ^ 0x01);
  struct Case {
    const char* name;
    std::string bytes;
  };
  // A file starts with the 8 bytes Salted__ and an 8-byte salt, followed by 16-byte cipher blocks.
  // A cut at 5 breaks the header, 16 leaves no block at all, and 40 leaves 24 bytes, one block and
  // a half.
  const std::vector<Case> cases = {
      {"empty", ""},
      {"cut in the header", good.substr(0, 5)},
      {"cut after the salt", good.substr(0, 16)},
      {"cut mid-block", good.substr(0, 40)},
      {"cut by one byte", good.substr(0, good.size() - 1)},
      {"a flipped byte", flipped},
      {"plain text", "{\"Player\": {}}"},
  };
  for (const Case& c : cases) {
    for (const auto& f : AsideFiles()) std::filesystem::remove(f);
    // A readable backup would be restored, and no new player would be made.
    std::filesystem::remove(SavePath().string() + ".bak");
    WriteFile(SavePath(), c.bytes);
    Start();
    ExpectMovedAsideAndNewPlayer(c.bytes, c.name);
  }
}

TEST_P(UnreadableSaveTest, ContentThatIsNoPlayerRecordIsMovedAside) {
  // Both records decipher and parse as JSON, but neither is an object, so the check has to look at
  // the record's type.
  for (const engine::SaveFile::Json& record :
       {engine::SaveFile::Json("text"), engine::SaveFile::Json::array()}) {
    for (const auto& f : AsideFiles()) std::filesystem::remove(f);
    engine::SaveFile store(SavePath(), PlayerMgr::SaveSettings());
    store.save("Player", record);
    ASSERT_TRUE(store.sync(true));
    std::filesystem::remove(SavePath().string() + ".bak");
    // Read before Start, which moves the file away and writes a new one in its place.
    const std::string bytes = ReadFile(SavePath());
    Start();
    ExpectMovedAsideAndNewPlayer(bytes, record.dump().c_str());
  }
}

// Records that decipher and parse but are no player's: each is moved aside, the backup restores the
// level-9 player, and the backup still holds it after the start-up save.
TEST_P(UnreadableSaveTest, ARecordThatFailsItsChecksIsUnreadable) {
  engine::SaveFile::Json forty = engine::SaveFile::Json::object();
  const engine::SaveFile::Json full = PlayerJson::Write(Player{});
  // Takes the first 40 fields of a real record and gives each a wrong type: text becomes 5 and
  // everything else becomes "x". The names are all known, so counting known names is not enough to
  // accept a record.
  for (auto field = full.begin(); field != full.end() && forty.size() < 40; ++field)
    forty[field.key()] = field->is_string() ? engine::SaveFile::Json(5) : engine::SaveFile::Json("x");
  struct Case {
    const char* name;
    engine::SaveFile::Json record;
  };
  // One wrong type rejects the whole record, unlike a number that is merely out of range, which is
  // corrected on loading. 2^63 is one more than a signed 64-bit integer can hold, so it must be
  // refused and not wrap to a negative level.
  const std::vector<Case> cases = {
      {"an empty record", engine::SaveFile::Json::object()},
      {"only unknown fields", {{"level", 40}, {"coins", 7}}},
      {"forty fields of the wrong type", forty},
      {"a level of 2^63", {{"pveLv", 9223372036854775808ULL}, {"leaveTime", dt::toIso(now)}}},
      {"mistyped diamonds", {{"pveLv", 12}, {"diamond", "lots"}}},
      {"an unreadable list entry", {{"pveLv", 12}, {"skills", engine::SaveFile::Json::array({7})}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& f : std::filesystem::directory_iterator(harness.dataPath())) std::filesystem::remove(f);
    WriteGoodSave();
    engine::SaveFile store(SavePath(), PlayerMgr::SaveSettings());
    store.save("Player", c.record);
    ASSERT_TRUE(store.sync());  // the level-9 file becomes the backup
    const std::string bytes = ReadFile(SavePath());
    PlayerMgr& m = Start();
    EXPECT_FALSE(m.IsNewPlayer());
    // The main file holds no level 9 any more, so this value can only come from the backup.
    EXPECT_EQ(m.player().pveLv, 9);
    const auto aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), bytes);
    // The start-up save that follows the restore must not put the rejected record, or anything
    // else, in place of the good backup.
    EXPECT_EQ(StoredPlayer(SavePath().string() + ".bak")["pveLv"], 9);
    EXPECT_TRUE(engine::Log::contains("the player record", engine::LogLevel::Error));
  }
}

TEST_P(UnreadableSaveTest, AnotherPasswordTakesTheUnreadablePath) {
  // Set before the save is written, so the file is enciphered under this password.
  setenv(SavePasswordVariable(), "00000000000000000000000000000000", 1);
  const std::string bytes = WriteGoodSave();
  std::filesystem::remove(SavePath().string() + ".bak");
  EXPECT_EQ(Start().player().pveLv, 9);  // the same password reads it

  setenv(SavePasswordVariable(), "11111111111111111111111111111111", 1);
  // Read again here because the start above has rewritten the file since.
  const std::string again = ReadFile(SavePath());
  Start();
  ExpectMovedAsideAndNewPlayer(again, "other password");
  // Neither password may reach the log. Searching for 16 of the 32 characters also catches one
  // that is cut short.
  for (const auto& entry : engine::Log::recorded()) {
    EXPECT_EQ(entry.text.find("0000000000000000"), std::string::npos);
    EXPECT_EQ(entry.text.find("1111111111111111"), std::string::npos);
  }
}

TEST_P(UnreadableSaveTest, BackupIsTriedBeforeANewPlayer) {
  WriteGoodSave();              // level 9
  // Level 10 is set in memory only and never saved, so finding 9 later proves where the player
  // came from.
  Start().player().pveLv = 10;  // the start-up save moves the level-9 file to .bak
  ASSERT_TRUE(std::filesystem::exists(SavePath().string() + ".bak"));
  // The right header with nonsense behind it, so a check of the first bytes alone would let it
  // pass.
  WriteFile(SavePath(), "Salted__torn");
  PlayerMgr& m = Start();
  EXPECT_FALSE(m.IsNewPlayer());
  EXPECT_EQ(m.player().pveLv, 9);
  EXPECT_EQ(AsideFiles().size(), 1u);
  EXPECT_TRUE(engine::Log::contains("restored from the backup", engine::LogLevel::Warning));
  EXPECT_EQ(StoredPlayer(SavePath())["pveLv"], 9);
}

TEST_P(UnreadableSaveTest, KillBetweenWriteAndRename) {
  WriteGoodSave();
  Start();  // level 9 now also in .bak
  struct Case {
    const char* name;
    bool mainPresent;
  };
  // Saves go to .tmp first and are then renamed. A kill in between leaves a stray .tmp beside
  // either no main file or a broken one, and both must lead back to the backup.
  for (const Case& c : std::vector<Case>{{"main file missing", false}, {"main file partial", true}}) {
    SCOPED_TRACE(c.name);
    for (const auto& f : AsideFiles()) std::filesystem::remove(f);
    WriteFile(SavePath().string() + ".tmp", "Salted__half-written");
    if (c.mainPresent) {
      // Twenty bytes are the 16 of header and salt plus a quarter of a block. The main file read
      // here exists again because the start of the first case wrote it.
      WriteFile(SavePath(), ReadFile(SavePath()).substr(0, 20));
    } else {
      std::filesystem::remove(SavePath());
    }
    PlayerMgr& m = Start();
    EXPECT_FALSE(m.IsNewPlayer());
    EXPECT_EQ(m.player().pveLv, 9);
    // A missing file leaves nothing to set aside; a partial one is kept.
    EXPECT_EQ(AsideFiles().size(), c.mainPresent ? 1u : 0u);
    EXPECT_FALSE(std::filesystem::exists(SavePath().string() + ".tmp"));
  }
}

// The files of the data folder, by name, with their bytes.
std::map<std::string, std::string> FolderContents(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  // Anything but a regular file gets a fixed text, since reading a pipe, for example, could block.
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    files[entry.path().filename().string()] =
        entry.is_regular_file() ? ReadFile(entry.path()) : "(not a file)";
  return files;
}

TEST_P(UnreadableSaveTest, ARunUnderAnotherPasswordKeepsBothFilesAndReplacesNothing) {
  setenv(SavePasswordVariable(), "00000000000000000000000000000000", 1);
  WriteGoodSave();
  // Start saves once, which moves level 9 into .bak, and RecordPlayer saves again, so the backup
  // no longer holds the level-1 file of the first start.
  ASSERT_TRUE(Start().RecordPlayer());  // main and backup both hold the level-9 player
  const std::string main = ReadFile(SavePath());
  const std::string backup = ReadFile(SavePath().string() + ".bak");

  unsetenv(SavePasswordVariable());  // the default password applies
  PlayerMgr& m = Start();
  EXPECT_TRUE(m.IsNewPlayer());
  // Every save pushes the previous file into .bak, so the old backup would be lost here if the
  // start had left it under that name.
  for (int save = 0; save < 3; ++save) ASSERT_TRUE(m.RecordPlayer());  // the quit save and more
  const auto files = FolderContents(harness.dataPath());
  EXPECT_EQ(files.at("player.esl.bad-20260302T100000Z"), main);
  EXPECT_EQ(files.at("player.esl.bak.bad-20260302T100000Z"), backup);

  // With the first password back, the backup that was set aside has to open again and still hold
  // level 9.
  setenv(SavePasswordVariable(), "00000000000000000000000000000000", 1);
  EXPECT_EQ(
      engine::SaveFile(std::filesystem::absolute(harness.dataPath()) / "player.esl.bak.bad-20260302T100000Z",
                       PlayerMgr::SaveSettings())
          .load("Player")
          ->at("pveLv"),
      9);
}

TEST_P(UnreadableSaveTest, AnUnreadableBackupAloneIsMovedAsideNotReplaced) {
  WriteFile(SavePath().string() + ".bak", "Salted__not a save at all");
  PlayerMgr& m = Start();
  EXPECT_TRUE(m.IsNewPlayer());
  // The start-up save has created a main file, so these saves move it to .bak, right where the
  // unreadable file used to be.
  ASSERT_TRUE(m.RecordPlayer());
  ASSERT_TRUE(m.RecordPlayer());
  EXPECT_EQ(FolderContents(harness.dataPath()).at("player.esl.bak.bad-20260302T100000Z"),
            "Salted__not a save at all");
}

TEST_P(UnreadableSaveTest, FailedChecksAndReadsStopTheStartWithNothingMoved) {
  struct Case {
    const char* name;
    bool mainUnreadable;  // else good
    Fault fault;
  };
  // A refused or failed call says nothing about the content: the save may be perfectly good. So
  // the start has to stop, where damaged content would be moved aside. The backup is consulted
  // only when the main file fails, hence the torn main file in the last two cases.
  const std::vector<Case> cases = {
      {"existence check of the save refused", false, {Call::Stat, "player.esl", EACCES}},
      {"existence check of the save failed", false, {Call::Stat, "player.esl", EIO}},
      {"save not opened", false, {Call::Open, "player.esl", EACCES}},
      {"read error on the save", false, {Call::Read, "player.esl", EIO}},
      {"existence check of the backup refused", true, {Call::Stat, "player.esl.bak", EACCES}},
      {"one failed open of a good backup", true, {Call::Open, "player.esl.bak", EMFILE}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& f : std::filesystem::directory_iterator(harness.dataPath())) std::filesystem::remove(f);
    WriteGoodSave();
    ASSERT_TRUE(Start().RecordPlayer());  // a good backup too
    if (c.mainUnreadable) WriteFile(SavePath(), "Salted__torn");
    // Names and bytes of the whole folder, so a file moved, added or rewritten by the stopped
    // start shows up in the comparison below.
    const auto before = FolderContents(harness.dataPath());
    {
      // The fault lasts as long as this object, so the block has to end before the folder is read
      // again.
      FaultyCalls faulty(c.fault);
      // Fresh and ReadFile are called separately so that the manager is still at hand after the
      // exception, for the save tried below.
      PlayerMgr& m = Fresh();
      try {
        m.ReadFile();
        ADD_FAILURE() << "the start went on";
      } catch (const PlayerSaveError& e) {
        // The message must carry the system's own reason, for example the text for EACCES, so the
        // player can see what to put right.
        EXPECT_NE(std::string(e.what()).find(std::strerror(c.fault.error)), std::string::npos) << e.what();
      }
      EXPECT_FALSE(m.RecordPlayer());  // the quit save of a start that stopped writes nothing
    }
    EXPECT_EQ(FolderContents(harness.dataPath()), before);
  }
}

TEST_P(UnreadableSaveTest, AnUnreadableSaveThatCannotBeMovedAsideStopsTheStart) {
  WriteFile(SavePath(), "Salted__torn");
  // Only renames to the set-aside name fail. Going on would let the start-up save replace the one
  // copy of the old file, so the start has to stop instead.
  FaultyCalls faulty({Call::Rename, ".bad-20260302T100000Z", EACCES});
  EXPECT_THROW(Start(), PlayerSaveError);
  EXPECT_EQ(ReadFile(SavePath()), "Salted__torn");
}

TEST_P(UnreadableSaveTest, WhatCannotBeASaveIsMovedAsideAndTheStartGoesOn) {
  struct Case {
    const char* name;
    std::function<void()> plant;
  };
  // Start has to return for each of these. Opening a pipe without a writer blocks, and the device
  // never ends, so neither may be read like an ordinary file.
  const std::vector<Case> cases = {
      {"a folder", [&] { std::filesystem::create_directory(SavePath()); }},
      {"a pipe nobody writes", [&] { ASSERT_EQ(::mkfifo(SavePath().c_str(), 0600), 0); }},
      {"a link to an endless device", [&] { std::filesystem::create_symlink("/dev/zero", SavePath()); }},
      {"100 MB",
       [&] {
         WriteFile(SavePath(), "Salted__");
         // Growing the file gives it 104,857,600 bytes without writing them, which keeps the test
         // quick.
         std::filesystem::resize_file(SavePath(), 100 * 1024 * 1024);
       }},
      {"JSON nested 70,000 deep",
       [&] {
         // This file is enciphered properly under the right password, so deciphering succeeds and
         // the nesting alone is what the start has to cope with.
         const std::filesystem::path plain = std::filesystem::path(harness.dataPath()) / "deep.json";
         WriteFile(plain,
                   R"({"Player":{"skills":)" + std::string(70000, '[') + std::string(70000, ']') + "}}");
         std::vector<std::string> cipher{
             "openssl", "enc", "-aes-256-cbc", "-pbkdf2", "-iter",
             "10000",   "-md", "sha256",       "-pass",   "pass:" + PlayerMgr::SaveSettings().password};
         ASSERT_EQ(RunProgram(cipher, plain, SavePath()), 0);
         // The plain text was only the input for openssl and should not lie beside the save when
         // the start runs.
         std::filesystem::remove(plain);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& f : std::filesystem::directory_iterator(harness.dataPath()))
      std::filesystem::remove_all(f);
    c.plant();
    PlayerMgr& m = Start();
    EXPECT_TRUE(m.IsNewPlayer());
    ASSERT_EQ(AsideFiles().size(), 1u);
    EXPECT_EQ(StoredPlayer(SavePath())["pveLv"], 1);
  }
}

INSTANTIATE_TEST_SUITE_P(DataFolder, UnreadableSaveTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& folder) {
                           // The text becomes the end of each test's name, so a failure tells
                           // which kind of folder it ran on.
                           return folder.param ? "Relative" : "Absolute";
                         });

TEST_F(PlayerMgrTest, AFailedWriteIsReportedUntilAWriteSucceeds) {
  {
    // The fault hits the temporary file, which is written before anything is renamed. That is why
    // no main file exists afterwards.
    FaultyCalls faulty({Call::Write, "player.esl.tmp", ENOSPC});
    PlayerMgr& m = Start();  // the start goes on; the player may free space before the quit save
    EXPECT_NE(m.LastSaveError().find("No space left"), std::string::npos) << m.LastSaveError();
    EXPECT_FALSE(m.RecordPlayer());
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
  }
  // The block has ended and the fault with it. The same manager must recover by itself, save the
  // player it kept in memory and clear its error text.
  EXPECT_TRUE(mgr->RecordPlayer());
  EXPECT_EQ(mgr->LastSaveError(), "");
  EXPECT_EQ(StoredPlayer(SavePath())["isFirstGame"], false);
}

// ---- the command line as peer

std::vector<std::string> OpenSsl(bool decipher) {
  // These options have to match the save format exactly: cipher, key derivation, iteration count
  // and digest. The password comes from SaveSettings, so both sides use the same one. A change on
  // one side alone makes the two tests below fail.
  std::vector<std::string> args{
      "openssl", "enc", "-aes-256-cbc", "-pbkdf2", "-iter",
      "10000",   "-md", "sha256",       "-pass",   "pass:" + PlayerMgr::SaveSettings().password};
  if (decipher) args.push_back("-d");
  return args;
}

TEST_F(PlayerMgrTest, CommandLineReadsOurSave) {
  PlayerMgr& m = Start();
  m.player().pveLv = 33;
  m.player().ballDecks.set(BallType::laser, 1);
  ASSERT_TRUE(m.RecordPlayer());
  const auto plain = std::filesystem::path(harness.dataPath()) / "plain.json";
  // The program reads the second argument as its input and writes to the third, so nothing of the
  // manager takes part in the deciphering.
  ASSERT_EQ(RunProgram(OpenSsl(true), SavePath(), plain), 0);
  auto json = engine::SaveFile::Json::parse(ReadFile(plain));
  ASSERT_TRUE(json.contains("Player"));
  EXPECT_EQ(json["Player"]["pveLv"], 33);
  EXPECT_EQ(json["Player"]["ballDecks"]["3"], 1);
  // Compared as text because 20 and 20.0 are equal as JSON values; the file must hold x as a
  // floating-point number and y as an integer.
  EXPECT_EQ(json["Player"]["diamond"].dump(), R"({"x":20.0,"y":0})");
  // Fields keep the order in which they were written. Sorted keys would put ballDecks ahead of
  // playerName.
  EXPECT_EQ(json["Player"].begin().key(), "playerName");
}

TEST_F(PlayerMgrTest, LoadsASaveTheCommandLineEnciphered) {
  const auto plain = std::filesystem::path(harness.dataPath()) / "plain.json";
  // Three fields are enough for a player record; the time is given without the milliseconds that
  // other saves here carry.
  WriteFile(plain, R"({"Player": {"playerName": "Peer", "pveLv": 21, "leaveTime": "2026-03-02T09:00:00Z"}})");
  ASSERT_EQ(RunProgram(OpenSsl(false), plain, SavePath()), 0);
  PlayerMgr& m = Start();
  EXPECT_FALSE(m.IsNewPlayer());
  EXPECT_EQ(m.player().playerName, "Peer");
  EXPECT_EQ(m.player().pveLv, 21);
}

}  // namespace
