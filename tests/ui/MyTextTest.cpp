/*
 * Tests text components that take their content from the language table and their font from the
 * chosen language. The fixture loads its own table into the language controller, and MakeText
 * builds a label whose settings are complete before it wakes. From then on the label listens to
 * the controller's change event, so a language switch rewrites its text, swaps its font and runs a
 * stored action. Other tests cover locked texts, line breaks, changing the id from code and
 * leaving the event on destruction.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "data/tables/TableSource.h"
#include "ui/LanguageCtrl.h"
#include "ui/MyText.h"
#include "ui/TextInfo.h"

using namespace quarnfell_test;

namespace {

// In a raw string \\n stays as written, and the JSON parser turns it into a backslash followed by
// n. The text thus holds two plain characters, which become a line break only where the label asks
// for it.
constexpr const char* kTable = R"([
  { "Id": 1, "Chinese": "中", "ChineseSimplified": "简", "ChineseTraditional": "繁", "English": "en",
    "Japanese": "ja", "Korean": "ko", "German": "de", "French": "fr", "Portuguese": "pt", "Indonesian": "id" },
  { "Id": 2, "Chinese": "上\\n下", "ChineseSimplified": "", "ChineseTraditional": "", "English": "up\\ndown",
    "Japanese": "", "Korean": "", "German": "", "French": "", "Portuguese": "", "Indonesian": "" }
])";

class MyTextTest : public UiFixture {
 protected:
  MyTextTest() {
    files.write("languages/JsonData/LanguageData.json", kTable);
    // The source must be set before Init, which reads the table from it.
    TableSource::Set(TableSource::Folder(files.root() + "/languages"));
    languages = LanguageCtrl::Instance();
    languages->Init();  // the harness's device speaks English
  }
  MyText* MakeText(const std::string& id, bool lockFont = false, bool lineBreak = false) {
    engine::SceneObject* object = engine::SceneObject::create("label", ui().UIContent(), true);
    object->setActive(false);  // as a template: every component and field is there before it wakes
    TextInfo* info = object->addComponent<TextInfo>();
    info->id = id;
    info->isLockFont = lockFont;
    info->isLineBreak = lineBreak;
    MyText* text = object->addComponent<MyText>();
    object->setActive(true);
    return text;
  }
  static std::string FontOf(const MyText* text) { return text->font() ? text->font()->name() : "none"; }

  LanguageCtrl* languages = nullptr;
};

TEST_F(MyTextTest, ChoosingALanguageRefreshesEveryTextAndStoredAction) {
  MyText* label = MakeText("1");
  MyText* other = MakeText("1");
  EXPECT_EQ(label->text(), "en");
  EXPECT_EQ(FontOf(label), "Alibaba");
  int refreshed = 0;
  std::string built;
  // The action reads the label's text, so the value built after a switch shows whether it ran
  // before or after the new text was set. "ko!" means after.
  other->SetFontAction([&] {
    ++refreshed;
    built = other->text() + "!";
  });
  EXPECT_EQ(refreshed, 1) << "the action runs at once";

  languages->SetLanguage(PlayerLanguage::LanguageAt(5));  // the settings list's sixth entry
  EXPECT_EQ(languages->GetLanguage(), Language::Korean);
  EXPECT_EQ(label->text(), "ko");
  EXPECT_EQ(other->text(), "ko");
  EXPECT_EQ(refreshed, 2);
  EXPECT_EQ(built, "ko!");

  languages->SetLanguage(Language::Japanese);
  EXPECT_EQ(label->text(), "ja");
  EXPECT_EQ(FontOf(label), "MinJap");
}

TEST_F(MyTextTest, ALockedTextKeepsItsTextAndTakesTheFont) {
  MyText* locked = MakeText("1", /*lockFont=*/true);
  // Text set by hand would be replaced by row 1 at the next switch if the label weren't locked.
  // The lock covers the text alone, since the font still changes to the Thai one.
  locked->setText("score 12");
  languages->SetLanguage(Language::Thai);
  EXPECT_EQ(locked->text(), "score 12");
  EXPECT_EQ(FontOf(locked), "NotoSerifThai-Bold");
}

TEST_F(MyTextTest, LineBreaksOnlyWhenAsked) {
  EXPECT_EQ(MakeText("2", false, true)->text(), "up\ndown");
  EXPECT_EQ(MakeText("2", false, false)->text(), "up\\ndown");
}

TEST_F(MyTextTest, SetTextShowsTheIdAndKeepsTheArgumentsAside) {
  MyText* label = MakeText("2");
  label->SetText(1);
  EXPECT_EQ(label->text(), "en");
  // The last argument is the id and the ones before it are stored in order: "7" as arg0 and "x" as
  // arg1, with arg2 left empty. The shown text is row 2 without the arguments filled in.
  label->SetText("7", "x", std::string("2"));
  EXPECT_EQ(label->text(), "up\\ndown");
  EXPECT_EQ(label->Info().ToString(), "id:2  arg0:7  arg1:x  arg2:");
  // The new id is stored at once, but the label keeps showing row 2.
  label->SetFormatText("9", std::string("1"));
  EXPECT_EQ(label->text(), "up\\ndown") << "the format form does not show";
  EXPECT_EQ(label->Info().id, "1");
  label->SetText(999);
  EXPECT_EQ(label->text(), "");
}

TEST_F(MyTextTest, ADestroyedTextLeavesTheChangeEvent) {
  // Other texts in the scene may be subscribed too, so the count is compared with its earlier
  // value and not with a fixed number.
  const size_t before = languages->CurrentLanguageChageEvent.Count();
  MyText* label = MakeText("1");
  EXPECT_EQ(languages->CurrentLanguageChageEvent.Count(), before + 1);
  engine::Object::destroy(&label->sceneObject());
  harness().step();
  EXPECT_EQ(languages->CurrentLanguageChageEvent.Count(), before);
  // Raises the event once more after the label is gone; a subscription left behind would reach a
  // destroyed object here.
  languages->SetLanguage(Language::German);
}

}  // namespace
