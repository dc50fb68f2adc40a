// The save store: round trips, atomic replacement, unreadable files and the command-line cipher as peer.
#include "engine/save/SaveFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/core/Log.h"
#include "engine/text/JsonNesting.h"
#include "support/FaultyCalls.h"
#include "support/RunProgram.h"

namespace {

using engine::SaveEncryption;
using engine::SaveFile;
using engine::SaveSettings;
using engine::SaveStatus;
using testsupport::Call;
using testsupport::Fault;
using testsupport::FaultyCalls;
using testsupport::ReadFile;
using testsupport::RunProgram;
using testsupport::TempDir;
using testsupport::WriteFile;
namespace fs = std::filesystem;

// Drives SaveFile from construction, which reads the file and settles status(), through save(),
// which changes the values in memory, to sync(), which writes them out. A Corrupt store refuses a
// plain sync() but can be forced or moved aside, while an Inaccessible one refuses both a plain
// sync() and moveAside(). The openssl command acts as a peer that reads and writes the same
// format. Later tests plant odd things under the file names or make system calls fail through
// FaultyCalls. They check the bytes left on disk as well as the results, mostly by opening a
// second store on the same path.
const char kPassword[] = "0123456789abcdef0123456789abcdef";

class SaveFileTest : public ::testing::Test {
 protected:
  // The log is shared by the whole process, so it is reset on both sides of a test. Otherwise
  // Log::contains could find a line from an earlier one.
  void SetUp() override {
    engine::Log::resetForTests();
    engine::Log::setConsoleOutput(false);
  }
  void TearDown() override { engine::Log::resetForTests(); }

  SaveSettings aes(std::string password = kPassword) const { return {SaveEncryption::Aes, password}; }
  fs::path file() const { return dir.file("player.esl"); }

  // A file holding {"Player": {"a": 1, "z": "金币", "m": [1, 2]}}.
  void writeSample() {
    SaveFile store(file(), aes());
    store.save("Player", sample());
    // A failed ASSERT leaves only this helper. The calling test goes on, though it is marked as
    // failed.
    ASSERT_TRUE(store.sync());
  }
  // The keys go in as z, a, m, which is not alphabetical, so a store that sorted its fields would
  // show in the dumps.
  static SaveFile::Json sample() {
    SaveFile::Json value = SaveFile::Json::object();
    value["z"] = "金币";
    value["a"] = 1;
    value["m"] = {1, 2};
    return value;
  }
  // The cipher, digest and round count have to equal what SaveFile uses, or neither side can read
  // the other's file. Without "-d" the command enciphers.
  std::vector<std::string> openssl(bool decipher) const {
    std::vector<std::string> args{
        "openssl", "enc", "-aes-256-cbc", "-pbkdf2", "-iter",
        "10000",   "-md", "sha256",       "-pass",   std::string("pass:") + kPassword};
    if (decipher) args.push_back("-d");
    return args;
  }

  TempDir dir;
};

TEST_F(SaveFileTest, RoundTripKeepsKeysAndFieldOrder) {
  {
    // The first store is gone before the second opens, so whatever the second one finds was read
    // from disk.
    SaveFile store(file(), aes());
    EXPECT_EQ(store.status(), SaveStatus::Missing);
    EXPECT_FALSE(store.keyExists("Player"));
    store.save("Player", sample());
    store.save("Other", 5);
    ASSERT_TRUE(store.sync());
  }
  SaveFile again(file(), aes());
  ASSERT_EQ(again.status(), SaveStatus::Ok);
  ASSERT_TRUE(again.keyExists("Player"));
  EXPECT_EQ(again.load("Player")->dump(), R"({"z":"金币","a":1,"m":[1,2]})");
  EXPECT_EQ(*again.load("Other"), 5);
  EXPECT_FALSE(again.load("None").has_value());
  EXPECT_FALSE(fs::exists(dir.file("player.esl.tmp")));
}

TEST_F(SaveFileTest, EveryWriteUsesAFreshSalt) {
  SaveFile store(file(), aes());
  store.save("Player", sample());
  ASSERT_TRUE(store.sync());
  const std::string first = ReadFile(file());
  // Nothing changed since the last sync, yet the file is written again. The same content under a
  // new salt must give different bytes.
  ASSERT_TRUE(store.sync());
  const std::string second = ReadFile(file());
  // The file opens as openssl's own salted files do: 8 bytes of magic, 8 bytes of salt, then the
  // cipher blocks.
  ASSERT_EQ(first.substr(0, 8), "Salted__");
  EXPECT_NE(first.substr(8, 8), second.substr(8, 8));
  EXPECT_NE(first, second);
}

TEST_F(SaveFileTest, CommandLineDeciphersOurFile) {
  writeSample();
  ASSERT_EQ(RunProgram(openssl(true), file(), dir.file("plain.json")), 0);
  // Parsing and dumping again evens out the spacing, so only the values and the field order are
  // compared.
  EXPECT_EQ(SaveFile::Json::parse(ReadFile(dir.file("plain.json"))).dump(),
            R"({"Player":{"z":"金币","a":1,"m":[1,2]}})");
}

TEST_F(SaveFileTest, ReadsAFileTheCommandLineEnciphered) {
  WriteFile(dir.file("plain.json"), R"({"Player": {"pveLv": 12, "playerName": "Ünïcode"}})");
  ASSERT_EQ(RunProgram(openssl(false), dir.file("plain.json"), file()), 0);
  SaveFile store(file(), aes());
  ASSERT_EQ(store.status(), SaveStatus::Ok) << store.error();
  EXPECT_EQ(store.load("Player")->at("pveLv"), 12);
  EXPECT_EQ(store.load("Player")->at("playerName"), "Ünïcode");
}

TEST_F(SaveFileTest, UnreadableFilesAreCorrupt) {
  writeSample();
  const std::string good = ReadFile(file());
  // Works on a copy, so each case damages the good file in one place only. XOR with a nonzero
  // value cannot leave the byte as it was.
  auto flipped = [&](size_t at) {
    std::string bytes = good;
    bytes[at] = char(bytes[at] ^ 0x5a);
    return bytes;
  };
  struct Case {
    const char* name;
    std::string bytes;
    SaveSettings settings;
  };
  // With 8 bytes of magic, 8 of salt and 16-byte blocks, a cut at 24 leaves half a block. Cutting
  // 16 bytes off the end keeps the length a whole number of blocks, so the length alone cannot
  // give it away. Offset 2 lies in the magic and offset 10 in the salt, which feeds the key
  // derivation. A wrong key deciphers to noise that has to fail at the padding or as JSON.
  const std::vector<Case> cases = {
      {"empty", "", aes()},
      {"magic only", good.substr(0, 8), aes()},
      {"no body", good.substr(0, 16), aes()},
      {"half a block", good.substr(0, 24), aes()},
      {"last byte cut", good.substr(0, good.size() - 1), aes()},
      {"last block cut", good.substr(0, good.size() - 16), aes()},
      {"bad magic", flipped(2), aes()},
      {"flipped in the last block", flipped(good.size() - 3), aes()},
      {"flipped in the salt", flipped(10), aes()},
      {"wrong password", good, aes("ffffffffffffffffffffffffffffffff")},
      {"plain text", R"({"Player": {}})", aes()},
      {"plain not JSON", "Player", SaveSettings{SaveEncryption::None, ""}},
      {"plain not an object", "[1, 2]", SaveSettings{SaveEncryption::None, ""}},
  };
  for (const Case& c : cases) {
    WriteFile(file(), c.bytes);
    SaveFile store(file(), c.settings);
    EXPECT_EQ(store.status(), SaveStatus::Corrupt) << c.name;
    EXPECT_FALSE(store.error().empty()) << c.name;
    EXPECT_FALSE(store.keyExists("Player")) << c.name;
  }
}

TEST_F(SaveFileTest, CorruptFileIsOnlyReplacedOnPurpose) {
  WriteFile(file(), "garbage");
  SaveFile store(file(), aes());
  ASSERT_EQ(store.status(), SaveStatus::Corrupt);
  store.save("Player", sample());
  // Without the argument a corrupt file stays as it is, even though the store now holds a value
  // worth writing. The bytes may still be of use to someone.
  EXPECT_FALSE(store.sync());
  EXPECT_EQ(ReadFile(file()), "garbage");
  EXPECT_TRUE(engine::Log::contains("not overwriting", engine::LogLevel::Error));

  // Passing true is the deliberate replacement. It succeeds on the same store that was refused
  // just above.
  ASSERT_TRUE(store.sync(true));
  EXPECT_EQ(SaveFile(file(), aes()).status(), SaveStatus::Ok);
  EXPECT_FALSE(fs::exists(dir.file("player.esl.bak")));  // garbage never becomes the backup
}

TEST_F(SaveFileTest, MoveAsideKeepsTheBytesAndLeavesTheStoreMissing) {
  WriteFile(file(), "garbage");
  SaveFile store(file(), aes());
  // The suffix goes after the whole file name, giving player.esl.bad-x.
  ASSERT_TRUE(store.moveAside(".bad-x"));
  EXPECT_EQ(store.status(), SaveStatus::Missing);
  EXPECT_FALSE(fs::exists(file()));
  EXPECT_EQ(ReadFile(dir.file("player.esl.bad-x")), "garbage");
  store.save("Player", sample());
  // The store counts as Missing after the move, so a plain sync() writes without being forced.
  EXPECT_TRUE(store.sync());
}

TEST_F(SaveFileTest, MovingAsideAMissingFileFails) {
  SaveFile store(file(), aes());
  EXPECT_FALSE(store.moveAside(".bad"));
  EXPECT_TRUE(engine::Log::contains("cannot move", engine::LogLevel::Error));
}

TEST_F(SaveFileTest, PreviousGoodFileBecomesTheBackup) {
  SaveFile store(file(), aes());
  store.save("Player", 1);
  ASSERT_TRUE(store.sync());
  // The first sync found no earlier file, so there was nothing to keep. The second one keeps the
  // file holding 1 as the backup and writes 2 to the main name.
  EXPECT_FALSE(fs::exists(store.backupPath()));
  store.save("Player", 2);
  ASSERT_TRUE(store.sync());
  SaveFile backup(store.backupPath(), aes());
  ASSERT_EQ(backup.status(), SaveStatus::Ok);
  EXPECT_EQ(*backup.load("Player"), 1);
  EXPECT_EQ(*SaveFile(file(), aes()).load("Player"), 2);
}

TEST_F(SaveFileTest, LeftoverTemporaryFileFromAKilledWriteIsHarmless) {
  writeSample();
  WriteFile(dir.file("player.esl.tmp"), "Salted__half");
  SaveFile store(file(), aes());
  // Only player.esl decides the status. The half-written temporary is not read in its place, and
  // the next sync clears it away.
  ASSERT_EQ(store.status(), SaveStatus::Ok);
  store.save("Player", 3);
  ASSERT_TRUE(store.sync());
  EXPECT_EQ(*SaveFile(file(), aes()).load("Player"), 3);
  EXPECT_FALSE(fs::exists(dir.file("player.esl.tmp")));
}

TEST_F(SaveFileTest, FailedWriteLeavesTheOldFile) {
  writeSample();
  const std::string before = ReadFile(file());
  fs::create_directory(dir.file("player.esl.tmp"));  // the temporary file cannot be created
  // With a file inside, the folder cannot be removed by a plain unlink or rmdir, so the temporary
  // name stays blocked.
  WriteFile(dir.file("player.esl.tmp/x"), "");
  SaveFile store(file(), aes());
  store.save("Player", 4);
  EXPECT_FALSE(store.sync());
  EXPECT_FALSE(store.error().empty());
  EXPECT_EQ(ReadFile(file()), before);
}

TEST_F(SaveFileTest, PlainStoreWritesJson) {
  SaveFile store(file(), SaveSettings{SaveEncryption::None, ""});
  store.save("Player", sample());
  ASSERT_TRUE(store.sync());
  // Compared as text, not parsed: the plain form has no header, no spaces and the fields in the
  // order they were set.
  EXPECT_EQ(ReadFile(file()), R"({"Player":{"z":"金币","a":1,"m":[1,2]}})");
}

TEST_F(SaveFileTest, PasswordIsNeverLogged) {
  WriteFile(file(), "garbage");
  SaveFile store(file(), aes());
  // The results of these two calls do not matter here. They are made for the lines they log, which
  // the loop below searches for the password.
  store.sync();
  store.moveAside(".bad");
  for (const auto& entry : engine::Log::recorded()) {
    EXPECT_EQ(entry.text.find(kPassword), std::string::npos) << entry.text;
  }
}

// ---- what stands under the name, and failing system calls

TEST_F(SaveFileTest, ErrorsThatSayNothingOfTheContentLeaveTheFileAlone) {
  writeSample();
  const std::string before = ReadFile(file());
  struct Case {
    const char* name;
    Fault fault;
  };
  const std::vector<Case> cases = {
      {"existence check refused", {Call::Stat, "player.esl", EACCES}},
      {"existence check failed", {Call::Stat, "player.esl", EIO}},
      {"open refused", {Call::Open, "player.esl", EACCES}},
      {"too many open files", {Call::Open, "player.esl", EMFILE}},
      {"read error", {Call::Read, "player.esl", EIO}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Lives for the whole round, so the store is opened, synced and moved while the fault is in
    // place.
    FaultyCalls faulty(c.fault);
    SaveFile store(file(), aes());
    EXPECT_EQ(store.status(), SaveStatus::Inaccessible);
    // The message has to carry the system's reason, for example "Permission denied" for EACCES.
    EXPECT_NE(store.error().find(std::strerror(c.fault.error)), std::string::npos) << store.error();
    EXPECT_FALSE(store.keyExists("Player"));
    store.save("Player", 5);
    EXPECT_FALSE(store.sync());
    // Running out of file handles says nothing about the save, so a file that may be good must not
    // be moved out of the way either.
    EXPECT_FALSE(store.moveAside(".bad"));
    EXPECT_EQ(ReadFile(file()), before);
  }
  // With the faults gone the same file reads as good, which shows that the failures were not held
  // against it.
  EXPECT_EQ(SaveFile(file(), aes()).status(), SaveStatus::Ok);
}

TEST_F(SaveFileTest, OnlyAMissingFileCountsAsMissing) {
  // ENOENT is an answer about the file and gives Missing, whereas EACCES or EIO from the same call
  // gives Inaccessible in the test above.
  FaultyCalls faulty({Call::Stat, "player.esl", ENOENT});
  EXPECT_EQ(SaveFile(file(), aes()).status(), SaveStatus::Missing);
}

TEST_F(SaveFileTest, WhatCannotBeASaveIsCorruptAndReadNoFurther) {
  struct Case {
    const char* name;
    std::function<void()> plant;
    const char* error;
  };
  // The kind and size have to be settled before the content is read: a pipe without a writer would
  // block the read, and /dev/zero has no end.
  const std::vector<Case> cases = {
      {"a folder", [&] { fs::create_directory(file()); }, "a folder"},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0); }, "a pipe"},
      {"a link to an endless device", [&] { fs::create_symlink("/dev/zero", file()); }, "a device"},
      {"a file over the cap",
       [&] {
         WriteFile(file(), "Salted__");
         // Grows the file to one byte past the cap. It starts with the right magic, so it is the
         // size that has to rule it out.
         fs::resize_file(file(), SaveFile::kMaxFileSize + 1);
       },
       "larger than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the link itself and not its target, and does nothing when the name is free, as in
    // the first round.
    fs::remove_all(file());
    c.plant();
    SaveFile store(file(), aes());
    EXPECT_EQ(store.status(), SaveStatus::Corrupt);
    EXPECT_NE(store.error().find(c.error), std::string::npos) << store.error();
    ASSERT_TRUE(store.moveAside(".bad"));  // the thing itself moves, whatever it is
    EXPECT_TRUE(fs::exists(fs::symlink_status(dir.file("player.esl.bad"))));
    // Frees the target name for the next round. The first case leaves a folder there, and a pipe
    // cannot be renamed over a folder.
    fs::remove_all(dir.file("player.esl.bad"));
  }
}

TEST_F(SaveFileTest, ALinkToAGoodSaveIsFollowed) {
  writeSample();
  // The real file moves away and a link takes its name, so a good save reached through a link must
  // still open, unlike the link to a device above.
  fs::rename(file(), dir.file("real.esl"));
  fs::create_symlink(dir.file("real.esl"), file());
  SaveFile store(file(), aes());
  ASSERT_EQ(store.status(), SaveStatus::Ok);
  EXPECT_EQ(store.load("Player")->at("a"), 1);
}

TEST_F(SaveFileTest, DeepNestingIsCorruptInsteadOfOverflowingTheStack) {
  struct Case {
    const char* name;
    std::string json;
    SaveStatus expected;
  };
  // The outer object counts as one level, so depth - 1 lists go inside it: nested(3) gives
  // {"Player":[[]]}.
  auto nested = [](int depth) {
    return "{\"Player\":" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
  };
  // The limit itself is allowed: kMaxJsonNesting levels read as Ok, and one more is Corrupt.
  const std::vector<Case> cases = {
      {"70,000 levels", nested(70000), SaveStatus::Corrupt},
      {"one past the limit", nested(engine::kMaxJsonNesting + 1), SaveStatus::Corrupt},
      {"at the limit", nested(engine::kMaxJsonNesting), SaveStatus::Ok},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(dir.file("plain.json"), c.json);
    // The text is enciphered by the command, so it reaches the reader without passing through the
    // store's own writer.
    ASSERT_EQ(RunProgram(openssl(false), dir.file("plain.json"), file()), 0);
    SaveFile store(file(), aes());
    EXPECT_EQ(store.status(), c.expected) << store.error();
    if (c.expected == SaveStatus::Corrupt) {
      EXPECT_NE(store.error().find("nested deeper"), std::string::npos);
    }
  }
}

TEST_F(SaveFileTest, FailedStepsOfAWriteLeaveTheOldFileAndNoTemporary) {
  struct Case {
    const char* name;
    Fault fault;
    const char* error;
  };
  // Each case breaks one step of the write: removing a stale temporary, creating, writing, syncing
  // or renaming it. The rename fault is set on player.esl, the name being replaced, while the
  // message names the temporary.
  const std::vector<Case> cases = {
      {"temporary not created", {Call::Open, "player.esl.tmp", EACCES}, "cannot create player.esl.tmp"},
      {"disk full", {Call::Write, "player.esl.tmp", ENOSPC}, "No space left"},
      {"file size limit", {Call::Write, "player.esl.tmp", EFBIG}, "File too large"},
      {"read-only disk", {Call::Open, "player.esl.tmp", EROFS}, "Read-only"},
      {"sync fails", {Call::Fsync, "player.esl.tmp", EIO}, "cannot sync player.esl.tmp"},
      {"rename fails", {Call::Rename, "player.esl", EIO}, "cannot rename player.esl.tmp"},
      {"stale temporary not removable", {Call::Unlink, "player.esl.tmp", EPERM}, "cannot remove"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The last round ended with Player as 4, so the sample is written again to give each case the
    // same start.
    writeSample();
    const std::string before = ReadFile(file());
    SaveFile store(file(), aes());
    store.save("Player", 4);
    {
      // The inner scope ends the fault before the files are checked and the sync is tried again.
      FaultyCalls faulty(c.fault);
      EXPECT_FALSE(store.sync());
      // Shows that the fault was really met, so the sync did not fail for some other reason.
      EXPECT_GT(faulty.failures(), 0);
    }
    EXPECT_NE(store.error().find(c.error), std::string::npos) << store.error();
    EXPECT_EQ(ReadFile(file()), before);
    EXPECT_FALSE(fs::exists(dir.file("player.esl.tmp")));
    // Nothing was lost meanwhile: the next sync writes.
    ASSERT_TRUE(store.sync());
    EXPECT_EQ(*SaveFile(file(), aes()).load("Player"), 4);
  }
}

TEST_F(SaveFileTest, AFailedBackupStillReplacesTheMainFile) {
  writeSample();
  SaveFile store(file(), aes());
  store.save("Player", 6);
  // The backup is written through a temporary of its own. Failing there costs only the backup and
  // a warning, and sync() still reports success.
  FaultyCalls faulty({Call::Open, "player.esl.bak.tmp", EACCES});
  ASSERT_TRUE(store.sync());
  EXPECT_TRUE(engine::Log::contains("could not keep the backup", engine::LogLevel::Warning));
  EXPECT_EQ(*SaveFile(file(), aes()).load("Player"), 6);
  EXPECT_FALSE(fs::exists(dir.file("player.esl.bak.tmp")));
}

TEST_F(SaveFileTest, PlantedLinksAreReplacedNeverWrittenThrough) {
  for (const char* planted : {"player.esl.tmp", "player.esl.bak.tmp"}) {
    SCOPED_TRACE(planted);
    // An earlier good file is needed for the second name, since a backup is made only when there
    // is a file to keep.
    writeSample();
    WriteFile(dir.file("victim"), "precious");
    // Creating the link throws if the name is taken, so it is cleared first. Removing a name that
    // does not exist is no error.
    fs::remove(dir.file(planted));
    fs::create_symlink(dir.file("victim"), dir.file(planted));
    SaveFile store(file(), aes());
    store.save("Player", 7);
    ASSERT_TRUE(store.sync());
    EXPECT_EQ(ReadFile(dir.file("victim")), "precious");
    EXPECT_EQ(*SaveFile(file(), aes()).load("Player"), 7);
    // Following the link would find the victim, so the entry itself is looked at to show that the
    // link is gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir.file(planted))));
  }
}

TEST_F(SaveFileTest, ASaveOverTheCapIsNotWritten) {
  writeSample();
  const std::string before = ReadFile(file());
  SaveFile store(file(), SaveSettings{SaveEncryption::None, ""});
  // The text alone fills the cap, so the quotes, the key and the braces push the file over it.
  store.save("Player", std::string(SaveFile::kMaxFileSize, 'x'));
  // Opened as plain JSON, the enciphered sample is corrupt and a plain sync() would be refused for
  // that. Forcing it leaves the size as the reason to fail.
  EXPECT_FALSE(store.sync(true));
  EXPECT_NE(store.error().find("over the limit"), std::string::npos) << store.error();
  EXPECT_EQ(ReadFile(file()), before);
}

}  // namespace
