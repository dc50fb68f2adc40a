// Hot-update downloads from a loopback https server with a self-signed certificate trusted by this test
// only: a file is kept only when its checksum matches the list, and list names stay inside the folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "ExtrasFixture.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/SceneObject.h"
#include "extras/FileHelper.h"
#include "extras/HotUpdateFetcher.h"
#include "support/HttpsPeer.h"

namespace {

namespace fs = std::filesystem;
using PelkFramework::HotUpdateFetcher;
using Helper = PelkFramework::Foundation::FileHelper;

std::string Md5Of(const std::string& text) {
  return Helper::GetMD5Hash(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// Serves two files from the peer and builds a matching list. Both listed names carry the checksum
// of the same text, so the file with longer content must fail its check.
class HotUpdateTest : public extras_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(peer.running());
    // The trusted certificate is set through a static call and outlives the fixture, which is why
    // TearDown clears it again.
    engine::WebRequest::setTrustedCertificates(peer.cert());
    std::ofstream(peer.root() / "good.cab", std::ios::binary) << "bundle bytes";
    std::ofstream(peer.root() / "tampered.cab", std::ios::binary) << "bundle bytes, changed on the way";
    // "../x" gets a well-formed entry on purpose: its refusal then has to come from the name, not
    // from a missing line in the list.
    list = "good.cab:" + Md5Of("bundle bytes") + "\ntampered.cab:" + Md5Of("bundle bytes") +
           "\n../x:" + Md5Of("bundle bytes") + "\n";
    folder = harness->dataPath() + "/updatecache";
    fs::create_directories(folder);
    fetcher = engine::SceneObject::create("Updater")->addComponent<HotUpdateFetcher>();
  }
  void TearDown() override {
    engine::WebRequest::setTrustedCertificates({});
    EngineTest::TearDown();
  }
  std::optional<HotUpdateFetcher::Outcome> fetch(const std::string& name) {
    // The callback shares ownership of the result, so one that arrives after the wait has ended
    // still writes to live storage. An unanswered fetch returns an empty optional, which equals no
    // Outcome and fails the comparison.
    auto outcome = std::make_shared<std::optional<HotUpdateFetcher::Outcome>>();
    fetcher->FetchListed(peer.url(""), folder, list, name,
                         [outcome](HotUpdateFetcher::Outcome o) { *outcome = o; });
    harness->runUntil([&] { return outcome->has_value(); }, 600.f);
    return *outcome;
  }

  testsupport::HttpsPeer peer;
  std::string list;
  std::string folder;
  HotUpdateFetcher* fetcher = nullptr;
};

TEST_F(HotUpdateTest, AMatchingFileIsKept) {
  EXPECT_EQ(fetch("good.cab"), HotUpdateFetcher::Outcome::Kept);
  EXPECT_EQ(Helper::ReadString(folder + "/good.cab"), "bundle bytes");
  // The ".download" name must be gone as well, so a finished fetch leaves just the final file.
  EXPECT_FALSE(fs::exists(folder + "/good.cab.download"));
}

TEST_F(HotUpdateTest, ATamperedFileIsRefusedAndRemoved) {
  EXPECT_EQ(fetch("tampered.cab"), HotUpdateFetcher::Outcome::Mismatch);
  EXPECT_FALSE(fs::exists(folder + "/tampered.cab"));
  EXPECT_FALSE(fs::exists(folder + "/tampered.cab.download"));
  EXPECT_TRUE(engine::Log::contains("热更新文件校验失败", engine::LogLevel::Error));
}

TEST_F(HotUpdateTest, NamesThatLeaveTheFolderOrAreNotListedAreRefusedBeforeAnyRequest) {
  // One name climbs out although it is listed, one is absolute, and one is harmless but absent
  // from the list.
  for (const char* name : {"../x", "/etc/passwd", "unlisted.cab"}) {
    EXPECT_EQ(fetch(name), HotUpdateFetcher::Outcome::Refused) << name;
  }
  // An empty request log proves the names were turned down before anything reached the server.
  EXPECT_TRUE(peer.requests().empty());
  // Joined to the folder, "../x" would land beside it, in the parent directory.
  EXPECT_FALSE(fs::exists(fs::path(folder).parent_path() / "x"));
}

}  // namespace
