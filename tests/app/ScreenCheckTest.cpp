// The screen check lays a screen out in the game's canvas in every language and on both screens, and
// names what a player would meet: each way of breaking a screen shows as its own finding.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/RunProgram.h"

namespace {

namespace fs = std::filesystem;

// Id 1 fits everywhere; id 2 is long only in German.
constexpr const char* kLanguages = R"([
  { "Id": 1, "Chinese": "购买", "ChineseSimplified": "购买", "ChineseTraditional": "購買", "English": "Buy",
    "Japanese": "購入", "Korean": "구매", "German": "Kaufen", "French": "Acheter", "Portuguese": "Comprar",
    "Indonesian": "Beli" },
  { "Id": 2, "Chinese": "金币", "ChineseSimplified": "金币", "ChineseTraditional": "金幣", "English": "Coins",
    "Japanese": "コイン", "Korean": "코인", "German": "Ein sehr langer deutscher Text, der nicht passt",
    "French": "Pièces", "Portuguese": "Moedas", "Indonesian": "Koin" }
])";

std::string Label(const std::string& name, const std::string& id, const std::string& rect) {
  return R"({"name": ")" + name + R"(", "layer": "UI", "rect": )" + rect +
         R"(, "components": [{"type": "TextInfo", "fields": {"id": ")" + id +
         R"("}}, {"type": "MyText", "fields": {"fontSize": 48, "alignment": "MiddleCenter", "raycastTarget": false,
         "font": "Fonts/Alibaba"}}]})";
}

std::string Button(const std::string& name, const std::string& rect) {
  return R"({"name": ")" + name + R"(", "layer": "UI", "rect": )" + rect +
         R"(, "components": [{"type": "Image"}, {"type": "Button"}], "children": [)" +
         Label("Text", "1", R"({"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})") + "]}";
}

std::string Image(const std::string& name, const std::string& rect) {
  return R"({"name": ")" + name + R"(", "layer": "UI", "rect": )" + rect +
         R"(, "components": [{"type": "Image"}]})";
}

// A window over the whole screen; its own code (here a window class) is left out by the check.
std::string Screen(const std::vector<std::string>& children) {
  std::string list;
  for (const std::string& c : children) list += (list.empty() ? "" : ", ") + c;
  return R"({"format": 1, "root": {"name": "Screen", "layer": "UI",
    "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    "components": [{"type": "UIGameResultWindow"}], "children": [)" +
         list + "]}}";
}

const std::string kTitle = Label("Title", "2", R"({"anchoredPosition": [0, 300], "sizeDelta": [600, 80]})");
const std::string kTopOfScreen =
    R"({"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPosition": [0, -50], "sizeDelta": [300, 90]})";
const std::string kBuy = Button("Buy", R"({"anchoredPosition": [0, -250], "sizeDelta": [300, 120]})");

class ScreenCheckTest : public ::testing::Test {
 protected:
  ScreenCheckTest() {
    const fs::path source = fs::path(QUARNFELL_SOURCE_DIR) / "assets";
    fs::copy(source / "Fonts", assets.path() / "Fonts");
    fs::create_directories(assets.path() / "UI");
    fs::copy(source / "UI" / "UICanvas.template.json", assets.path() / "UI" / "UICanvas.template.json");
    fs::create_directories(assets.path() / "JsonData");
    testsupport::WriteFile(assets.path() / "JsonData" / "LanguageData.json", kLanguages);
    fs::create_directories(assets.path() / "Prefabs" / "UI" / "Shop");
  }

  // The check's exit code, and its report in `report`.
  int Check(const std::string& screen) {
    testsupport::WriteFile(assets.path() / "Prefabs" / "UI" / "Shop" / "Screen.template.json", screen);
    const std::string tool = (fs::path(QUARNFELL_BINARY_DIR) / "screen_check").string();
    const int code = testsupport::RunProgram({tool, assets.path().string()}, {}, assets.file("report.txt"));
    report = testsupport::ReadFile(assets.file("report.txt"));
    return code;
  }

  testsupport::TempDir assets;
  std::string report;
};

TEST_F(ScreenCheckTest, ASoundScreenPassesInEveryLanguageOnBothScreens) {
  const std::string title = Label("Title", "1", R"({"anchoredPosition": [0, 300], "sizeDelta": [600, 80]})");
  EXPECT_EQ(Check(Screen({title, kBuy})), 0) << report;
  EXPECT_EQ(report, "");
}

TEST_F(ScreenCheckTest, EachWayOfBreakingAScreenIsNamed) {
  struct Case {
    const char* what;
    std::string screen;
    std::string finding;
  };
  const Case cases[] = {
      {"a text too long for its box in one language", Screen({kTitle, kBuy}),
       "Prefabs/UI/Shop/Screen: Screen/Title: German, 1080x1920: the text passes its box: 2 line(s)"},
      {"two texts over each other",
       Screen({Label("Title", "1", R"({"sizeDelta": [600, 80]})"),
               Label("Price", "1", R"({"sizeDelta": [600, 80]})"), kBuy}),
       "Screen/Title: every language, 1080x1920: the text overlaps Screen/Price"},
      {"a button under another graphic",
       Screen({kBuy, Image("Cover", R"({"anchoredPosition": [0, -250], "sizeDelta": [400, 200]})")}),
       "Screen/Buy: every language, 1080x1920: the button's centre reaches Screen/Cover instead"},
      {"a button too small for a finger", Screen({Button("Buy", R"({"sizeDelta": [60, 120]})")}),
       "Screen/Buy: every language, 1080x1920: the button's hit area is 60 x 120, under 80 x 80"},
      {"a button under the notch", Screen({Button("Buy", kTopOfScreen)}),
       "Screen/Buy: every language, 1080x2340 notch: the button's centre lies outside the safe area"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Check(c.screen), 1) << c.what;
    EXPECT_NE(report.find(c.finding), std::string::npos) << c.what << ":\n" << report;
  }
}

TEST_F(ScreenCheckTest, AButtonKeptBelowTheNotchByTheSafeAreaFitterPasses) {
  const std::string page = R"({"name": "SafePage", "layer": "UI",
    "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    "components": [{"type": "ViewAdapter", "fields": {"_isTopAdapter": true}}], "children": [)" +
                           Button("Buy", kTopOfScreen) + "]}";
  EXPECT_EQ(Check(Screen({page})), 0) << report;
}

}  // namespace
