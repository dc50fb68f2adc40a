// The project's layer names and the layer pairs left out of the trigger contacts: what each file keeps,
// what a bad entry costs (a warning, nothing else), and the shipped files read at boot.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../TempAssets.h"
#include "engine/app/Engine.h"
#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "engine/physics/TriggerContacts.h"
#include "engine/scene/LayerMask.h"
#include "engine/testing/EngineHarness.h"

namespace quarnfell_test {
namespace {

using engine::LayerMask;
using Named = std::vector<std::pair<std::string, int>>;
using Pairs = std::vector<std::pair<int, int>>;

// Feeds layer and pair texts straight to the two LayerMask parsers, then boots whole engines on an
// asset folder to see that the tables reach nameToLayer and the trigger contacts. A bad entry is
// skipped at the cost of one warning, and this counter reads those from the recorded log. The log
// therefore has to be cleared before the step being measured, in SetUp or at the top of each case.
// The files must be written before the harness is built, because the engine takes them in at boot.
int warnings() {
  int count = 0;
  for (const engine::LogEntry& e : engine::Log::recorded())
    if (e.level == engine::LogLevel::Warning) ++count;
  return count;
}

class LayerTableTest : public ::testing::Test {
 protected:
  // The log and the asset cache outlive a single test. Clearing them keeps old warnings out of the
  // counts and keeps a cached layers.json of another asset root from being used.
  void SetUp() override {
    engine::Log::resetForTests();
    engine::Log::setConsoleOutput(false);
    engine::Assets::clearCache();
  }
  void TearDown() override {
    // The engine goes first, so that it is no longer running when the cache is emptied.
    harness.reset();
    engine::Assets::clearCache();
  }
  void boot(const std::string& layers, const std::string& physics) {
    files.write("layers.json", layers);
    files.write("physics2d.json", physics);
    engine::testing::HarnessOptions options;
    options.assetsRoot = files.root();
    harness = std::make_unique<engine::testing::EngineHarness>(options);
  }

  TempAssets files;
  std::unique_ptr<engine::testing::EngineHarness> harness;
};

TEST_F(LayerTableTest, TheLayerTableKeepsGoodEntriesInFileOrderAndWarnsOfEachBadOne) {
  struct Case {
    const char* text;
    Named kept;
    int warnings;
  };
  // Layers run from 0 to 31, so -1 and 32 fail, as do a number in quotes and a fraction: four
  // warnings, with only 31 kept. Of two entries that clash, the earlier one stays. A text that is
  // no object at all costs a single warning and gives an empty table.
  const Case cases[] = {
      {R"({"Sky": 11, "Prop": 26})", {{"Sky", 11}, {"Prop", 26}}, 0},
      {R"({"Low": -1, "High": 32, "Text": "9", "Real": 9.5, "Ok": 31})", {{"Ok", 31}}, 4},
      {R"({"A": 9, "B": 9})", {{"A", 9}}, 1},   // a layer taken twice
      {R"({"A": 9, "A": 10})", {{"A", 9}}, 1},  // a name given twice
      {R"({"UI": 12, "Mine": 5})", {}, 2},      // a built-in name, a built-in layer
      {R"([["A", 9]])", {}, 1},                 // not an object
      {R"({"A": )", {}, 1},                     // not JSON
  };
  for (const Case& c : cases) {
    engine::Log::clearRecorded();
    EXPECT_EQ(LayerMask::parseLayers(c.text), c.kept) << c.text;
    EXPECT_EQ(warnings(), c.warnings) << c.text;
  }
}

TEST_F(LayerTableTest, TheContactPairsNameLayersByNameOrNumberAndSkipBadOnes) {
  struct Case {
    const char* text;
    Pairs kept;
    int warnings;
  };
  // A pair is kept with the lower layer first: "UI" is 5 and "Water" is 4, so the pair becomes {4,
  // 5}. The same pair turned round or given as numbers counts as a repeat, hence two warnings in
  // the third case. An entry must be a list of exactly two names or numbers, and true is neither.
  // A missing "ignoreContacts" key also costs a warning.
  const Case cases[] = {
      {R"({"ignoreContacts": [["UI", "Water"], [0, 31]]})", {{4, 5}, {0, 31}}, 0},
      {R"({"ignoreContacts": [["UI", "Nowhere"], [0, 32], [-1, 0]]})", {}, 3},
      {R"({"ignoreContacts": [["UI", "Water"], ["Water", "UI"], [5, 4]]})", {{4, 5}}, 2},
      {R"({"ignoreContacts": [["UI"], ["UI", "UI", "UI"], "UI", [true, 0]]})", {}, 4},
      {R"({"ignoreContacts": {"UI": "Water"}})", {}, 1},
      {R"({})", {}, 1},
      {R"(not json)", {}, 1},
  };
  for (const Case& c : cases) {
    engine::Log::clearRecorded();
    EXPECT_EQ(LayerMask::parseIgnoredContacts(c.text), c.kept) << c.text;
    EXPECT_EQ(warnings(), c.warnings) << c.text;
  }
}

TEST_F(LayerTableTest, TheEngineLeavesOutTheFilesPairsFromBootAndWarnsOnceOfABadEntry) {
  // "Shots" stays at 9 because its second entry is skipped. The pair of "Shots" with itself is
  // valid and keeps that layer from meeting its own kind, while the pair with "Nowhere" is dropped
  // with a warning.
  boot(R"({"Shots": 9, "Props": 10, "Shots": 11})", R"({"ignoreContacts": [["Shots", "Shots"],
      ["Props", "Nowhere"], ["Props", 4]]})");
  const engine::TriggerContacts& contacts = harness->engine().contacts();
  EXPECT_FALSE(contacts.layersCollide(9, 9));
  EXPECT_FALSE(contacts.layersCollide(10, 4));
  // The file gives this pair once, as "Props" and 4, and it has to hold in both directions.
  EXPECT_FALSE(contacts.layersCollide(4, 10));
  EXPECT_TRUE(contacts.layersCollide(9, 10));
  EXPECT_TRUE(contacts.layersCollide(11, 11)) << "the second \"Shots\" was skipped";
  EXPECT_EQ(LayerMask::nameToLayer("Shots"), 9);
  EXPECT_EQ(LayerMask::nameToLayer("Props"), 10);
  EXPECT_EQ(warnings(), 2) << "a name given twice and an unknown layer, each once";
  // Asking for an unknown name gives -1 and logs nothing. Only an unknown name in the file is
  // worth a warning.
  EXPECT_EQ(LayerMask::nameToLayer("Nowhere"), -1);
  EXPECT_EQ(warnings(), 2) << "the table is read once";
}

TEST_F(LayerTableTest, WithoutThePairsFileEveryPairMeets) {
  // boot() would write both files, so the harness is built by hand here. A pairs file that is
  // absent is no error: nothing is left out and nothing is logged.
  files.write("layers.json", R"({"Shots": 9})");
  engine::testing::HarnessOptions options;
  options.assetsRoot = files.root();
  harness = std::make_unique<engine::testing::EngineHarness>(options);
  EXPECT_TRUE(harness->engine().contacts().layersCollide(9, 9));
  EXPECT_EQ(warnings(), 0);
}

TEST_F(LayerTableTest, TheShippedFilesNameTheBattleLayersAndLeaveTheShotsOutOfEachOther) {
  engine::testing::HarnessOptions options;
  // Boots on the assets folder of the source tree, so a change to the shipped layer files can fail
  // this test.
  options.assetsRoot = std::string(QUARNFELL_SOURCE_DIR) + "/assets";
  harness = std::make_unique<engine::testing::EngineHarness>(options);
  const int shots = LayerMask::nameToLayer("Player_Ball");
  const int props = LayerMask::nameToLayer("Prop");
  // An unknown name gives -1, so these two checks come before the numbers are used as layers
  // below.
  ASSERT_GE(shots, 0);
  ASSERT_GE(props, 0);
  EXPECT_NE(shots, props);
  EXPECT_FALSE(harness->engine().contacts().layersCollide(shots, shots));
  EXPECT_TRUE(harness->engine().contacts().layersCollide(shots, props));
  EXPECT_EQ(warnings(), 0);
}

}  // namespace
}  // namespace quarnfell_test
