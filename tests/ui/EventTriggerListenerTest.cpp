// Touch listeners on a plain image: one handler per kind, set in code.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "ui/EventTriggerListener.h"

namespace quarnfell_test {
namespace {

// Taps and drags a 300 x 300 image and checks which touch handlers run, in what order and with
// what arguments. Handlers come from Recorder, which writes a name and the last arguments into the
// fixture, so the calls list is the trace each test compares. EventTriggerListener keeps one
// handler per event kind, while EndDragListener keeps a callback for each addition and removes it
// by the number AddHandle returned.
class EventTriggerListenerTest : public UiFixture {
 protected:
  EventTriggerListenerTest() {
    target = engine::SceneObject::create("Target", ui().UIContent(), true);
    target->addComponent<engine::Image>();
    target->rectTransform()->setSizeDelta({300.f, 300.f});
    h->step();
  }
  OnTouchEventHandle Recorder(std::string name) {
    // The name is copied into the handler, which is called long after this function has returned;
    // the fixture is reached through this.
    return
        [this, name](engine::SceneObject* listener, engine::BaseEventData* args, const TouchParams& params) {
          calls.push_back(name);
          lastListener = listener;
          // Only whether event data came is kept, so no pointer to it remains after the call.
          lastArgs = args != nullptr;
          // Keeps the pointer rather than the contents, which lets a test check that it is the
          // very same array.
          lastParams = params;
        };
  }
  void TapTarget() { TapAt(ScreenPoint(target)); }

  engine::SceneObject* target = nullptr;
  std::vector<std::string> calls;
  engine::SceneObject* lastListener = nullptr;
  bool lastArgs = false;
  TouchParams lastParams;
};

TEST_F(EventTriggerListenerTest, ATapRaisesDownUpClickInOrderAndNeverDoubleClick) {
  EventTriggerListener* l = EventTriggerListener::Get(target);
  l->SetEventHandle(EnumTouchEventType::OnDown, Recorder("down"));
  l->SetEventHandle(EnumTouchEventType::OnUp, Recorder("up"));
  l->SetEventHandle(EnumTouchEventType::OnClick, Recorder("click"));
  l->SetEventHandle(EnumTouchEventType::OnDoubleClick, Recorder("double"));
  TapTarget();
  // Two taps with nothing between them are the likeliest to be read as a double click, yet the
  // list holds two plain sequences and no "double".
  TapTarget();
  EXPECT_EQ(calls, std::vector<std::string>({"down", "up", "click", "down", "up", "click"}));
  EXPECT_EQ(lastListener, target);
  EXPECT_TRUE(lastArgs);
}

TEST_F(EventTriggerListenerTest, OneHandlerPerKindAndKindsOutsideTheTableAreIgnored) {
  EventTriggerListener* l = EventTriggerListener::Get(target);
  l->SetEventHandle(EnumTouchEventType::OnClick, Recorder("first"));
  l->SetEventHandle(EnumTouchEventType::OnClick, Recorder("second"));
  // Numbers just outside the table, above and below. Setting them must neither fail nor displace
  // the click handler.
  l->SetEventHandle(static_cast<EnumTouchEventType>(14), Recorder("fourteen"));
  l->SetEventHandle(static_cast<EnumTouchEventType>(-1), Recorder("minus one"));
  TapTarget();
  EXPECT_EQ(calls, std::vector<std::string>({"second"}));
  // Get creates the listener only once per object; a second component would bring its own set of
  // handlers.
  EXPECT_EQ(EventTriggerListener::Get(target), l);
  EXPECT_EQ(target->getComponents<EventTriggerListener>().size(), 1u);
}

TEST_F(EventTriggerListenerTest, RemovingAllLeavesTapsSilentUntilSetAgain) {
  EventTriggerListener* l = EventTriggerListener::Get(target);
  l->SetEventHandle(EnumTouchEventType::OnClick, Recorder("click"));
  l->SetEventHandle(EnumTouchEventType::OnDown, Recorder("down"));
  l->RemoveAllHandle();
  TapTarget();
  EXPECT_TRUE(calls.empty());
  // The listener itself survives the removal and takes new handlers. Only the click is set again,
  // so the removed "down" must stay silent in the second tap.
  l->SetEventHandle(EnumTouchEventType::OnClick, Recorder("again"));
  TapTarget();
  EXPECT_EQ(calls, std::vector<std::string>({"again"}));
}

TEST_F(EventTriggerListenerTest, TheSameParameterArrayReachesEveryCall) {
  auto params = std::make_shared<std::vector<std::any>>(std::vector<std::any>{std::string("shop")});
  EventTriggerListener::Get(target)->SetEventHandle(EnumTouchEventType::OnClick, Recorder("click"), params);
  TapTarget();
  // Compares addresses: a copy with equal contents would not do.
  EXPECT_EQ(lastParams.get(), params.get());
  // Without this the next check could pass on the value left by the first tap.
  lastParams.reset();
  TapTarget();
  EXPECT_EQ(lastParams.get(), params.get());
}

TEST_F(EventTriggerListenerTest, AHandlerOfADestroyedReceiverIsSkipped) {
  engine::SceneObject* screen = engine::SceneObject::create("Screen");
  // The recorder writes to the fixture, which is still alive, so it would leave a trace if it were
  // called. Only its tie to the destroyed screen keeps it from running.
  EventTriggerListener::Get(target)->SetEventHandle(EnumTouchEventType::OnClick,
                                                    OnTouchEventHandle::Of(screen, Recorder("click")));
  engine::Object::destroy(screen);
  // A frame goes by after the destroy, so that it has taken effect before the tap.
  h->step();
  TapTarget();
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventTriggerListenerTest, EndDragCallbacksRunPerAdditionAndAreRemovedById) {
  // The drag itself starts on the object through its trigger listener.
  EventTriggerListener::Get(target)->SetEventHandle(EnumTouchEventType::OnDragEnd, Recorder("drag end"));
  EndDragListener* l = EndDragListener::Get(target);
  EXPECT_EQ(EndDragListener::Get(target), l);
  int ended = 0;
  auto count = [&](engine::PointerEventData&) { ++ended; };
  // The same callback is added twice on purpose: each addition counts and has its own number, so
  // one can be removed without the other.
  l->AddHandle(count);
  const int second = l->AddHandle(count);
  const engine::Vector2 from = ScreenPoint(target);
  h->press(from);
  // Five moves of 20 make a drag of 100 rather than a tap, and the release is at the last point
  // reached.
  for (int i = 1; i <= 5; ++i) h->moveTo(from + engine::Vector2(0.f, 20.f * static_cast<float>(i)));
  h->release(from + engine::Vector2(0.f, 100.f));
  // One drag, two additions, two calls.
  EXPECT_EQ(ended, 2);
  EXPECT_EQ(calls, std::vector<std::string>({"drag end"}));
  l->RemoveHandle(second);
  h->press(from);
  for (int i = 1; i <= 5; ++i) h->moveTo(from + engine::Vector2(0.f, 20.f * static_cast<float>(i)));
  h->release(from + engine::Vector2(0.f, 100.f));
  // The second drag reaches only the addition that is left: 2 + 1.
  EXPECT_EQ(ended, 3);
}

}  // namespace
}  // namespace quarnfell_test
