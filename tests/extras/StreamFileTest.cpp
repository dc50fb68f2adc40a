/*
 * Checks how StreamFile resolves a relative name, reads a file and stores a record. A name
 * resolves to the persistent folder when the file exists there, otherwise to the packaged one.
 * Reading is asynchronous: the result comes through a callback while frames are stepped, so the
 * tests go through a helper that steps until it arrives. The asset root is a temporary directory
 * set in the harness options.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "ExtrasFixture.h"
#include "core/StringEncryption.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "extras/FileHelper.h"
#include "extras/StreamFile.h"
#include "support/RunProgram.h"

using Foundation::StreamFile;
using PelkFramework::Foundation::FileHelper;

namespace {

struct Host : engine::Behaviour {};

class StreamFileTest : public extras_test::EngineTest {
 protected:
  engine::testing::HarnessOptions options() const override {
    engine::testing::HarnessOptions o;
    o.assetsRoot = assets.path().string();
    return o;
  }
  std::optional<std::string> read(const std::string& name) {
    Host* host = engine::SceneObject::create("reader")->addComponent<Host>();
    // Kept apart from text, because an empty result is also a valid answer from the callback.
    bool called = false;
    std::optional<std::string> text;
    StreamFile::ReaderFile(name, *host, [&](std::optional<std::string> t) {
      called = true;
      text = std::move(t);
    });
    for (int i = 0; i < 20000 && !called; ++i) {
      harness->step();
      // Gives work outside the main thread time to finish between frames.
      if (!called) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(called);
    return text;
  }
  testsupport::TempDir assets;
};

TEST_F(StreamFileTest, ThePersistentCopyWinsOverThePackagedOne) {
  FileHelper::WriteString(StreamFile::StreamingLocalPath() + "cfg/a.txt", "packaged");
  EXPECT_EQ(StreamFile::GetFilePath("cfg/a.txt"), "file://" + StreamFile::StreamingLocalPath() + "cfg/a.txt");
  FileHelper::WriteString(StreamFile::PersistentLocalPath() + "cfg/a.txt", "saved\r\n\tline\v");
  EXPECT_EQ(StreamFile::GetFilePath("cfg/a.txt"),
            "file://" + StreamFile::PersistentLocalPath() + "cfg/a.txt");
  // The reader strips the carriage return, newline, tab and vertical tab.
  EXPECT_EQ(read("cfg/a.txt"), "savedline");
  FileHelper::DeleteFile(StreamFile::PersistentLocalPath() + "cfg/a.txt");
  EXPECT_EQ(read("cfg/a.txt"), "packaged");
}

TEST_F(StreamFileTest, AnUnreadableFileGivesNothingAndAnErrorLog) {
  EXPECT_EQ(read("none.txt"), std::nullopt);
  EXPECT_TRUE(engine::Log::recorded().back().level == engine::LogLevel::Error);
}

TEST_F(StreamFileTest, UnsafeNamesAreRefusedByEveryJoiningHelper) {
  // A parent step, a drive prefix, an absolute path, a backslash and an embedded null. The last
  // needs its explicit length 3, or the string would end at the null and become a plain "a".
  for (const std::string& name :
       std::vector<std::string>{"../x", "C:x", "/x", "a\\b", std::string("a\0b", 3)}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(StreamFile::GetFilePath(name), "");
    EXPECT_EQ(StreamFile::RecordFilePath(name), "");
    EXPECT_EQ(StreamFile::Combine("/data", name), "");
    EXPECT_FALSE(StreamFile::RecordFile(nlohmann::ordered_json::object(), name));
    EXPECT_EQ(read(name), std::nullopt);
  }
  EXPECT_TRUE(engine::Log::contains("refused file name", engine::LogLevel::Error));
  // A slash between plain folder names stays allowed.
  EXPECT_EQ(StreamFile::Combine("/data", "a/b"), "/data/a/b");
  EXPECT_EQ(StreamFile::RecordFilePath("a/b"), StreamFile::PersistentLocalPath() + "a/b");
}

TEST_F(StreamFileTest, RecordsAreWrittenEncipheredWithTheTableKeySetting) {
  // The ordered type keeps the keys as inserted, so dump() gives a predictable text to compare
  // with.
  nlohmann::ordered_json record = {{"name", "line one\nline two"}, {"level", 3}};
  ASSERT_TRUE(StreamFile::RecordFile(record, "records/p1.json"));
  auto stored = FileHelper::ReadString(StreamFile::RecordFilePath("records/p1.json"));
  ASSERT_TRUE(stored);
  // The text passes through StringReplace before it is enciphered, so the comparison does the
  // same.
  EXPECT_EQ(StringEncryption::DecryptDES(*stored, StringEncryption::Settings().key),
            StreamFile::StringReplace(record.dump()));
  EXPECT_EQ(read("records/p1.json"), *stored);  // the reader returns it as stored
}

}  // namespace
