// The text entry, typed into through the window's input: text events for characters, keys for editing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace quarnfell_test {
namespace {

using engine::SceneObject;

// Each test drives one field named Name, with a Text child that shows its content, and checks what
// the field holds and what it reported. The two listeners append to values and ends, so order and
// number of calls are tested along with the strings. The field starts unfocused, so a test taps it
// before typing. Typed text raises a change, and losing focus raises the end of the edit.
class InputFieldTest : public UiFixture {
 protected:
  void SetUp() override {
    // The base runs first, since the lines below build on its canvas.
    UiFixture::SetUp();
    SceneObject* o = makeRect("Name", canvas, {0.f, 300.f}, {400.f, 80.f});
    o->addComponent<engine::Image>();
    field = o->addComponent<engine::InputField>();
    shown = makeRect("Text", o)->addComponent<engine::Text>();
    field->setTextComponent(shown);
    field->onValueChanged.addListener([this](const std::string& t) { values.push_back(t); });
    field->onEndEdit.addListener([this](const std::string& t) { ends.push_back(t); });
    // A second target away from the field, for the test that moves the tap off it.
    makeTarget("Elsewhere", canvas, {0.f, -300.f});
  }
  engine::InputField* field = nullptr;
  engine::Text* shown = nullptr;
  std::vector<std::string> values;
  std::vector<std::string> ends;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndReturnEndsTheEdit) {
  harness->typeText("ab");
  EXPECT_EQ(field->text(), "") << "text reaches only a focused field";
  harness->tap("Canvas/Name");
  EXPECT_TRUE(field->isFocused());
  harness->typeText("hi 2");
  harness->key(engine::KeyCode::Backspace);
  EXPECT_EQ(field->text(), "hi ");
  EXPECT_EQ(shown->text(), "hi ");
  // Typing sends one event per character, so four characters give four changes. The last entry
  // equals the third because Backspace removes the 2 again and counts as a change of its own.
  EXPECT_EQ(values, (std::vector<std::string>{"h", "hi", "hi ", "hi 2", "hi "}));
  harness->key(engine::KeyCode::Return);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"hi "}));
  harness->typeText("x");
  EXPECT_EQ(field->text(), "hi ");
}

TEST_F(InputFieldTest, TappingElsewhereEndsTheEditOnce) {
  harness->tap("Canvas/Name");
  harness->typeText("ok");
  harness->tap("Canvas/Elsewhere");
  // The field has already lost its focus to the first tap, so this one must not report a second
  // end.
  harness->tap("Canvas/Elsewhere");
  EXPECT_EQ(ends, (std::vector<std::string>{"ok"}));
}

struct TypedCase {
  const char* label;
  const char* typed;      // one text event each code point
  const char* committed;  // then one event with the whole text
  const char* expected;
};

// Escape sequences lose just their control byte: from \x1b[0m the printable [0m stays. In the last
// row \xff can't start a character, \xc3 lacks its second byte and \xe4\xb8 its third, which
// leaves xy.
TEST_F(InputFieldTest, AnyPrintableTextTypesAndControlBytesAreDropped) {
  const TypedCase cases[] = {
      {"capitals and symbols", "Ab!@#$%^&*()_+-=[]{};:'\",.<>/?\\|`~", "",
       "Ab!@#$%^&*()_+-=[]{};:'\",.<>/?\\|`~"},
      {"CJK, Thai and an emoji", "名字", "ภาษาไทย😀", "名字ภาษาไทย😀"},
      {"an input method's commit at once", "", "你好世界", "你好世界"},
      {"tabs, line feeds and escapes dropped", "", "a\tb\nc\x1b[0m\x7f", "abc[0m"},
      {"bytes that are not UTF-8 dropped", "", "x\xff\xc3y\xe4\xb8", "xy"},
  };
  harness->tap("Canvas/Name");
  for (const TypedCase& c : cases) {
    SCOPED_TRACE(c.label);
    // All rows share one focused field, so without this reset a row would append to the text of
    // the row before.
    field->setTextWithoutNotify("");
    harness->typeText(c.typed);
    harness->commitText(c.committed);
    EXPECT_EQ(field->text(), c.expected);
  }
}

TEST_F(InputFieldTest, LetterKeysTypeNothingSinceCharactersComeAsText) {
  harness->tap("Canvas/Name");
  harness->key(engine::KeyCode::A);
  harness->key(engine::KeyCode::Space);
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(values.empty());
}

TEST_F(InputFieldTest, SeveralTextEventsInOneFrameArriveInOrder) {
  harness->tap("Canvas/Name");
  // Both events are queued before a single step, which puts them in the same frame.
  engine::Input::queue()->text("Lv");
  engine::Input::queue()->text(".9");
  harness->step();
  EXPECT_EQ(field->text(), "Lv.9");
  EXPECT_EQ(values, (std::vector<std::string>{"Lv.9"})) << "one change for the frame";
  harness->step();
  EXPECT_EQ(engine::Input::inputString(), "") << "a frame's text is gone the next frame";
}

TEST_F(InputFieldTest, TheLimitCountsCodePointsNotBytes) {
  field->setCharacterLimit(3);
  // Four characters of three bytes each: a limit in bytes would not leave even the three that are
  // expected here.
  field->setText("名字很长");
  EXPECT_EQ(field->text(), "名字很");
  harness->tap("Canvas/Name");
  // Drops what setText may have reported, so that the list shows just the effect of the refused
  // letter.
  values.clear();
  harness->typeText("a");
  EXPECT_EQ(field->text(), "名字很") << "a full field takes no more";
  EXPECT_TRUE(values.empty());
  harness->key(engine::KeyCode::Backspace);
  EXPECT_EQ(field->text(), "名字") << "backspace takes a whole character";
  // Two characters are held, so one place is free: the emoji takes it, though it is four bytes
  // long, and ab is cut.
  harness->commitText("😀ab");
  EXPECT_EQ(field->text(), "名字😀") << "a commit past the limit is cut at a code point";
  // Lowering the limit shortens text already held, at once and without a step.
  field->setCharacterLimit(1);
  EXPECT_EQ(field->text(), "名");
}

TEST_F(InputFieldTest, AFieldThatCannotBeUsedTakesNoText) {
  field->setInteractable(false);
  harness->tap("Canvas/Name");
  harness->typeText("no");
  EXPECT_EQ(field->text(), "");
}

}  // namespace
}  // namespace quarnfell_test
