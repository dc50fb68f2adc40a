#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/Utils.h"
#include "engine/Log.h"
#include "engine/Text.h"

namespace {

using Color = Utils::Color;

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
  const Case cases[] = {{"1.5", 1.5f},     {"2.05", 2.05f},  {"7", 7.0f},    {"1.2.3", 1.2f},
                        {"0.001", 0.001f}, {"10.10", 10.1f}, {"", 0.0f},     {"-1.5", -1.5f},
                        {"-0.5", -0.5f},   {"-12", -12.0f},  {"3.25", 3.25f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(Utils::StringConvertFloat(c.text), c.expected) << c.text;
  const char* bad[] = {".5", "abc", "1.x", "1.", "x.5"};
  for (const char* b : bad) EXPECT_THROW(Utils::StringConvertFloat(b), engine::text::FormatError) << b;
}

TEST(Utils, ColourTextAndPacking) {
  EXPECT_EQ(Utils::ColorToHex({1, 0, 0, 1}), "FF0000FF");
  EXPECT_EQ(Utils::ColorToHex({0.5f, 0, 0, 0}), "80000000");                  // 127.5 rounds to the even 128
  EXPECT_EQ(Utils::ColorToHex({0.5f / 255.0f * 5.0f, 0, 0, 0}), "02000000");  // 2.5 to 2
  EXPECT_EQ(Utils::Color32ToInt({0x11, 0x22, 0x33, 0x44}), 0x44112233);
  EXPECT_EQ(Utils::Color32ToInt({0, 0, 0, 0xFF}), static_cast<int32_t>(0xFF000000u));
}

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
    root = std::filesystem::temp_directory_path() /
           ("quarnfell_utils_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "data" / "sub");
    for (const char* name : {"a.png", "b.png", "c.txt", "sub/d.png"})
      std::ofstream(root / "data" / name) << "x";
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
  Utils::SetPaths({(root / "data").string(), "/s", false});

  EXPECT_TRUE(Utils::IsFileExistByPath((root / "data" / "a.png").string()));
  EXPECT_FALSE(Utils::IsFileExistByPath((root / "data" / "sub").string()));
  EXPECT_TRUE(Utils::IsFileExistInDefaultPath("sub/d.png"));
  const char* refused[] = {"../secret.png", "sub/../../secret.png", "/etc/passwd", "a\\b", ""};
  for (const char* name : refused) EXPECT_FALSE(Utils::IsFileExistInDefaultPath(name)) << name;

  std::string made = (root / "made" / "deep").string();
  EXPECT_FALSE(Utils::IsDirectoryExist(made));
  Utils::CreateDir(made);
  EXPECT_TRUE(Utils::IsDirectoryExist(made));
}

TEST_F(UtilsFiles, ListsMatchingFilesOfOneFolderOnly) {
  auto names = Utils::GetAllFileFullNameInDir((root / "data").string(), "*.png");
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{(root / "data" / "a.png").string(),
                                             (root / "data" / "b.png").string()}));
  EXPECT_EQ(Utils::GetAllFileFullNameInDir((root / "data").string(), "?.txt").size(), 1u);
  EXPECT_TRUE(Utils::GetAllFileFullNameInDir((root / "data").string(), "../*.png").empty());
  EXPECT_TRUE(Utils::GetAllFileFullNameInDir((root / "data").string(), "sub/*.png").empty());
  EXPECT_TRUE(Utils::GetAllFileFullNameInDir((root / "none").string(), "*").empty());
  EXPECT_TRUE(engine::Log::contains("", engine::LogLevel::Error));
}

TEST(Utils, Utf8BytesRoundTripAndInvalidBytesAreReplaced) {
  auto bytes = Utils::StringToUTF8ByteArray("名字");
  EXPECT_EQ(bytes.size(), 6u);
  EXPECT_EQ(Utils::UTF8ByteArrayToString(bytes), "名字");
  EXPECT_EQ(Utils::UTF8ByteArrayToString({'a', 0xFF}), "a\xEF\xBF\xBD");
}

}  // namespace
