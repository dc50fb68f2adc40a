// The makers' test panel: what it shows of the level, the typed jump with its rebirth notice, and
// typed text that is no level.
#include <gtest/gtest.h>

#include "../WindowFixture.h"
#include "core/EventDispatcher.h"
#include "core/Listener.h"
#include "data/tables/MapMgr.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "ui/UIPrefabPath.h"
#include "windows/pm/UIPMWindow.h"

namespace windowstest {
namespace {

class UIPMWindowTest : public WindowFixture {
 protected:
  void Open(int level) {
    StartPastGuide();
    player().pveLv = level;
    ui().OpenWindow<UIPMWindow>(UIPrefabPath::UI_PMWindow, {}, false, true);
    harness().runFor(0.5f);
    ASSERT_EQ(TopName(), "UIPMWindow");
  }
  // Clears the level field and types into it as a player does, then taps the jump button.
  void TypeLevel(const std::string& typed) {
    Tap("bg/passLvInputText");
    for (int i = 0; i < 8; ++i) harness().key(engine::KeyCode::Backspace);
    harness().typeText(typed);
    Tap("bg/passLvOKBtn");
    harness().runFor(0.2f);
  }
};

TEST_F(UIPMWindowTest, ItShowsTheCurrentLevelChosenAndTheNextOneTyped) {
  Open(4);
  auto* levels = Part("bg/lvDrop")->getComponent<engine::Dropdown>();
  EXPECT_EQ(levels->value(), 3);
  EXPECT_EQ(levels->options().size(), MapMgr::Instance()->AllMaps().size());
  EXPECT_EQ(Part("bg/passLvInputText")->getComponent<engine::InputField>()->text(), "5");
}

TEST_F(UIPMWindowTest, AJumpAcrossARebirthTellsTheRebirthOnce) {
  Open(3);
  int purges = 0;
  Listener purge = Listener::lambda([&purges](BaseEventArgs&) { ++purges; });
  EventDispatcher::Instance()->AddListener(EnumEventType::Event_Player_PurgeDataEnd, purge);
  const int across = MapMgr::Instance()->maxMapId + 2;
  TypeLevel(std::to_string(across));
  EXPECT_EQ(player().pveLv, across);
  EXPECT_EQ(purges, 1);
  EventDispatcher::Instance()->RemoveListener(EnumEventType::Event_Player_PurgeDataEnd, purge);
}

TEST_F(UIPMWindowTest, TextThatIsNoLevelOfAtLeastOneChangesNothing) {
  const char* typed[] = {"0", "-3", "2x", "", "1.5"};
  Open(6);
  for (const char* text : typed) {
    SCOPED_TRACE(text);
    TypeLevel(text);
    EXPECT_EQ(player().pveLv, 6);
  }
}

}  // namespace
}  // namespace windowstest
