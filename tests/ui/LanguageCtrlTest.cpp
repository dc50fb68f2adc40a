/*
 * Runs the language controller against a small table and three font files written to a temporary
 * folder. A test starts an engine for a chosen device language, calls Init, which loads the table
 * and then the fonts, and reads back language, text and font. Further tests cover the mapping
 * between languages and saved indices, the errors of failed lookups, the order of change events
 * and a table that can't be loaded. Start must come before the controller is used, since it builds
 * the engine and points the table source at the folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "UiTestFolder.h"
#include "data/tables/TableLoadError.h"
#include "data/tables/TableSource.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineHarness.h"
#include "ui/LanguageCtrl.h"

using engine::SystemLanguage;

namespace {

// One text per column, so every lookup shows which column it read.
constexpr const char* kTable = R"([
  { "Id": 1, "Chinese": "中", "ChineseSimplified": "简", "ChineseTraditional": "繁", "English": "en",
    "Japanese": "ja", "Korean": "ko", "German": "de", "French": "fr", "Portuguese": "pt", "Indonesian": "id" },
  { "Id": 2, "Chinese": "", "ChineseSimplified": "", "ChineseTraditional": "", "English": "two",
    "Japanese": "", "Korean": "", "German": "", "French": "", "Portuguese": "", "Indonesian": "" }
])";

// The constructor only writes the files. The engine starts in Start, so a test can pick the device
// language first, or run through several languages one after another.
class LanguageCtrlTest : public ::testing::Test {
 protected:
  LanguageCtrlTest() {
    engine::Log::setConsoleOutput(false);
    files.write("JsonData/LanguageData.json", kTable);
    // Fonts are compared by name, and these file names are the font names the tests expect.
    files.write("Fonts/Alibaba.font.json", R"({"ttf": ""})");
    files.write("Fonts/MinJap.font.json", R"({"ttf": ""})");
    files.write("Fonts/NotoSerifThai-Bold.font.json", R"({"ttf": ""})");
  }
  void Start(SystemLanguage device) {
    engine::testing::HarnessOptions options;
    options.assetsRoot = files.root();
    options.language = device;
    // The old engine is destroyed before the new one is built. Assignment alone would construct
    // the second while the first still lives.
    harness.reset();
    harness = std::make_unique<engine::testing::EngineHarness>(options);
    TableSource::Set(TableSource::Folder(files.root()));
    // Messages from the start-up are dropped, so later log checks see what the test caused.
    engine::Log::clearRecorded();
  }
  // The word "none" makes the time before any font is loaded visible, which the event test relies
  // on.
  static std::string FontName(const LanguageCtrl* ctrl) {
    return ctrl->CurrentFont() ? ctrl->CurrentFont()->name() : "none";
  }

  quarnfell_test::UiTestFolder files;
  std::unique_ptr<engine::testing::EngineHarness> harness;
};

struct DeviceCase {
  SystemLanguage device;
  Language language;
  const char* text;
  const char* font;
};

TEST_F(LanguageCtrlTest, TheDeviceLanguageChoosesTheColumnAndTheFont) {
  // Thai, Swedish, Russian and Arabic have no column in the table, so their text comes from the
  // English one while the controller still reports the device's own language. An unknown device
  // language becomes English itself. Thai and Japanese have their own fonts, and the other rows
  // share Alibaba.
  const DeviceCase cases[] = {
      {SystemLanguage::Thai, Language::Thai, "en", "NotoSerifThai-Bold"},
      {SystemLanguage::Swedish, Language::Swedish, "en", "Alibaba"},
      {SystemLanguage::Japanese, Language::Japanese, "ja", "MinJap"},
      {SystemLanguage::Chinese, Language::Chinese, "中", "Alibaba"},
      {SystemLanguage::ChineseSimplified, Language::ChineseSimplified, "简", "Alibaba"},
      {SystemLanguage::ChineseTraditional, Language::ChineseTraditional, "繁", "Alibaba"},
      {SystemLanguage::German, Language::German, "de", "Alibaba"},
      {SystemLanguage::Indonesian, Language::Indonesian, "id", "Alibaba"},
      {SystemLanguage::Russian, Language::Russian, "en", "Alibaba"},
      {SystemLanguage::Arabic, Language::Arabic, "en", "Alibaba"},
      {SystemLanguage::Unknown, Language::English, "en", "Alibaba"},
  };
  for (const DeviceCase& c : cases) {
    SCOPED_TRACE(engine::enumToString(c.language));
    // Each case gets a fresh engine, so no language or font carries over from the case before.
    Start(c.device);
    LanguageCtrl* ctrl = LanguageCtrl::Instance();
    ctrl->Init();
    EXPECT_EQ(ctrl->GetLanguage(), c.language);
    EXPECT_EQ(ctrl->GetLanguageById(1), c.text);
    EXPECT_EQ(FontName(ctrl), c.font);
  }
}

TEST_F(LanguageCtrlTest, ANewPlayerOnAThaiDeviceIsSavedAsEnglishAndNextStartsInTheGeneralFont) {
  Start(SystemLanguage::Thai);
  LanguageCtrl* ctrl = LanguageCtrl::Instance();
  ctrl->Init();
  // Thai is not in the settings list, so its index is that of English, 3. Saving therefore loses
  // the device language, and the next start shows English text in the general font instead of the
  // Thai one.
  const int saved = PlayerLanguage::IndexOf(ctrl->GetLanguage());
  EXPECT_EQ(saved, 3);

  ctrl->SetLanguage(PlayerLanguage::LanguageAt(saved));  // the returning player's saved choice
  EXPECT_EQ(ctrl->GetLanguage(), Language::English);
  EXPECT_EQ(ctrl->GetLanguageById(1), "en");
  EXPECT_EQ(FontName(ctrl), "Alibaba");
}

// The indices are stored with the player, so reordering the list would change the language of
// existing saves. The ten listed languages map both ways.
TEST(PlayerLanguageTest, SavedIndicesFollowTheSettingsList) {
  const std::pair<int, Language> list[] = {{0, Language::Chinese},
                                           {1, Language::ChineseSimplified},
                                           {2, Language::ChineseTraditional},
                                           {3, Language::English},
                                           {4, Language::Japanese},
                                           {5, Language::Korean},
                                           {6, Language::German},
                                           {7, Language::French},
                                           {8, Language::Portuguese},
                                           {9, Language::Indonesian}};
  for (auto [index, language] : list) {
    EXPECT_EQ(PlayerLanguage::LanguageAt(index), language);
    EXPECT_EQ(PlayerLanguage::IndexOf(language), index);
  }
  // A language outside the list maps to 3, so turning it into an index and back yields English.
  for (Language unlisted :
       {Language::Swedish, Language::Danish, Language::Thai, Language::Arabic, Language::Russian})
    EXPECT_EQ(PlayerLanguage::IndexOf(unlisted), 3);
  // Indices below 0 or above 9 also give English, so a damaged or outdated save still yields a
  // usable language.
  for (int outside : {-1, 10, 99}) EXPECT_EQ(PlayerLanguage::LanguageAt(outside), Language::English);
}

TEST_F(LanguageCtrlTest, MissingAndEmptyIdsGiveTheEmptyTextWithTheirErrors) {
  Start(SystemLanguage::English);
  LanguageCtrl* ctrl = LanguageCtrl::Instance();
  ctrl->Init();
  // Init's own messages are cleared, so the errors found below come from the lookups.
  engine::Log::clearRecorded();

  EXPECT_EQ(ctrl->GetLanguageById(999), "");
  EXPECT_TRUE(engine::Log::contains("语言表没有999编号", engine::LogLevel::Error));
  // The string form has its own error for an empty id. Text that is no number, such as "abc", is
  // reported like an absent row and doesn't throw, while "2" finds row 2.
  EXPECT_EQ(ctrl->GetLanguageById(std::string_view("")), "");
  EXPECT_TRUE(engine::Log::contains("多语言id为空", engine::LogLevel::Error));
  EXPECT_EQ(ctrl->GetLanguageById(std::string_view("abc")), "");
  EXPECT_TRUE(engine::Log::contains("语言表没有abc编号", engine::LogLevel::Error));
  EXPECT_EQ(ctrl->GetLanguageById(std::string_view("2")), "two");
}

TEST_F(LanguageCtrlTest, TheChangeEventReachesLiveSubscribersAfterTheFontIsChosen) {
  Start(SystemLanguage::English);
  LanguageCtrl* ctrl = LanguageCtrl::Instance();
  std::vector<std::string> seen;
  // The entry includes the font name at the moment of the call, which shows whether the font was
  // already chosen when the event was raised.
  ctrl->CurrentLanguageChageEvent.Add([&] { seen.push_back("a:" + FontName(ctrl)); });
  auto removed = ctrl->CurrentLanguageChageEvent.Add([&] { seen.push_back("removed"); });
  engine::SceneObject* owner = engine::SceneObject::create("text");
  // This subscription is tied to an object: once the owner is destroyed, the callback is no longer
  // run, with no call to Remove.
  ctrl->CurrentLanguageChageEvent.Add([&] { seen.push_back("owned"); },
                                      engine::Handle<engine::Object>(owner));
  ctrl->CurrentLanguageChageEvent.Remove(removed);

  ctrl->Init();  // the table's raise comes before the fonts are loaded, the device's after
  // Two raises reach two subscribers in the order they were added. The removed one is absent from
  // both rounds.
  EXPECT_EQ(seen, (std::vector<std::string>{"a:none", "owned", "a:Alibaba", "owned"}));

  seen.clear();
  engine::Object::destroy(owner);
  // The destruction is completed within this frame, so the raise below finds the owner gone.
  harness->step();
  ctrl->SetLanguage(Language::Japanese);
  EXPECT_EQ(seen, (std::vector<std::string>{"a:MinJap"}));
}

TEST_F(LanguageCtrlTest, AMissingOrBrokenTableStopsTheStart) {
  Start(SystemLanguage::English);
  // The text "one" can't be read as a numeric Id. The file is replaced after Start and still takes
  // effect, because the table is read in Init.
  files.write("JsonData/LanguageData.json", R"([{ "Id": "one" }])");
  EXPECT_THROW(LanguageCtrl::Instance()->Init(), TableLoadError);
  std::filesystem::remove(std::filesystem::path(files.root()) / "JsonData/LanguageData.json");
  // A failed Init doesn't mark the controller as ready: the second call loads again and throws for
  // the absent file too.
  EXPECT_THROW(LanguageCtrl::Instance()->Init(), TableLoadError);
}

}  // namespace
