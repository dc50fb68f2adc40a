/*
 * Loads assets by path through a static loader and checks caching, path refusal and the sweep
 * clock. Each test gets its own temporary store, with a harness rooted there and a log emptied
 * after start-up, so recorded messages come from the test itself. The loader's clock is static, so
 * the clock test resets it first.
 */
#include "core/AssetLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/asset/TextAsset.h"
#include "engine/asset/Texture2D.h"
#include "engine/core/Log.h"
#include "engine/testing/EngineHarness.h"

using engine::Log;
using engine::LogLevel;
using Foundation::AssetLoader;

namespace {

class AssetLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "quarnfell-loader-XXXXXX").string();
    // mkdtemp overwrites the X characters in place, so it needs the string's writable buffer.
    root = mkdtemp(pattern.data());
    std::filesystem::create_directories(root / "Prefabs");
    std::ofstream(root / "Prefabs/ok.json") << R"({"a": 1})";
    Log::resetForTests();
    Log::setConsoleOutput(false);
    engine::testing::HarnessOptions options;
    options.assetsRoot = root.string();
    harness = std::make_unique<engine::testing::EngineHarness>(options);
    Log::clearRecorded();
  }
  void TearDown() override {
    // The engine goes before the folder it reads from.
    harness.reset();
    std::filesystem::remove_all(root);
  }
  std::filesystem::path root;
  std::unique_ptr<engine::testing::EngineHarness> harness;
};

TEST_F(AssetLoaderTest, LoadsAreTypedCachedAndMissingOnesAreSilent) {
  auto text = AssetLoader::Load<engine::TextAsset>("Prefabs/ok");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(AssetLoader::Load<engine::TextAsset>("Prefabs/ok"), text);
  EXPECT_EQ(AssetLoader::Load<engine::Texture2D>("Prefabs/ok"), nullptr) << "another class gives empty";
  EXPECT_EQ(AssetLoader::Load<engine::TextAsset>("Prefabs/none"), nullptr);
  EXPECT_TRUE(Log::recorded().empty());
}

TEST_F(AssetLoaderTest, PathsThatLeaveTheStoreAreRefusedAsMissingWithAnError) {
  // This file really exists, so a null result for "../outside" means refusal and not mere absence.
  std::ofstream(root.parent_path() / "outside.json") << "{}";
  // The explicit length of 11 keeps the zero byte after the ten characters of "Prefabs/ok"; a
  // plain literal would end before it.
  const std::string refused[] = {"../outside", "/etc/x", "a\\b", std::string("Prefabs/ok\0", 11)};
  for (const std::string& path : refused) {
    Log::clearRecorded();
    EXPECT_EQ(AssetLoader::Load<engine::TextAsset>(path), nullptr);
    EXPECT_TRUE(Log::contains("AssetLoader: refused asset path", LogLevel::Error));
  }
  std::filesystem::remove(root.parent_path() / "outside.json");
}

TEST_F(AssetLoaderTest, TheSweepClockWrapsAtTheCheckInterval) {
  AssetLoader::Release();
  AssetLoader::Update(6.f);
  EXPECT_EQ(AssetLoader::Time(), 6.f);
  // 6 + 4 reaches the interval of 10, so the clock returns to 0.
  AssetLoader::Update(4.f);
  EXPECT_EQ(AssetLoader::Time(), 0.f);
  AssetLoader::Update(1.f);
  AssetLoader::Release();
  EXPECT_EQ(AssetLoader::Time(), 0.f);
}

}  // namespace
