// A host that starts the framework through its game manager and forwards its frames: windows opened
// over the bus, taps reaching their handlers, outside-touch closing, HUD groups, the memory cleaner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExtrasFixture.h"
#include "core/PelkFramework/TimerManager.h"
#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TableView.h"
#include "extras/AutoResGCMgr.h"
#include "extras/GameEventMgr.h"
#include "extras/GameManager.h"
#include "extras/UGUIEventListener.h"
#include "extras/UGUIMsgHandler.h"
#include "extras/UILogin.h"
#include "extras/UIMgr.h"

namespace {

using PelkFramework::EventType;
using PelkFramework::GameEventMgr;
using PelkFramework::GameManager;
using PelkFramework::UIBase;
using PelkFramework::UIDepth;
using PelkFramework::UILevel;
using PelkFramework::UIMgr;

const char* const kLoginOk = "UGUIRoot/Canvas/UILogin/bottom/okBtn";
const char* const kOkWarning = "点击了OK按钮！";

// Counts warnings whose whole text is equal, so a message with anything added to it is not
// counted. The password checks rely on this.
int warningsOf(const std::string& text) {
  int count = 0;
  for (const engine::LogEntry& e : engine::Log::recorded()) {
    if (e.level == engine::LogLevel::Warning && e.text == text) ++count;
  }
  return count;
}

// SetUp starts the game core on a launcher object, lets one frame pass and clears the log, so the
// tests count only messages they cause themselves. Most of them then act through the bus or
// through taps and read the result from the UI manager and the log.
class FrameworkHostTest : public extras_test::EngineTest {
 protected:
  engine::testing::HarnessOptions options() const override {
    engine::testing::HarnessOptions o;
    o.assetsRoot = std::string(QUARNFELL_SOURCE_DIR) + "/assets";
    return o;
  }
  void SetUp() override {
    EngineTest::SetUp();
    launcher = engine::SceneObject::create("GameLauncher");
    GameManager::Instance()->InitGameCore(launcher);
    harness->step();
    engine::Log::clearRecorded();
  }
  // The manager is a singleton that would outlast the test, so it is released here, while the
  // engine it works on is still up.
  void TearDown() override {
    GameManager::Release();
    EngineTest::TearDown();
  }
  // Valid only after InitGameCore: before that, GetUIMgr returns null, as the last test in this
  // file shows.
  UIMgr& ui() { return *GameManager::Instance()->GetUIMgr(); }
  void send(const std::string& cmd, const std::string& window) {
    // The parameter travels as a std::string inside std::any; passing a plain character pointer
    // would store a different type. The frame after it lets the command's effects settle before
    // the test looks.
    GameEventMgr::GetInstance()->DispatchEvent(cmd, EventType::UIMsg, {std::any(window)});
    harness->step();
  }

  engine::SceneObject* launcher = nullptr;
};

TEST_F(FrameworkHostTest, TheBusOpensTheLoginWindowAndItsTapsArriveOnceAfterAReopen) {
  send("OpenUIWithReturn", "UILogin");
  ASSERT_NE(harness->find(kLoginOk), nullptr);
  EXPECT_TRUE(ui().GetViewByType("UILogin")->IsShow());

  harness->tap(kLoginOk);
  EXPECT_EQ(warningsOf(kOkWarning), 1);

  send("CloseUI", "UILogin");
  EXPECT_EQ(harness->find(kLoginOk), nullptr);
  send("OpenUIWithReturn", "UILogin");
  // The first round's warning is dropped, so a count of 1 after the reopen means that the tap
  // arrived once. Handlers added again on top of the old ones would give 2.
  engine::Log::clearRecorded();
  harness->tap(kLoginOk);
  EXPECT_EQ(warningsOf(kOkWarning), 1);
  // The second warning names the sample video and ends with the local time.
  bool named = false;
  for (const engine::LogEntry& e : engine::Log::recorded()) {
    if (e.text.starts_with("-------------->视频网络资源地址")) {
      // The question mark right after the file name shows that something is appended to the
      // address as a query.
      named = e.text.find("/v/oceans.mp4?") != std::string::npos;
    }
  }
  EXPECT_TRUE(named);
}

TEST_F(FrameworkHostTest, TheLoginWindowBindsItsControlsByName) {
  ASSERT_TRUE(ui().Open("UILogin"));
  // The manager hands out the base type, so a cast is needed to reach the bound fields. It gives
  // null if another kind of window is registered under the name.
  auto* login = dynamic_cast<PelkFramework::UILogin*>(ui().GetViewByType("UILogin"));
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(login->okBtn.get(), harness->find(kLoginOk)->getComponent<engine::Button>());
  EXPECT_NE(login->cancelBtn.get(), nullptr);
  EXPECT_NE(login->userNameText.get(), nullptr);
  EXPECT_EQ(login->centerObj.get(), harness->find("UGUIRoot/Canvas/UILogin/center"));

  engine::Log::clearRecorded();
  harness->tap("UGUIRoot/Canvas/UILogin/cancelBtn");
  // The handler is called directly here, without typing. The next test sends the same two inputs
  // through the real fields.
  login->onEditEnd("passwordInput", "hunter2");
  login->onEditEnd("usernameInput", "ada");
  // Entries of every level are searched, not only warnings, because the password must not show up
  // in any of them.
  for (const engine::LogEntry& e : engine::Log::recorded())
    EXPECT_EQ(e.text.find("hunter2"), std::string::npos);
  // The exact match requires the message to end at the colon, with no password after it. The user
  // name, in contrast, is logged in full.
  EXPECT_EQ(warningsOf("输入密码："), 1);
  EXPECT_EQ(warningsOf("输入用户名：ada"), 1);
  EXPECT_EQ(warningsOf(kOkWarning), 0);
}

TEST_F(FrameworkHostTest, TypedInputsReachTheWindowOnceEachAndThePasswordStaysOutOfTheLog) {
  const char* const password = "UGUIRoot/Canvas/UILogin/passwordInput";
  const char* const user = "UGUIRoot/Canvas/UILogin/usernameInput";
  for (int round = 0; round < 2; ++round) {  // the second time after a close and reopen
    send("OpenUIWithReturn", "UILogin");
    engine::Log::clearRecorded();
    harness->tap(user);
    harness->typeText("ada");
    // Return ends the edit, and that is what makes the window log the input.
    harness->key(engine::KeyCode::Return);
    harness->tap(password);
    harness->typeText("hunter");
    harness->key(engine::KeyCode::Return);
    // In the second round a doubled handler would give 2, and text left over from the first round,
    // such as "adaada", would give 0.
    EXPECT_EQ(warningsOf("输入用户名：ada"), 1) << round;
    EXPECT_EQ(warningsOf("输入密码："), 1) << round;
    for (const engine::LogEntry& e : engine::Log::recorded())
      EXPECT_EQ(e.text.find("hunter"), std::string::npos);
    send("CloseUI", "UILogin");
  }
}

TEST_F(FrameworkHostTest, TheDateFollowsTheUsDefaultForm) {
  using namespace std::chrono;
  struct Case {
    local_time<milliseconds> time;
    const char* expected;
  };
  // The clock has twelve hours: hour 0 is shown as 12 AM, 12 as 12 PM and 13 as 1 PM. Month, day
  // and hour have no leading zero, while minutes and seconds take two digits, so 7 and 9 become 07
  // and 09.
  const Case cases[] = {
      {local_days(year(2024) / 3 / 5) + hours(0) + minutes(7) + seconds(9), "3/5/2024 12:07:09 AM"},
      {local_days(year(2024) / 12 / 31) + hours(13) + minutes(0) + seconds(0), "12/31/2024 1:00:00 PM"},
      {local_days(year(2025) / 1 / 1) + hours(12) + minutes(30) + seconds(59), "1/1/2025 12:30:59 PM"},
  };
  for (const Case& c : cases) EXPECT_EQ(PelkFramework::FormatUsDateTime(c.time), c.expected);
}

TEST_F(FrameworkHostTest, RegistryRequestsForUnknownOrTakenNames) {
  EXPECT_FALSE(ui().Open("UIShop"));
  EXPECT_EQ(ui().GetViewByType("UIShop"), nullptr);
  EXPECT_TRUE(engine::Log::contains("UIMgr中不包含类型为UIShop的UI", engine::LogLevel::Warning));

  UIBase* login = ui().GetViewByType("UILogin");
  // A taken name is refused with a warning and the first window stays registered, as the pointer
  // comparison below confirms.
  ui().AddView("UILogin", std::make_unique<UIBase>(UIDepth::Normal));
  EXPECT_TRUE(engine::Log::contains("添加类型为UILogin的UI到UIMgr中失败！", engine::LogLevel::Warning));
  EXPECT_EQ(ui().GetViewByType("UILogin"), login);

  // A command without parameters fails inside the manager; the bus logs it and goes on.
  GameEventMgr::GetInstance()->DispatchEvent("CloseUI", EventType::UIMsg);
  EXPECT_TRUE(engine::Log::contains("消息CloseUI缺少参数", engine::LogLevel::Error));
}

// Go windows on panels under the UI root, registered under their own names.
class FrameworkWindowsTest : public FrameworkHostTest {
 protected:
  // Builds a window on a panel that fills the UI root, so all windows made this way cover one
  // another and the topmost gets the taps. The panel's name is also the registered name.
  UIBase& addWindow(const std::string& name, UILevel level = UILevel::Level2) {
    engine::SceneObject* panel =
        engine::SceneObject::create(name, &GameManager::Instance()->GetUIMgr()->UIRoot()->transform(), true);
    panel->rectTransform()->setAnchorMin({0.f, 0.f});
    panel->rectTransform()->setAnchorMax({1.f, 1.f});
    panel->rectTransform()->setSizeDelta({0.f, 0.f});
    panel->addComponent<engine::Image>();
    panel->addComponent<engine::Button>();
    auto made = std::make_unique<UIBase>(UIDepth::Normal);
    made->CreateWithGO(panel, level);
    // The reference is taken before ownership moves to the manager. The move leaves the window at
    // its address, but the name has to be new: the manager keeps the first window of a name, so a
    // refused one would not live on behind this reference.
    UIBase& ref = *made;
    ui().AddView(name, std::move(made));
    return ref;
  }
};

TEST_F(FrameworkWindowsTest, EachClickClosesOneOutsideTouchWindowOtherThanItsOwn) {
  UIBase& a = addWindow("A");
  UIBase& b = addWindow("B");
  UIBase& c = addWindow("C");
  for (UIBase* w : {&a, &b, &c}) {
    w->Open();
    // Closing on outside touches is switched on after opening, for all three windows, so each is a
    // candidate for the clicks below.
    w->SetOutTouchDisappear();
  }
  b.BringTop();  // b's panel takes the taps
  harness->step();
  // This click belongs to B, so B is passed over. Of the other two only A closes; C needs the
  // second click. B stays open after both.
  harness->tap("UGUIRoot/Canvas/B");
  EXPECT_FALSE(a.IsShow());
  EXPECT_TRUE(c.IsShow());
  harness->tap("UGUIRoot/Canvas/B");
  EXPECT_FALSE(c.IsShow());
  EXPECT_TRUE(b.IsShow());
}

TEST_F(FrameworkWindowsTest, StashHidesAllButTheExceptedAndPopRestoresInOrder) {
  UIBase& a = addWindow("A");
  UIBase& b = addWindow("B");
  UIBase& keep = addWindow("Keep");
  for (UIBase* w : {&a, &b, &keep}) w->Open();
  // The exception is given by registered name. The first argument has no influence on what is
  // hidden here.
  ui().StashAndHideAllUI("ignored", {"Keep"});
  EXPECT_FALSE(a.IsShow());
  EXPECT_FALSE(b.IsShow());
  EXPECT_TRUE(keep.IsShow());
  ui().PopAndShowAllUI();
  EXPECT_TRUE(a.IsShow());
  EXPECT_TRUE(b.IsShow());
  // A window hidden by hand must stay hidden. The first pop has used up the record, so the second
  // has nothing to bring back.
  a.Show(false);
  ui().PopAndShowAllUI();  // nothing recorded any more
  EXPECT_FALSE(a.IsShow());
}

TEST_F(FrameworkWindowsTest, ClosingByLevelClosesOnlyThatLevel) {
  UIBase& one = addWindow("One", UILevel::Level1);
  UIBase& two = addWindow("Two", UILevel::Level2);
  one.Open();
  two.Open();
  ui().CloseUIByLevel(UILevel::Level1);
  EXPECT_FALSE(one.IsShow());
  // Closing by level also removes the window's command table, so it goes further than hiding the
  // panel.
  EXPECT_FALSE(one.HasCommandTable());
  EXPECT_TRUE(two.IsShow());
}

TEST_F(FrameworkWindowsTest, AClosedWindowHearsNoTapsAndItsCommandsAreKeyedByName) {
  UIBase& w = addWindow("Board");
  int heard = 0;
  w.Open();
  // The window registers under its own name followed by the event, "Board" + "Refresh". The plain
  // "Refresh" therefore passes unheard and only "BoardRefresh" raises the count, to 1 and not 2.
  w.RegisterEvent("Refresh", [&](const PelkFramework::EventData&) { ++heard; });
  GameEventMgr::GetInstance()->DispatchEvent("Refresh", EventType::UIMsg);  // not the composed key
  GameEventMgr::GetInstance()->DispatchEvent("BoardRefresh", EventType::UIMsg);
  EXPECT_EQ(heard, 1);

  struct Counter : UIBase {
    Counter() : UIBase(UIDepth::Normal) {}
    int clicks = 0, downs = 0;
    void onClick(const std::string&) override { ++clicks; }
    void onDownDetail(const std::string&, engine::Vector2, engine::Vector2) override { ++downs; }
  };
  engine::SceneObject* panel = harness->find("UGUIRoot/Canvas/Board");
  // The first window is closed before the counting one is bound to the same panel, so the taps
  // that follow are measured on the new window alone.
  w.Close();
  auto counter = std::make_unique<Counter>();
  // Taken before the move below, so the counters can still be read once the manager owns the
  // window.
  Counter& probe = *counter;
  counter->CreateWithGO(panel, UILevel::Level2);
  ui().AddView("Probe", std::move(counter));
  probe.Open();
  harness->tap("UGUIRoot/Canvas/Board");
  EXPECT_EQ(probe.clicks, 1);
  EXPECT_EQ(probe.downs, 1);
  probe.Close();
  // Closing hides the panel, and a hidden panel would get no tap in any case. Showing it again by
  // hand makes the unchanged counts prove that the window itself has stopped listening.
  panel->setActive(true);
  harness->tap("UGUIRoot/Canvas/Board");
  EXPECT_EQ(probe.clicks, 1);
  EXPECT_EQ(probe.downs, 1);
}

// A shop panel under the UI root: a close button and a table whose cells hold an icon and a buy button.
TEST_F(FrameworkHostTest, AMessageHandlerTakesOverItsTablesCallbacksAndLeavesTheCellsControlsToThem) {
  auto rect = [](const std::string& name, engine::SceneObject* parent, engine::Vector2 at,
                 engine::Vector2 size) {
    engine::SceneObject* o = engine::SceneObject::create(name, &parent->transform(), true);
    o->rectTransform()->setSizeDelta(size);
    o->rectTransform()->setAnchoredPosition(at);
    return o;
  };
  engine::SceneObject* shop = rect("shop", harness->find("UGUIRoot/Canvas"), {}, {600.f, 800.f});
  engine::SceneObject* close = rect("close", shop, {0.f, 350.f}, {100.f, 60.f});
  close->addComponent<engine::Image>();
  close->addComponent<engine::Button>();
  engine::SceneObject* list = rect("list", shop, {}, {600.f, 600.f});
  auto* table = list->addComponent<engine::TableView>();
  table->setContent(rect("content", list, {}, {600.f, 0.f})->rectTransform());
  table->setDataSource({[] { return 2; }, [](int) { return 120.f; },
                        [&rect](int i, engine::SceneObject* reused) -> engine::SceneObject* {
                          // A cell offered for reuse is returned as it is; its icon and buy button
                          // are already there.
                          if (reused) return reused;
                          // The cell is made without a parent. The table places it under its
                          // content, which is where the tap paths below find it.
                          auto* cell = engine::SceneObject::create("item" + std::to_string(i), nullptr, true);
                          rect("icon", cell, {-200.f, 0.f}, {80.f, 80.f})->addComponent<engine::Image>();
                          engine::SceneObject* buy = rect("buy", cell, {200.f, 0.f}, {120.f, 60.f});
                          buy->addComponent<engine::Image>();
                          buy->addComponent<engine::Button>();
                          return cell;
                        }});

  std::vector<std::string> heard;
  // The handler sits on an object of its own, outside the shop, and is tied to the panel only
  // through AttachListener.
  auto* handler = engine::SceneObject::create("shopHandler")->addComponent<PelkFramework::UGUIMsgHandler>();
  handler->onClick = [&](const std::string& name) { heard.push_back("click " + name); };
  handler->onTableviewCellInit = [&](engine::TableView* from, engine::SceneObject* cell) {
    heard.push_back("init " + cell->name() + (from == table ? "" : " of another table"));
  };
  handler->onTableviewClick = [&](engine::SceneObject* cell, engine::SceneObject* clicked) {
    heard.push_back("cell click " + cell->name() + " " + clicked->name());
  };
  handler->onTableviewPress = [&](bool pressed, engine::SceneObject* cell, engine::SceneObject*) {
    heard.push_back((pressed ? "press " : "release ") + cell->name());
  };
  // Set before the handler is attached, so the takeover is visible: this text must not turn up in
  // any expected list.
  table->onCellClick = [&](engine::SceneObject*, engine::SceneObject*) {
    heard.push_back("the table's own");
  };
  // Attaching has to come before the reload, because the cells are announced while the table
  // builds them.
  handler->AttachListener(shop);
  table->reloadData();
  EXPECT_EQ(heard, (std::vector<std::string>{"init item0", "init item1"}));

  heard.clear();
  harness->tap("UGUIRoot/Canvas/shop/list/content/item1/icon");
  // Tapping buy is heard neither as a button click nor as a press or click on the cell around it.
  harness->tap("UGUIRoot/Canvas/shop/list/content/item0/buy");  // its button is not wired
  harness->tap("UGUIRoot/Canvas/shop/close");
  // One tap on the icon gives three messages in this order, press, release and cell click. The
  // close button, which is outside the table, gives only its own click.
  EXPECT_EQ(heard, (std::vector<std::string>{"press item1", "release item1", "cell click item1 icon",
                                             "click close"}));
  EXPECT_EQ(harness->find("UGUIRoot/Canvas/shop/list/content/item0/buy")
                ->getComponent<PelkFramework::UGUIEventListener>(),
            nullptr);

  // Detaching silences the close button and the announcement of cells, but the table's click and
  // press still go to the handler. The callback the table had before is not put back.
  handler->UnAttachListener(shop);
  heard.clear();
  table->reloadData();
  harness->tap("UGUIRoot/Canvas/shop/list/content/item0/icon");
  harness->tap("UGUIRoot/Canvas/shop/close");
  EXPECT_EQ(heard, (std::vector<std::string>{"press item0", "release item0", "cell click item0 icon"}))
      << "detached, the table announces no cells but keeps its click and press";
}

TEST_F(FrameworkHostTest, HudElementsFillGroupsOfTwentyFiveInCreationOrder) {
  std::vector<engine::SceneObject*> huds;
  for (int i = 0; i < 26; ++i) huds.push_back(ui().CreateHUD("hud" + std::to_string(i)));
  // With 25 places to a group, elements 0 to 24 fill the first and element 25 opens the second.
  EXPECT_EQ(ui().HUDGroupCount(), 2);
  engine::Transform* first = huds[0]->transform().parent();
  EXPECT_EQ(first->childCount(), 25);
  EXPECT_NE(huds[25]->transform().parent(), first);
  // The host group stays the last child of the HUD root.
  engine::Transform& root = ui().HUDRoot()->transform();
  EXPECT_EQ(root.children().back()->name(), "host_group");

  // The first group drops to 24 children. The next element must take that place, although the
  // second group, made later, still has plenty of room.
  huds[3]->transform().setParent(nullptr);  // a slot frees up in the first group
  EXPECT_EQ(ui().CreateHUD("again")->transform().parent(), first);
}

TEST_F(FrameworkHostTest, TheCleanerRunsOncePerThirtySecondsOfHostDelta) {
  // Only differences from this starting value are compared, so cleanups made before the test do
  // not matter.
  const int before = engine::Assets::unloadUnusedCount();
  // The manager is driven by hand with whole seconds: 29 updates stay below the limit of 30 and
  // the next one reaches it.
  for (int tick = 1; tick <= 29; ++tick) GameManager::Instance()->Update(1.f);
  EXPECT_EQ(engine::Assets::unloadUnusedCount(), before);
  GameManager::Instance()->Update(1.f);
  EXPECT_EQ(engine::Assets::unloadUnusedCount(), before + 1);
  // Another full thirty seconds are needed for the second cleanup, so the first one must have set
  // the count back.
  for (int tick = 1; tick <= 30; ++tick) GameManager::Instance()->Update(1.f);
  EXPECT_EQ(engine::Assets::unloadUnusedCount(), before + 2);

  // A delta of 100 holds three periods of 30 but causes a single cleanup. The tick then reads 0
  // and not the 10 left over from 100 - 90.
  GameManager::Instance()->Update(100.f);  // one cleanup, the remainder dropped
  EXPECT_EQ(engine::Assets::unloadUnusedCount(), before + 3);
  EXPECT_FLOAT_EQ(PelkFramework::AutoResGCMgr::Instance()->GcTick(), 0.f);
}

TEST_F(FrameworkHostTest, HoldingTheBackKeyQuits) {
  EXPECT_FALSE(harness->quitRequested());
  harness->pressBack();
  EXPECT_TRUE(harness->quitRequested());
}

// Leaves out InitGameCore, so the manager is seen before its start. It still has to be released,
// because Instance() is called and the singleton would carry over into later tests.
class FrameworkGameManagerTest : public extras_test::EngineTest {
 protected:
  void TearDown() override {
    GameManager::Release();
    EngineTest::TearDown();
  }
};

TEST_F(FrameworkGameManagerTest, UpdateBeforeStartAdvancesNothing) {
  const int before = engine::Assets::unloadUnusedCount();
  // After the start this delta would be enough for a cleanup. Here neither the unload count nor
  // the cleaner's tick may move, so time passed before the start is not saved up.
  GameManager::Instance()->Update(100.f);
  EXPECT_EQ(engine::Assets::unloadUnusedCount(), before);
  EXPECT_FLOAT_EQ(PelkFramework::AutoResGCMgr::Instance()->GcTick(), 0.f);
  // Asking too early returns null and logs the warning checked next, so this call has to come
  // first.
  EXPECT_EQ(GameManager::Instance()->GetUIMgr(), nullptr);
  EXPECT_TRUE(engine::Log::contains("uiMgr构造异常", engine::LogLevel::Warning));
}

}  // namespace
