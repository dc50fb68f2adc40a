// The dropdown: its value and caption, and the pop-up list a tap opens from its template.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "UiFixture.h"
#include "engine/asset/Texture2D.h"
#include "engine/template/Template.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace quarnfell_test {
namespace {

using engine::SceneObject;

// A sprite over the whole of a small blank texture. Its pixels don't matter, as the tests only
// compare which sprite is shown.
std::shared_ptr<engine::Sprite> flag() {
  auto texture = std::make_shared<engine::Texture2D>(4, 4);
  return engine::Sprite::create(texture, {0.f, 0.f, 4.f, 4.f}, {0.5f, 0.5f});
}

// Builds a full dropdown by hand for every test and records what it reports. The template is a
// plain inactive object under the dropdown; the tests then tap by path and look at the list that
// appears under the canvas.
class DropdownTest : public UiFixture {
 protected:
  // A dropdown near the top; its inactive list template hangs below it: Viewport/Content/Item with a
  // check, a label and an image, 60 high.
  void SetUp() override {
    // Has to run first, as everything below is hung on the fixture's canvas.
    UiFixture::SetUp();
    SceneObject* o = makeRect("Choice", canvas, {0.f, 600.f}, {400.f, 80.f});
    o->addComponent<engine::Image>();
    dropdown = o->addComponent<engine::Dropdown>();
    caption = makeRect("Label", o)->addComponent<engine::Text>();
    captionImage = makeRect("Flag", o, {150.f, 0.f}, {40.f, 40.f})->addComponent<engine::Image>();
    SceneObject* templ = makeRect("Template", o, {0.f, -300.f}, {400.f, 500.f});
    templ->addComponent<engine::Image>();
    SceneObject* content =
        makeRect("Content", makeRect("Viewport", templ, {}, {400.f, 500.f}), {0.f, 0.f}, {400.f, 60.f});
    SceneObject* item = makeRect("Item", content, {0.f, 200.f}, {400.f, 60.f});
    item->addComponent<engine::Image>();
    auto* toggle = item->addComponent<engine::Toggle>();
    toggle->setGraphic(makeRect("Check", item, {-170.f, 0.f}, {30.f, 30.f})->addComponent<engine::Image>());
    dropdown->setItemText(makeRect("Item Label", item)->addComponent<engine::Text>());
    dropdown->setItemImage(
        makeRect("Item Image", item, {150.f, 0.f}, {40.f, 40.f})->addComponent<engine::Image>());
    // Switched off before the dropdown gets it, so the template itself is neither drawn nor
    // tapped; only the list made from it is.
    templ->setActive(false);
    dropdown->setTemplate(templ->rectTransform());
    dropdown->setCaptionText(caption);
    dropdown->setCaptionImage(captionImage);
    // Records each reported value, so a test can tell a reported change from a silent one.
    dropdown->onValueChanged.addListener([this](int v) { seen.push_back(v); });
    // Lies far below the dropdown and its list. It shows whether a tap beside an open list gets
    // through to what is under it.
    makeTarget("Elsewhere", canvas, {0.f, -800.f});
  }
  // A row is named after its index and text, for example "Item 2: Hard". The path starts with
  // "Canvas/", which taps need; a search from the canvas itself cuts off those seven characters
  // with substr(7).
  static std::string itemPath(int i, const std::string& text) {
    return "Canvas/Dropdown List/Viewport/Content/Item " + std::to_string(i) + ": " + text;
  }
  engine::Dropdown* dropdown = nullptr;
  engine::Text* caption = nullptr;
  engine::Image* captionImage = nullptr;
  std::vector<int> seen;
};

TEST_F(DropdownTest, TheValueStaysInsideTheOptions) {
  dropdown->setOptions({"Easy", "Normal", "Hard"});
  EXPECT_EQ(caption->text(), "Easy");
  dropdown->setValue(2);
  // 9 is pulled back to the last index, 2. That is already the value, so nothing is reported.
  dropdown->setValue(9);
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(caption->text(), "Hard");
  dropdown->setOptions({"Only"});
  EXPECT_EQ(dropdown->value(), 0) << "the value follows the options in";
  EXPECT_EQ(caption->text(), "Only");
  dropdown->clearOptions();
  EXPECT_EQ(caption->text(), "");
  dropdown->setValue(-3);
  EXPECT_EQ(dropdown->value(), 0);
  // The 2 comes from setValue(2) and the 0 from shrinking the options to one. The calls with 9 and
  // -3, and clearing the options, leave the value as it was and so add nothing.
  EXPECT_EQ(seen, (std::vector<int>{2, 0}));
}

TEST_F(DropdownTest, ATapOpensTheListOverEverythingAndATapOnAnItemChoosesIt) {
  dropdown->setOptions({"English", "中文", "ไทย"});
  // A value other than the default 0 shows that the check mark follows the value. Setting it
  // silently keeps seen empty, so the 2 found there later can only come from the tap.
  dropdown->setValueWithoutNotify(1);
  harness->tap("Canvas/Choice");
  ASSERT_TRUE(dropdown->isExpanded());
  SceneObject* list = dropdown->list();
  EXPECT_TRUE(list->activeInHierarchy());
  // The list hangs on the canvas and not on the dropdown, so that it can be the last child and be
  // drawn over everything else on the page.
  EXPECT_EQ(list->transform().parent(), &canvas->transform());
  EXPECT_EQ(list->transform().siblingIndex(), canvas->transform().childCount() - 1) << "drawn last, on top";
  EXPECT_EQ(list->transform().position(), dropdown->templateRect()->transform().position());
  EXPECT_FLOAT_EQ(list->rectTransform()->rect().width, 400.f) << "where it hung and as large";
  for (int i = 0; i < 3; ++i) {
    const std::string text = dropdown->options()[static_cast<size_t>(i)].text;
    SCOPED_TRACE(text);
    engine::Transform* row = canvas->transform().find(itemPath(i, text).substr(7));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->sceneObject().getComponentInChildren<engine::Text>()->text(), text);
    EXPECT_EQ(row->sceneObject().getComponent<engine::Toggle>()->isOn(), i == 1)
        << "the chosen one is checked";
  }
  EXPECT_FALSE(canvas->transform().find("Dropdown List/Viewport/Content/Item")->sceneObject().activeSelf())
      << "the template's own item stays hidden";

  auto tapped = harness->tap(itemPath(2, "ไทย"));
  EXPECT_EQ(tapped.clickedPath, itemPath(2, "ไทย")) << "each row lies where a finger finds it, an item apart";
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(caption->text(), "ไทย");
  EXPECT_EQ(seen, (std::vector<int>{2}));
  EXPECT_FALSE(dropdown->isExpanded());
  // isExpanded turns false at once, but the list and its blocker are looked for only after a frame
  // has had the chance to remove them.
  harness->step();
  EXPECT_EQ(canvas->transform().find("Dropdown List"), nullptr);
  EXPECT_EQ(canvas->transform().find("Blocker"), nullptr);
}

// A window sorts its own canvas above the page: the list it opens must still lie over it, or the rows show
// under the window's other controls and a tap on a row reaches them instead.
TEST_F(DropdownTest, TheListLiesOverASortedWindowThatCoversIt) {
  // The window covers heights 0 to 600. The list is centred at 600 - 300 = 300 and is 500 high, so
  // it spans 50 to 550 and lies wholly behind the window unless it is sorted above it.
  SceneObject* window = makeTarget("Window", canvas, {0.f, 300.f}, {1080.f, 600.f});
  auto* windowCanvas = window->addComponent<engine::Canvas>();
  windowCanvas->setOverrideSorting(true);
  windowCanvas->setSortingOrder(10);
  // Gives the window's own canvas a part in hit testing, so that it could really take the tap from
  // a row.
  window->addComponent<engine::UiRaycaster>();
  dropdown->setOptions({"English", "中文", "ไทย"});
  harness->tap("Canvas/Choice");
  ASSERT_TRUE(dropdown->isExpanded());
  // Drops whatever the opening tap recorded, so the check at the end is about the tap on the row
  // alone.
  events.clear();

  auto tapped = harness->tap(itemPath(1, "中文"));
  EXPECT_EQ(tapped.clickedPath, itemPath(1, "中文"));
  EXPECT_EQ(dropdown->value(), 1);
  EXPECT_FALSE(dropdown->isExpanded());
  for (const std::string& event : events) EXPECT_EQ(event.find("Window"), std::string::npos) << event;
}

TEST_F(DropdownTest, TheListClosesWithoutAChoice) {
  // The ways to close the list while the value stays at 0 and nothing is reported.
  enum class Close { TapBeside, BackKey, ChosenItemAgain, WindowCloses };
  const std::pair<const char*, Close> cases[] = {
      {"a tap beside the list", Close::TapBeside},
      {"the back key", Close::BackKey},
      {"the chosen item again", Close::ChosenItemAgain},
      {"the dropdown's window closing", Close::WindowCloses},
  };
  dropdown->setOptions({"Easy", "Hard", "Expert"});
  for (const auto& [label, how] : cases) {
    SCOPED_TRACE(label);
    // The closing window case leaves the dropdown inactive. Switching it on at the start of each
    // pass keeps the cases independent of their order.
    dropdown->sceneObject().setActive(true);
    harness->tap("Canvas/Choice");
    ASSERT_TRUE(dropdown->isExpanded());
    switch (how) {
      case Close::TapBeside:
        harness->tap("Canvas/Elsewhere");
        break;
      case Close::BackKey:
        harness->pressBack();
        break;
      case Close::ChosenItemAgain:
        // Option 0 is already chosen, so this tap closes the list without reporting a change.
        harness->tap(itemPath(0, "Easy"));
        break;
      case Close::WindowCloses:
        // The list is a child of the canvas, so it does not vanish along with the dropdown; the
        // dropdown has to close it when it is switched off.
        dropdown->sceneObject().setActive(false);
        break;
    }
    harness->step();
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_EQ(canvas->transform().find("Dropdown List"), nullptr);
    EXPECT_EQ(dropdown->value(), 0);
  }
  // Checked once after the loop, so it covers all the passes together.
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(events.empty()) << "the blocker kept the tap beside the list from what lies under it";
}

TEST_F(DropdownTest, OptionImagesShowInTheRowsAndTheCaption) {
  auto sprite = flag();
  // The first option has an image and the second none, so the chosen value 0 starts with a caption
  // image and choosing the other has to take it away.
  dropdown->setOptionData({{"0", sprite}, {"1", nullptr}});
  EXPECT_EQ(captionImage->sprite(), sprite);
  EXPECT_TRUE(captionImage->enabled());
  harness->tap("Canvas/Choice");
  engine::Transform* row = canvas->transform().find(itemPath(1, "1").substr(7) + "/Item Image");
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->sceneObject().getComponent<engine::Image>()->enabled()) << "an option without an image";
  harness->tap(itemPath(1, "1"));
  EXPECT_EQ(captionImage->sprite(), nullptr);
  // The component is disabled as well as emptied, so the caption draws no image at all for such an
  // option.
  EXPECT_FALSE(captionImage->enabled());
}

TEST_F(DropdownTest, NoListOpensWithoutATemplateOrOptionsOrWhenItCannotBeUsed) {
  dropdown->setOptions({"a"});
  dropdown->setInteractable(false);
  harness->tap("Canvas/Choice");
  EXPECT_FALSE(dropdown->isExpanded());
  // Made usable again before the template is taken away, so the second refusal can only be due to
  // the missing template.
  dropdown->setInteractable(true);
  dropdown->setTemplate(nullptr);
  harness->tap("Canvas/Choice");
  EXPECT_FALSE(dropdown->isExpanded());
  EXPECT_TRUE(engine::Log::contains("no list template", engine::LogLevel::Warning));
}

TEST_F(DropdownTest, ATemplateGivesOptionsAsTextsOrWithImages) {
  std::string error;
  // The options mix both accepted forms, a bare string and an object with a text and an image.
  auto t = engine::Template::parse(
      R"({"format": 1, "root": {"name": "D", "rect": {}, "components": [{"type": "Dropdown",
      "fields": {"value": 1, "options": ["plain", {"text": "flagged", "image": null}]}}]}})",
      "d", error);
  // On failure parse gives null, and the reason it left in error is printed.
  ASSERT_TRUE(t) << error;
  SceneObject* o = engine::instantiate(*t, &canvas->transform());
  ASSERT_NE(o, nullptr);
  auto* d = o->getComponent<engine::Dropdown>();
  ASSERT_NE(d, nullptr);
  // Stops here on a wrong count, since the lines below index into the options.
  ASSERT_EQ(d->options().size(), 2u);
  EXPECT_EQ(d->options()[0].text, "plain");
  EXPECT_EQ(d->options()[1].text, "flagged");
  // In the text the value stands before the options, yet it must end as 1: clamping it while the
  // option list is still empty would turn it into 0.
  EXPECT_EQ(d->value(), 1);
}

}  // namespace
}  // namespace quarnfell_test
