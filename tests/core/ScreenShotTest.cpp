/*
 * Checks that textures and screen captures end up as correct PNG files in the permitted folder,
 * and that each failure is reported. The first fixture saves a tiny texture directly and tries
 * names that would leave the folder. The second builds a small scene, starts capture routines on a
 * host behaviour and steps the harness until they finish. A capture hands its texture to a
 * callback, which receives null when the capture fails, so the tests look at the callback as well
 * as the file.
 */
#include "core/ScreenShot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "core/Utils.h"
#include "engine/asset/Texture2D.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineHarness.h"

namespace {

namespace fs = std::filesystem;

class ScreenShotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::resetForTests();
    engine::Log::setConsoleOutput(false);
    // The single red pixel sits in a corner off the diagonal, so flipping, mirroring or
    // transposing the image would move it away from (1, 0).
    texture.setPixel(1, 0, engine::Color(1, 0, 0, 1));
  }
  void TearDown() override { engine::Log::resetForTests(); }
  // Reads the file back through the decoder. The texture starts at 1 x 1 and must take the size of
  // the image, or (1, 0) would lie outside it.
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

  // No test code creates "shots", so saving has to make the missing sub-folder.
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
  // The names cover climbing out directly, climbing out after entering a sub-folder, an absolute
  // path, backslashes as separators, no name at all, and an embedded zero byte. The explicit
  // length 3 keeps that byte in the string; a system call taking a C string would see only "x".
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
  // The name stays inside the data folder, so it passes the name check and the failure comes from
  // the write itself.
  EXPECT_FALSE(ScreenShot::SaveTexture(texture, "file/a.png"));
  EXPECT_TRUE(engine::Log::contains("SaveTexture: could not write", engine::LogLevel::Error));
}

// A 400 x 400 screen: a blue background and a red square over the bottom-left quarter, so a capture
// that comes out upside down or mirrored shows.
class ScreenCaptureTest : public ::testing::Test {
 protected:
  // An empty behaviour whose only task is to run the capture routines. It lives on its own object,
  // so destroying the camera does not stop them.
  struct Host : engine::Behaviour {};

  // Static because the harness member is built from it while the fixture is still under
  // construction, before SetUp runs.
  static engine::testing::HarnessOptions Options() {
    engine::testing::HarnessOptions options;
    options.screenWidth = 400;
    options.screenHeight = 400;
    return options;
  }
  void SetUp() override {
    engine::Log::resetForTests();
    engine::Log::setConsoleOutput(false);
    engine::SceneObject* eye = engine::SceneObject::create("Camera");
    eye->transform().setPosition({0.f, 0.f, -10.f});
    camera = eye->addComponent<engine::Camera>();
    camera->orthographicSize = 2.f;  // 4 x 4 units on 400 pixels
    camera->backgroundColor = engine::Color(0.f, 0.f, 1.f, 1.f);
    auto tex = std::make_shared<engine::Texture2D>(20, 20);
    for (auto& p : tex->pixelData()) p = engine::Color32(255, 0, 0, 255);
    engine::SceneObject* square = engine::SceneObject::create("Square");
    // The sprite is 20 pixels at 10 pixels per unit, so 2 units wide, and it is centred on (-1,
    // -1). It covers -2 to 0 on both axes, which at 100 screen pixels per unit is pixels 0 to 200.
    square->transform().setPosition({-1.f, -1.f, 0.f});
    square->addComponent<engine::SpriteRenderer>()->sprite =
        engine::Sprite::create(tex, engine::Rect(0.f, 0.f, 20.f, 20.f), {0.5f, 0.5f}, 10.f);
    host = engine::SceneObject::create("Host")->addComponent<Host>();
    harness.step();
  }
  void TearDown() override {
    // ImageScale is static and outlives the test, so a scale left behind would shrink the captures
    // of later tests.
    ScreenShot::ImageScale = {1.f, 1.f};
    engine::Log::resetForTests();
  }
  // Counting the calls tells a callback that received null from one that never ran, since got is
  // null in both cases.
  ScreenShot::CaptureCallback Keep() {
    return [this](std::shared_ptr<engine::Texture2D> texture) {
      ++calls;
      got = std::move(texture);
    };
  }
  // Gives null for a file that is missing or cannot be decoded, so callers can assert on it before
  // looking at pixels.
  static std::shared_ptr<engine::Texture2D> ReadPng(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto back = std::make_shared<engine::Texture2D>(1, 1);
    if (!back->loadImage(bytes)) return nullptr;
    return back;
  }
  // Red at the bottom left, blue at the top right, at the texture's own size.
  static void ExpectTheScene(const engine::Texture2D& t) {
    const int w = t.width();
    const int h = t.height();
    EXPECT_EQ(t.getPixel32(w / 8, h / 8), engine::Color32(255, 0, 0, 255));
    EXPECT_EQ(t.getPixel32(w - 1 - w / 8, h - 1 - h / 8), engine::Color32(0, 0, 255, 255));
    EXPECT_EQ(t.getPixel32(w / 8, h - 1 - h / 8), engine::Color32(0, 0, 255, 255));
  }

  engine::testing::EngineHarness harness{Options()};
  engine::Camera* camera = nullptr;
  Host* host = nullptr;
  std::shared_ptr<engine::Texture2D> got;
  int calls = 0;
};

TEST_F(ScreenCaptureTest, TheScreenAndACameraAreSavedAtTheEndOfTheFrame) {
  const fs::path data = harness.dataPath();
  host->startRoutine(ScreenShot::CaptureByReadPixels(Keep()));
  harness.step();
  ASSERT_EQ(calls, 1);
  ASSERT_NE(got, nullptr);
  ExpectTheScene(*got);
  std::shared_ptr<engine::Texture2D> screen = ReadPng(data / "LastScreenShot.png");
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->width(), 400);
  ExpectTheScene(*screen);

  // Different factors for width and height show that each is applied to its own side: 400 becomes
  // 200 wide and 100 high.
  ScreenShot::ImageScale = {0.5f, 0.25f};
  host->startRoutine(ScreenShot::CaptureByCamera(camera, Keep(), "shots/camera.png"));
  harness.step();
  ASSERT_EQ(calls, 2);
  std::shared_ptr<engine::Texture2D> scaled = ReadPng(data / "shots/camera.png");
  ASSERT_NE(scaled, nullptr);
  EXPECT_EQ(scaled->width(), 200);
  EXPECT_EQ(scaled->height(), 100);
  ExpectTheScene(*scaled);

  // The earlier screen capture wrote this same default name, so the old file must go before its
  // presence can prove anything about the camera capture.
  fs::remove(data / "LastScreenShot.png");
  host->startRoutine(ScreenShot::CaptureByCamera(camera, Keep()));
  harness.step();
  EXPECT_NE(ReadPng(data / "LastScreenShot.png"), nullptr);
}

TEST_F(ScreenCaptureTest, ACameraGoneOrANameOutsideTheDataFolderGivesNothing) {
  host->startRoutine(ScreenShot::CaptureByCamera(camera, Keep(), "../outside.png"));
  harness.step();
  // A refused name still leads to a callback, so a caller waiting for the result is not left
  // hanging.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(got, nullptr);
  EXPECT_FALSE(fs::exists(fs::path(harness.dataPath()).parent_path() / "outside.png"));

  host->startRoutine(ScreenShot::CaptureByCamera(camera, Keep()));
  // The camera is destroyed after the routine has started but before the frame ends, so the
  // routine has to check it again just before capturing.
  engine::Object::destroyImmediate(&camera->sceneObject());
  harness.step();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(got, nullptr);
  EXPECT_TRUE(engine::Log::contains("CaptureByCamera: the camera is gone", engine::LogLevel::Error));
}

TEST_F(ScreenCaptureTest, TheEngineScreenshotIsPolledForUntilItIsWritten) {
  const fs::path path = fs::path(harness.dataPath()) / "engine.png";
  // This overload takes the path first and leaves the writing to the engine, so the routine can
  // only poll until the file exists.
  host->startRoutine(ScreenShot::CaptureByCamera(path.string(), Keep()));
  harness.step();
  EXPECT_EQ(calls, 0) << "the file is written at the next frame and found at the first poll after it";
  harness.runFor(0.1f);
  ASSERT_EQ(calls, 1);
  ASSERT_NE(got, nullptr);
  ExpectTheScene(*got);
  std::shared_ptr<engine::Texture2D> file = ReadPng(path);
  ASSERT_NE(file, nullptr);
  ExpectTheScene(*file);
}

TEST_F(ScreenCaptureTest, AnEngineScreenshotThatNeverAppearsTimesOutAfterFiveSeconds) {
  // The folder does not exist, so the engine cannot write the file and polling never succeeds.
  const std::string path = (fs::path(harness.dataPath()) / "missing-folder" / "engine.png").string();
  host->startRoutine(ScreenShot::CaptureByCamera(path, Keep()));
  // The first run stops just short of the limit, and the next 0.2 seconds bring the total to 5.1,
  // past it. The callback must come in that second stretch.
  harness.runFor(4.9f);
  EXPECT_EQ(calls, 0);
  harness.runFor(0.2f);
  ASSERT_EQ(calls, 1);
  EXPECT_EQ(got, nullptr);
  EXPECT_TRUE(engine::Log::contains("ScreenCapture timeout!!!Path===" + path, engine::LogLevel::Error));
}

}  // namespace
