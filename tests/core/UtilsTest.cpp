/*
 * Checks the Utils helpers for colours, numbers, files, UTF-8, line geometry and engine assets.
 * The pure functions are run over tables of inputs, including the ones that must throw. File tests
 * work in a temporary folder, and engine tests start a harness on an assets folder they write
 * themselves. Utils keeps its paths in static state, so both fixtures reset it in TearDown;
 * otherwise one test's folders would be seen by the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/Utils.h"
#include "engine/app/Application.h"
#include "engine/asset/Material.h"
#include "engine/asset/Sprite.h"
#include "engine/asset/Texture2D.h"
#include "engine/core/Log.h"
#include "engine/testing/EngineHarness.h"
#include "engine/text/Format.h"

namespace {

using Color = Utils::Color;

// The text is read in pairs: red, green, blue and an optional alpha that defaults to 1. Pairs
// after the fourth are ignored. The blank case splits into " F", "0 ", "0F" and "F ", which give
// 15, 0, 15 and 15.
TEST(Utils, HexToColor) {
  struct Case {
    const char* hex;
    Color expected;
  };
  const Case cases[] = {
      {"FF0000", {1, 0, 0, 1}},
      {"00FF0080", {0, 1, 0, 128 / 255.0f}},
      {"00000000", {0, 0, 0, 0}},
      {"ABCDEF", {0xAB / 255.0f, 0xCD / 255.0f, 0xEF / 255.0f, 1}},
      {"abcdef", {0xAB / 255.0f, 0xCD / 255.0f, 0xEF / 255.0f, 1}},
      {" F0 0FF ", {15 / 255.0f, 0, 15 / 255.0f, 15 / 255.0f}},  // blanks around a pair are accepted
      {"1122334455", {0x11 / 255.0f, 0x22 / 255.0f, 0x33 / 255.0f, 0x44 / 255.0f}},
  };
  for (const auto& c : cases) EXPECT_EQ(Utils::HexToColor(c.hex), c.expected) << c.hex;
  // An incomplete pair is a range error, while a complete pair that is not hex, a sign included,
  // is a format error.
  EXPECT_THROW(Utils::HexToColor("FFF"), std::out_of_range);
  EXPECT_THROW(Utils::HexToColor("FF00F"), std::out_of_range);
  EXPECT_THROW(Utils::HexToColor("GG0000"), engine::text::FormatError);
  EXPECT_THROW(Utils::HexToColor("-10000"), engine::text::FormatError);
}

TEST(Utils, StringConvertFloat) {
  struct Case {
    const char* text;
    float expected;
  };
  // Only the first two parts between dots count, so 1.2.3 gives 1.2. The zero in 2.05 must keep
  // its place, and -0.5 must keep its sign although its whole part is zero. Empty text gives 0.
  const Case cases[] = {{"1.5", 1.5f},     {"2.05", 2.05f},  {"7", 7.0f},    {"1.2.3", 1.2f},
                        {"0.001", 0.001f}, {"10.10", 10.1f}, {"", 0.0f},     {"-1.5", -1.5f},
                        {"-0.5", -0.5f},   {"-12", -12.0f},  {"3.25", 3.25f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(Utils::StringConvertFloat(c.text), c.expected) << c.text;
  // Once there is a dot, both sides of it need digits.
  const char* bad[] = {".5", "abc", "1.x", "1.", "x.5"};
  for (const char* b : bad) EXPECT_THROW(Utils::StringConvertFloat(b), engine::text::FormatError) << b;
}

TEST(Utils, ColourTextAndPacking) {
  EXPECT_EQ(Utils::ColorToHex({1, 0, 0, 1}), "FF0000FF");
  EXPECT_EQ(Utils::ColorToHex({0.5f, 0, 0, 0}), "80000000");                  // 127.5 rounds to the even 128
  EXPECT_EQ(Utils::ColorToHex({0.5f / 255.0f * 5.0f, 0, 0, 0}), "02000000");  // 2.5 to 2
  // Alpha goes into the top byte, followed by red, green and blue, unlike the hex text above,
  // which ends with alpha.
  EXPECT_EQ(Utils::Color32ToInt({0x11, 0x22, 0x33, 0x44}), 0x44112233);
  // Full alpha sets the sign bit, so opaque black is the negative number -16777216.
  EXPECT_EQ(Utils::Color32ToInt({0, 0, 0, 0xFF}), static_cast<int32_t>(0xFF000000u));
}

// Accepts digits only, and only if the value is above zero: 007 passes, while 0 and 000 do not.
TEST(Utils, IsInteger) {
  const char* yes[] = {"1", "007", "120", "9"};
  const char* no[] = {"", "0", "000", "-1", "1.0", "1a", " 1"};
  for (const char* s : yes) EXPECT_TRUE(Utils::IsInteger(s)) << s;
  for (const char* s : no) EXPECT_FALSE(Utils::IsInteger(s)) << s;
}

class UtilsFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::resetForTests();
    engine::Log::setConsoleOutput(false);
    // The test's name keeps the folders of two tests apart.
    root = std::filesystem::temp_directory_path() /
           ("quarnfell_utils_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The same name can come up in a later run, so leftovers of an interrupted one are removed
    // first.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "data" / "sub");
    for (const char* name : {"a.png", "b.png", "c.txt", "sub/d.png"})
      std::ofstream(root / "data" / name) << "x";
    // Lies one level above the data folder, as a real target for names that try to climb out of
    // it.
    std::ofstream(root / "secret.png") << "x";
    Utils::SetPaths({(root / "data").string(), "/assets/StreamingAssets", false});
  }
  void TearDown() override {
    std::filesystem::remove_all(root);
    Utils::ResetForTests();
    engine::Log::resetForTests();
  }
  std::filesystem::path root;
};

TEST_F(UtilsFiles, PathsAndExistence) {
  EXPECT_EQ(Utils::GetDefaultFilePath(), (root / "data").string() + "/");
  EXPECT_EQ(Utils::GetStreamingAssetsPath(), "file:///assets/StreamingAssets/");
  Utils::SetPaths({"/p", "/s", true});
  EXPECT_EQ(Utils::GetStreamingAssetsPath(), "/s/");
  // The data folder is set again because the default-path checks below resolve names against it.
  Utils::SetPaths({(root / "data").string(), "/s", false});

  EXPECT_TRUE(Utils::IsFileExistByPath((root / "data" / "a.png").string()));
  EXPECT_FALSE(Utils::IsFileExistByPath((root / "data" / "sub").string()));
  EXPECT_TRUE(Utils::IsFileExistInDefaultPath("sub/d.png"));
  // Both names that climb out lead to the existing secret.png, so false here means the name was
  // refused, not that the file was absent.
  const char* refused[] = {"../secret.png", "sub/../../secret.png", "/etc/passwd", "a\\b", ""};
  for (const char* name : refused) EXPECT_FALSE(Utils::IsFileExistInDefaultPath(name)) << name;

  std::string made = (root / "made" / "deep").string();
  EXPECT_FALSE(Utils::IsDirectoryExist(made));
  // Creates the missing parent as well as the last folder.
  Utils::CreateDir(made);
  EXPECT_TRUE(Utils::IsDirectoryExist(made));
}

TEST_F(UtilsFiles, ListsMatchingFilesOfOneFolderOnly) {
  auto names = Utils::GetAllFileFullNameInDir((root / "data").string(), "*.png");
  // Directory iteration has no fixed order, so the names are sorted before comparing.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{(root / "data" / "a.png").string(),
                                             (root / "data" / "b.png").string()}));
  EXPECT_EQ(Utils::GetAllFileFullNameInDir((root / "data").string(), "?.txt").size(), 1u);
  // The pattern matches file names only. Followed as a path, this one would find secret.png, and
  // the next one sub/d.png.
  EXPECT_TRUE(Utils::GetAllFileFullNameInDir((root / "data").string(), "../*.png").empty());
  EXPECT_TRUE(Utils::GetAllFileFullNameInDir((root / "data").string(), "sub/*.png").empty());
  EXPECT_TRUE(Utils::GetAllFileFullNameInDir((root / "none").string(), "*").empty());
  EXPECT_TRUE(engine::Log::contains("", engine::LogLevel::Error));
}

TEST(Utils, Utf8BytesRoundTripAndInvalidBytesAreReplaced) {
  auto bytes = Utils::StringToUTF8ByteArray("名字");
  EXPECT_EQ(bytes.size(), 6u);
  EXPECT_EQ(Utils::UTF8ByteArrayToString(bytes), "名字");
  // The byte FF cannot occur in UTF-8 and becomes U+FFFD, whose encoding is the three bytes
  // expected here.
  EXPECT_EQ(Utils::UTF8ByteArrayToString({'a', 0xFF}), "a\xEF\xBF\xBD");
}

// The lines have no ends, so a meeting point behind a start counts. In the oblique case one step
// along the first line and three along the second both reach (1, 0, 3). Skew, parallel and
// identical lines give false, as does a zero direction.
TEST(Utils, IsLineCross) {
  using V = engine::Vector3;
  struct Case {
    const char* name;
    V p1, v1, p2, v2;
    bool crosses;
    V point;
  };
  // The last two cases set the tolerance. Their directions have cross products about 1e-6 and 1e-8
  // long, and both count as not crossing, so callers should not pass very short directions.
  const Case cases[] = {
      {"perpendicular in the plane", {0, 0, 0}, {1, 0, 0}, {2, -1, 0}, {0, 1, 0}, true, {2, 0, 0}},
      {"meeting behind the start", {0, 0, 0}, {1, 1, 0}, {-3, 0, 0}, {0, 1, 0}, true, {-3, -3, 0}},
      {"directions of any length", {1, 1, 1}, {0, 0, 5}, {1, 4, 3}, {0, -0.5f, 0}, true, {1, 1, 3}},
      {"oblique in another plane", {0, 0, 2}, {1, 0, 1}, {4, 0, 0}, {-1, 0, 1}, true, {1, 0, 3}},
      {"parallel", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0}, false, {}},
      {"opposite directions", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, false, {}},
      {"the same line", {0, 0, 0}, {0, 1, 0}, {0, 5, 0}, {0, 1, 0}, false, {}},
      {"skew lines", {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, false, {}},
      {"a zero direction", {0, 0, 0}, {0, 0, 0}, {1, 1, 0}, {0, 1, 0}, false, {}},
      {"nearly parallel", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1e-6f, 0}, false, {}},
      {"tiny directions", {0, 0, 0}, {1e-4f, 0, 0}, {1, 1, 0}, {0, 1e-4f, 0}, false, {}},
  };
  for (const Case& c : cases) {
    // Starts with a value that no case expects, which shows that a failed call also writes the
    // result and sets it to zero.
    V result{9, 9, 9};
    EXPECT_EQ(Utils::IsLineCross(result, c.p1, c.v1, c.p2, c.v2), c.crosses) << c.name;
    EXPECT_EQ(result, c.point) << c.name << ": " << result.x << "," << result.y << "," << result.z;
  }
}

class UtilsOnEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::resetForTests();
    engine::Log::setConsoleOutput(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "quarnfell-utils-XXXXXX").string();
    // mkdtemp replaces the X characters in place and creates the folder, so it needs a writable
    // buffer rather than a temporary or a literal.
    assets = mkdtemp(pattern.data());
    std::filesystem::create_directories(assets / "SpritesRuntime");
    std::filesystem::create_directories(assets / "Textures");
    // Width and height differ, and the sprite test recognises this texture by its width of 4.
    engine::Texture2D tex(4, 2);
    auto png = tex.encodeToPNG();
    std::ofstream(assets / "Textures/star.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    Write("SpritesRuntime/star.template.json",
          R"({"format": 1, "root": {"name": "star", "components": [
               {"type": "SpriteRenderer", "fields": {"sprite": "Textures/star"}}]}})");
    // A valid template without a sprite renderer, for the case where there is nothing to return.
    Write("SpritesRuntime/bare.template.json", R"({"format": 1, "root": {"name": "bare"}})");
    engine::testing::HarnessOptions options;
    options.assetsRoot = assets.string();
    // Built last, when the assets folder it is pointed at has been filled.
    harness = std::make_unique<engine::testing::EngineHarness>(options);
  }
  void TearDown() override {
    // The engine goes before the folder it runs on is deleted.
    harness.reset();
    Utils::ResetForTests();
    std::filesystem::remove_all(assets);
    engine::Log::resetForTests();
  }
  void Write(const char* relative, std::string_view text) { std::ofstream(assets / relative) << text; }
  std::filesystem::path assets;
  // Held by pointer because its options need the temporary folder, which exists only once SetUp
  // has run.
  std::unique_ptr<engine::testing::EngineHarness> harness;
};

TEST_F(UtilsOnEngine, PathsFollowTheRunningEngineUntilSet) {
  EXPECT_EQ(Utils::GetDefaultFilePath(), harness->dataPath() + "/");
  EXPECT_EQ(Utils::GetStreamingAssetsPath(), "file://" + assets.string() + "/StreamingAssets/");
  engine::Application::setPlatform(engine::RuntimePlatform::Android);
  EXPECT_EQ(Utils::GetStreamingAssetsPath(), assets.string() + "/StreamingAssets/");
  Utils::SetPaths({"/p", "/s", false});
  EXPECT_EQ(Utils::GetDefaultFilePath(), "/p/");
  // Drops the paths set above, after which the engine's own are used again.
  Utils::ResetForTests();
  EXPECT_EQ(Utils::GetDefaultFilePath(), harness->dataPath() + "/");
}

TEST_F(UtilsOnEngine, LoadSpriteReadsTheTemplatesSpriteRenderer) {
  auto sprite = Utils::LoadSprite("star");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->texture()->width(), 4);
  // A template without a renderer, a missing template and a name that climbs out of the folder all
  // give null instead of throwing.
  EXPECT_EQ(Utils::LoadSprite("bare"), nullptr);
  EXPECT_EQ(Utils::LoadSprite("missing"), nullptr);
  EXPECT_EQ(Utils::LoadSprite("../Textures/star"), nullptr);
  EXPECT_TRUE(engine::Log::contains("LoadSprite: no sprite renderer on SpritesRuntime/missing",
                                    engine::LogLevel::Error));
}

TEST_F(UtilsOnEngine, GreyMaterialIsMadeOnce) {
  auto grey = Utils::uiGreyMat();
  ASSERT_NE(grey, nullptr);
  EXPECT_EQ(grey->shader()->name(), "UI/UIGrey");
  // Compares the pointers: the second call must return the same material, not an equal one.
  EXPECT_EQ(Utils::uiGreyMat(), grey);
}

}  // namespace
