#include "core/ScreenShot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/Utils.h"
#include "engine/asset/Texture2D.h"
#include "engine/core/Log.h"
#include "engine/testing/EngineHarness.h"

namespace {

namespace fs = std::filesystem;

class ScreenShotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::resetForTests();
    engine::Log::setConsoleOutput(false);
    texture.setPixel(1, 0, engine::Color(1, 0, 0, 1));
  }
  void TearDown() override { engine::Log::resetForTests(); }
  static engine::Color PixelOfFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::Texture2D back(1, 1);
    EXPECT_TRUE(back.loadImage(bytes)) << path;
    return back.getPixel(1, 0);
  }
  engine::testing::EngineHarness harness;
  engine::Texture2D texture{2, 2};
};

TEST_F(ScreenShotTest, FileName) {
  EXPECT_EQ(ScreenShot::GenerateFilename("png"), "LastScreenShot.png");
}

TEST_F(ScreenShotTest, SavesIntoTheDataFolderOrTheFolderGiven) {
  fs::path data = harness.dataPath();
  ASSERT_TRUE(ScreenShot::SaveTexture(texture, ScreenShot::GenerateFilename("png")));
  EXPECT_EQ(PixelOfFile(data / "LastScreenShot.png"), engine::Color(1, 0, 0, 1));

  ASSERT_TRUE(ScreenShot::SaveTexture(texture, "shots/a.png"));
  EXPECT_TRUE(fs::is_regular_file(data / "shots/a.png"));

  fs::path folder = data / "given";
  fs::create_directories(folder);
  ASSERT_TRUE(ScreenShot::SaveTexture(texture, "b.png", folder.string()));
  EXPECT_TRUE(fs::is_regular_file(folder / "b.png"));
}

TEST_F(ScreenShotTest, RefusesNamesThatLeaveTheFolder) {
  fs::path data = harness.dataPath();
  fs::path folder = data / "given";
  fs::create_directories(folder);
  const std::string refused[] = {"../x", "shots/../../x", "/tmp/x", "a\\..\\x", "", std::string("x\0y", 3)};
  for (const std::string& name : refused) {
    EXPECT_FALSE(ScreenShot::SaveTexture(texture, name)) << name;
    EXPECT_FALSE(ScreenShot::SaveTexture(texture, name, folder.string())) << name;
    EXPECT_FALSE(ScreenShot::ResolveInside(name).has_value()) << name;
  }
  EXPECT_FALSE(fs::exists(data / "x"));  // "../x" from the given folder
  EXPECT_TRUE(fs::is_empty(folder));
  EXPECT_TRUE(engine::Log::contains("SaveTexture: refused file name '../x'", engine::LogLevel::Error));
}

TEST_F(ScreenShotTest, AnUnwritablePlaceIsAFailure) {
  fs::path data = harness.dataPath();
  std::ofstream(data / "file") << "x";  // a file where a folder is needed
  EXPECT_FALSE(ScreenShot::SaveTexture(texture, "file/a.png"));
  EXPECT_TRUE(engine::Log::contains("SaveTexture: could not write", engine::LogLevel::Error));
}

}  // namespace
