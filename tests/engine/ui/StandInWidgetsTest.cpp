// The widgets the headless engine stands in for: the scrollbar, the table view and the blur; and the mesh
// effects that rewrite a graphic's vertices.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/BlurEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"

namespace quarnfell_test {
namespace {

using engine::SceneObject;
using engine::Vector2;

class StandInWidgetsTest : public UiFixture {};

struct ScrollbarCase {
  const char* label;
  // Zero leaves the value continuous. With five steps the allowed values are 0, 0.25, 0.5, 0.75
  // and 1.
  int steps;
  float set;
  float expected;
  bool notified;
};

TEST_F(StandInWidgetsTest, AScrollbarClampsSnapsToStepsAndNotifiesOnChange) {
  // The order of the cases matters, since each starts from the value the one before left. The
  // repeated 0.25 is silent because it is already set, and so is the NaN, which reads as 0 right
  // after a case that ended at 0. On five steps, 0.3 * 4 = 1.2 rounds to 1, giving 0.25, and 0.4 *
  // 4 = 1.6 rounds to 2, giving 0.5.
  const ScrollbarCase cases[] = {
      {"inside the range", 0, 0.25f, 0.25f, true},
      {"the same again", 0, 0.25f, 0.25f, false},
      {"above 1", 0, 7.f, 1.f, true},
      {"below 0", 0, -1.f, 0.f, true},
      {"not a number reads as 0", 0, std::numeric_limits<float>::quiet_NaN(), 0.f, false},
      {"five steps snap 0.3 to 0.25", 5, 0.3f, 0.25f, true},
      {"five steps snap 0.4 to 0.5", 5, 0.4f, 0.5f, true},
  };
  SceneObject* o = makeRect("Bar", canvas, {}, {400.f, 40.f});
  auto* bar = o->addComponent<engine::Scrollbar>();
  std::vector<float> seen;
  bar->onValueChanged.addListener([&](float v) { seen.push_back(v); });
  for (const ScrollbarCase& c : cases) {
    SCOPED_TRACE(c.label);
    bar->setNumberOfSteps(c.steps);
    // Emptied after the step count is set, so that only changes raised by setValue are counted.
    seen.clear();
    bar->setValue(c.set);
    EXPECT_FLOAT_EQ(bar->value(), c.expected);
    EXPECT_EQ(seen.size(), c.notified ? 1u : 0u);
  }
  seen.clear();
  // The last case left the bar at 0.5, so this is a real change and the silence is not just due to
  // an equal value.
  bar->setValueWithoutNotify(0.f);
  EXPECT_TRUE(seen.empty());
}

TEST_F(StandInWidgetsTest, AScrollbarHandleSpansItsShareAlongItsDirection) {
  SceneObject* o = makeRect("Bar", canvas, {}, {40.f, 400.f});
  auto* bar = o->addComponent<engine::Scrollbar>();
  engine::RectTransform* handle = makeRect("Handle", o)->rectTransform();
  bar->setHandleRect(handle);
  // A quarter of the track goes to the handle and leaves 0.75 for it to travel. At value 1 it
  // covers 0.75 to 1 from the bottom, and with the direction reversed 0 to 0.25. Across the bar it
  // always fills 0 to 1.
  bar->setSize(0.25f);
  bar->setDirection(engine::SliderDirection::BottomToTop);
  bar->setValue(1.f);
  EXPECT_EQ(handle->anchorMin(), Vector2(0.f, 0.75f));
  EXPECT_EQ(handle->anchorMax(), Vector2(1.f, 1.f));
  bar->setDirection(engine::SliderDirection::TopToBottom);
  EXPECT_EQ(handle->anchorMin(), Vector2(0.f, 0.f));
  EXPECT_EQ(handle->anchorMax(), Vector2(1.f, 0.25f));
  // Sizes are limited to the whole track, so 3 is stored as 1.
  bar->setSize(3.f);
  EXPECT_FLOAT_EQ(bar->size(), 1.f);
}

class TableViewTest : public StandInWidgetsTest {
 protected:
  void SetUp() override {
    StandInWidgetsTest::SetUp();
    SceneObject* o = makeRect("Table", canvas, {}, {400.f, 600.f});
    table = o->addComponent<engine::TableView>();
    content = makeRect("Content", o, {}, {400.f, 0.f})->rectTransform();
    table->setContent(content);
    // The source is three functions: how many cells, how high each is, and the cell itself. The
    // count and failAt are read through this on every call, so a test can change them and reload
    // without a new source. Heights are 50, 60 and 70 for the first three cells.
    table->setDataSource({[this] { return count; }, [](int i) { return 50.f + 10.f * static_cast<float>(i); },
                          [this](int i, SceneObject* reused) -> SceneObject* {
                            // Recorded before the possible throw, so a failing request is listed
                            // too.
                            asked.push_back(reused ? "reuse" : "new");
                            if (i == failAt) throw std::runtime_error("cell failed");
                            // A new cell is made without a parent; the table puts it under the
                            // content.
                            return reused ? reused : SceneObject::create("Cell", nullptr, true);
                          }});
  }
  engine::TableView* table = nullptr;
  engine::RectTransform* content = nullptr;
  int count = 3;
  // No cell has index -1, so nothing fails until a test sets this.
  int failAt = -1;
  std::vector<std::string> asked;
};

TEST_F(TableViewTest, ReloadPlacesCellsTopDownReusesThemAndDropsTheRest) {
  table->reloadData();
  ASSERT_EQ(table->cellCount(), 3);
  EXPECT_FLOAT_EQ(content->sizeDelta().y, 50.f + 60.f + 70.f);
  // Cell 2 starts below the first two, at -(50 + 60) = -110.
  EXPECT_FLOAT_EQ(table->cellAt(2)->rectTransform()->anchoredPosition().y, -110.f);
  EXPECT_FLOAT_EQ(table->cellAt(2)->rectTransform()->rect().height, 70.f);
  EXPECT_EQ(table->cellAt(1)->transform().parent(), content);

  // The handle can tell that its object has gone, which a plain pointer cannot. It has to be taken
  // now, before the reload drops the cell.
  engine::Handle<SceneObject> third(table->cellAt(2));
  count = 2;
  asked.clear();
  table->reloadData();
  EXPECT_EQ(asked, (std::vector<std::string>{"reuse", "reuse"}));
  // The dropped cell is checked only after a frame has passed, which gives its destruction time to
  // take effect.
  harness->step();
  EXPECT_FALSE(third) << "the cell past the new count is destroyed";
  EXPECT_EQ(table->cellAt(2), nullptr);
  EXPECT_FLOAT_EQ(content->sizeDelta().y, 110.f);
}

TEST_F(TableViewTest, AThrowingSourceIsLoggedAndLeavesAGap) {
  failAt = 1;
  table->reloadData();
  EXPECT_TRUE(engine::Log::contains("cell failed", engine::LogLevel::Exception));
  // The failed cell still counts. Its slot is null, so code that walks the cells has to check each
  // one, and the cell after it stays at -110 as if the 60 high cell were there.
  ASSERT_EQ(table->cellCount(), 3);
  EXPECT_EQ(table->cellAt(1), nullptr);
  EXPECT_FLOAT_EQ(table->cellAt(2)->rectTransform()->anchoredPosition().y, -110.f)
      << "the gap keeps its height";
}

TEST_F(TableViewTest, PlacedCellsAreAnnouncedAndTapsOnACellReachTheTableWithTheObjectHit) {
  table->setDataSource({[] { return 2; }, [](int) { return 100.f; },
                        [this](int i, SceneObject* reused) -> SceneObject* {
                          if (reused) return reused;
                          // The index goes into the name so that the recorded lines tell the cells
                          // apart.
                          SceneObject* cell = SceneObject::create("Cell" + std::to_string(i), nullptr, true);
                          // An image with no handler of its own: a tap on it goes on to the table,
                          // which reports both the cell and this object.
                          makeRect("icon", cell, {-100.f, 0.f}, {40.f, 40.f})->addComponent<engine::Image>();
                          SceneObject* buy = makeRect("buy", cell, {100.f, 0.f}, {80.f, 40.f});
                          buy->addComponent<engine::Image>();
                          // The button handles the press itself, so the table hears neither press,
                          // release nor click.
                          buy->addComponent<engine::Button>();
                          return cell;
                        }});
  std::vector<std::string> heard;
  table->onCellInit = [&](engine::TableView* from, SceneObject* cell) {
    heard.push_back("init " + cell->name() + (from == table ? "" : " from elsewhere"));
  };
  table->onCellPress = [&](bool pressed, SceneObject* cell, SceneObject* object) {
    heard.push_back((pressed ? "press " : "release ") + cell->name() + " " + object->name());
  };
  table->onCellClick = [&](SceneObject* cell, SceneObject* clicked) {
    heard.push_back("click " + cell->name() + " " + clicked->name());
  };
  table->reloadData();
  table->reloadData();  // reused cells are announced again
  EXPECT_EQ(heard, (std::vector<std::string>{"init Cell0", "init Cell1", "init Cell0", "init Cell1"}));

  heard.clear();
  harness->tap("Canvas/Table/Content/Cell1/icon");
  EXPECT_EQ(heard, (std::vector<std::string>{"press Cell1 icon", "release Cell1 icon", "click Cell1 icon"}));
  heard.clear();
  harness->tap("Canvas/Table/Content/Cell0/buy");
  EXPECT_TRUE(heard.empty()) << "a control inside the cell takes the tap itself";
}

TEST_F(StandInWidgetsTest, TheBlurIsOneGreyTexelUntilTheRendererReadsTheScreen) {
  auto* blur = makeRect("Blur", canvas)->addComponent<engine::BlurEffect>();
  const auto& texture = blur->finalTexture();
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 1);
  EXPECT_EQ(texture->height(), 1);
  // Half grey, with room for the rounding of a colour channel.
  EXPECT_NEAR(texture->getPixel(0, 0).r, 0.5f, 0.01f);
  // Asking again gives the same texture and does not make another.
  EXPECT_EQ(blur->finalTexture().get(), texture.get());
}

// Shifts every vertex by its amount; throws instead when told to.
class Shift : public engine::MeshEffect {
 public:
  float by = 0.f;
  bool fail = false;
  void modifyMesh(engine::MeshBuilder& mesh) override {
    // Thrown before any vertex is touched, so a failing effect cannot leave the mesh half changed.
    if (fail) throw std::runtime_error("effect failed");
    // Doubling before adding makes the order of two effects visible. From -100, adding 1 first and
    // 10 second gives -388; the other way round it would be -379.
    for (auto& v : mesh.vertices()) v.position.x = v.position.x * 2.f + by;
  }
};

TEST_F(StandInWidgetsTest, MeshEffectsRunInComponentOrderAndOnlyWhenEnabled) {
  SceneObject* o = makeRect("Label", canvas, {}, {200.f, 100.f});
  auto* text = o->addComponent<engine::Text>();
  // Three characters count here: the letter, the line feed and the CJK character. At six vertices
  // each, the third one starts at index 12.
  text->setText("a\n名");
  text->setFontSize(20);
  auto* first = o->addComponent<Shift>();
  auto* second = o->addComponent<Shift>();
  first->by = 1.f;
  second->by = 10.f;
  engine::MeshBuilder mesh;
  text->buildMesh(mesh);
  ASSERT_EQ(mesh.currentVertCount(), 18) << "six per character, the line feed too";
  // "a" starts at the rect's left edge, -100: (-100 * 2 + 1) * 2 + 10.
  EXPECT_FLOAT_EQ(mesh.vertices()[0].position.x, -388.f);
  // The CJK character on the second line is a full em wide and a line (1.15 em) lower.
  EXPECT_FLOAT_EQ(mesh.vertices()[12].position.y, 50.f - 20.f - 23.f);

  second->setEnabled(false);
  first->fail = true;
  // Builds into the mesh that already holds 18 vertices. The count is 18 again afterwards, so a
  // build replaces the old contents and does not add to them.
  text->buildMesh(mesh);
  EXPECT_TRUE(engine::Log::contains("effect failed", engine::LogLevel::Exception));
  EXPECT_EQ(mesh.currentVertCount(), 18);
  EXPECT_FLOAT_EQ(mesh.vertices()[0].position.x, -100.f)
      << "a failed effect and a disabled one leave it as built";
}

}  // namespace
}  // namespace quarnfell_test
