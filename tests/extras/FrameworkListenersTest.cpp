// The framework's listener owners and helpers: which listener a control gets, callbacks wired once per
// owner and taken off again, value changes, and the single click and drag hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExtrasFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Toggle.h"
#include "extras/OtherEventListenner.h"
#include "extras/TouchHelper.h"
#include "extras/UGUIEventListener.h"
#include "extras/UGUIMsgHandler.h"

namespace {

using PelkFramework::OtherEventListenner;
using PelkFramework::TouchHelper;
using PelkFramework::UGUIDragEventListenner;
using PelkFramework::UGUIEventListener;
using PelkFramework::UGUIMsgHandler;

// Each test builds a small object tree, attaches recorders to it and calls listener methods or
// control setters directly. The recorders share `heard`, so comparing the whole vector checks
// which callbacks ran, how often and in what order.
class FrameworkListenersTest : public extras_test::EngineTest {
 protected:
  engine::SceneObject* node(const std::string& name, engine::SceneObject* parent = nullptr) {
    return engine::SceneObject::create(name, parent ? &parent->transform() : nullptr, true);
  }
  // Returns the new component rather than its object, so callers go through sceneObject() when
  // they need the object as a parent or to look up its listener.
  template <class T>
  T* control(const std::string& name, engine::SceneObject* parent) {
    return node(name, parent)->addComponent<T>();
  }
  // A handler that writes every call it hears into `heard`.
  UGUIMsgHandler* recorder(const std::string& name) {
    auto* h = node(name)->addComponent<UGUIMsgHandler>();
    // `name` is captured by copy because the callbacks run long after recorder() has returned; it
    // prefixes the entries so that two handlers can be told apart.
    h->onClick = [this, name](const std::string& n) { heard.push_back(name + ":click:" + n); };
    h->onDown = [this, name](const std::string& n) { heard.push_back(name + ":down:" + n); };
    h->onDownDetail = [this, name](const std::string& n, engine::Vector2, engine::Vector2) {
      heard.push_back(name + ":downDetail:" + n);
    };
    h->onEvent = [this, name](const std::string& e) { heard.push_back(name + ":event:" + e); };
    h->onStrValueChange = [this, name](const std::string& n, const std::string& t) {
      heard.push_back(name + ":text:" + n + "=" + t);
    };
    h->onEditEnd = [this, name](const std::string& n, const std::string& t) {
      heard.push_back(name + ":end:" + n + "=" + t);
    };
    h->onBoolValueChange = [this, name](const std::string& n, bool on) {
      heard.push_back(name + ":bool:" + n + "=" + (on ? "1" : "0"));
    };
    h->onFloatValueChange = [this, name](const std::string& n, float v) {
      // Scaling by ten and cutting to int gives a short text: 0.5 is written as "5" and 0.3 as
      // "3", instead of the six decimals std::to_string prints for a float.
      heard.push_back(name + ":float:" + n + "=" + std::to_string(static_cast<int>(v * 10)));
    };
    return h;
  }
  // Calls the listener directly, without any input system. The object must already carry a
  // listener, because the lookup result is used unchecked.
  static void click(engine::SceneObject* o) {
    engine::PointerEventData e;
    o->getComponent<UGUIEventListener>()->onPointerClick(e);
  }

  std::vector<std::string> heard;
};

TEST_F(FrameworkListenersTest, TheListenerKindFollowsTheControlAndItsScrollViewAncestry) {
  engine::SceneObject* root = node("root");
  auto* scroll = control<engine::ScrollView>("scroll", root);
  // The two buttons differ only in their parent: this one sits under the scroll view, the next one
  // under the root. A different listener kind can therefore come only from the ancestry.
  auto* inList = control<engine::Button>("inList", &scroll->sceneObject());
  auto* alone = control<engine::Button>("alone", root);
  auto* slider = control<engine::Slider>("slider", root);
  auto* bar = control<engine::Scrollbar>("bar", root);
  auto* input = control<engine::InputField>("input", root);
  auto* toggle = control<engine::Toggle>("toggle", root);
  recorder("h")->AttachListener(root);

  struct Case {
    engine::Selectable* control;
    bool drag;
  };
  // The drag kind is expected for the lone button, slider, scrollbar and input field; the button
  // in the scroll view and the toggle get the plain kind.
  const Case cases[] = {{inList, false}, {alone, true}, {slider, true},
                        {bar, true},     {input, true}, {toggle, false}};
  for (const Case& c : cases) {
    auto* listener = c.control->sceneObject().getComponent<UGUIEventListener>();
    // A missing listener has to stop the test here: dynamic_cast of null gives null, which would
    // pass as "not a drag listener" for the two false cases.
    ASSERT_NE(listener, nullptr) << c.control->sceneObject().name();
    // The lookup by base type also finds the drag listener, so the cast is what tells the two
    // kinds apart.
    EXPECT_EQ(dynamic_cast<UGUIDragEventListenner*>(listener) != nullptr, c.drag)
        << c.control->sceneObject().name();
  }
}

TEST_F(FrameworkListenersTest, EventNamesComeFirstAndOneOwnerWiresAControlOnce) {
  engine::SceneObject* root = node("root");
  auto* ok = control<engine::Button>("okBtn", root);
  UGUIMsgHandler* first = recorder("first");
  first->AttachListener(root);
  // Attaching the same owner again must add nothing. If it wired the control twice, the press
  // below would record its entries twice.
  first->AttachListener(root);
  engine::PointerEventData e;
  ok->sceneObject().getComponent<UGUIEventListener>()->onPointerDown(e);
  // One press makes four entries: both event names come first, then the two callbacks that carry
  // the control's name.
  EXPECT_EQ(heard, (std::vector<std::string>{"first:event:onDown", "first:event:onDownDetail",
                                             "first:down:okBtn", "first:downDetail:okBtn"}));

  heard.clear();
  recorder("second")->AttachListener(root);  // takes the control over
  click(&ok->sceneObject());
  // No "first:" entry may appear, so the second owner has replaced the first one instead of
  // joining it.
  EXPECT_EQ(heard, (std::vector<std::string>{"second:event:onClick", "second:click:okBtn"}));
}

TEST_F(FrameworkListenersTest, DetachingReleasesTheControlSoAttachingAgainHearsOnce) {
  engine::SceneObject* root = node("root");
  auto* ok = control<engine::Button>("okBtn", root);
  UGUIMsgHandler* h = recorder("h");
  h->AttachListener(root);
  h->UnAttachListener(root);
  // Detaching leaves the listener component on the object, which click() relies on; only the link
  // to the handler is gone.
  click(&ok->sceneObject());
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(ok->sceneObject().getComponent<UGUIEventListener>()->uiHandler, nullptr);

  h->AttachListener(root);
  click(&ok->sceneObject());
  // A single pair of entries shows that the earlier wiring did not survive beside the new one.
  EXPECT_EQ(heard, (std::vector<std::string>{"h:event:onClick", "h:click:okBtn"}));
}

TEST_F(FrameworkListenersTest, ValueChangesReachTheOwnerAfterTheirEventName) {
  engine::SceneObject* root = node("root");
  auto* input = control<engine::InputField>("name", root);
  auto* toggle = control<engine::Toggle>("sound", root);
  auto* slider = control<engine::Slider>("volume", root);
  auto* bar = control<engine::Scrollbar>("bar", root);
  UGUIMsgHandler* h = recorder("h");
  h->AttachListener(root);

  input->setText("ada");
  // The end of editing is raised by hand through the field's own event, since setText on its own
  // reports only the text change.
  input->onEndEdit.invoke("ada");
  // Flipping the current state guarantees a change whatever the toggle starts with; the expected
  // digit is read back afterwards.
  toggle->setIsOn(!toggle->isOn());
  slider->setValue(0.5f);
  bar->setValue(0.3f);
  const std::string on = toggle->isOn() ? "1" : "0";
  EXPECT_EQ(heard, (std::vector<std::string>{
                       "h:event:onStrValueChange", "h:text:name=ada", "h:event:onEditEnd", "h:end:name=ada",
                       "h:event:onBoolValueChange", "h:bool:sound=" + on, "h:event:onFloatValueChange",
                       "h:float:volume=5", "h:event:onFloatValueChange", "h:float:bar=3"}));

  // The log is emptied before detaching, so an entry found below could come only from a value
  // callback that was still wired.
  heard.clear();
  h->UnAttachListener(root);
  input->setText("bob");
  slider->setValue(0.9f);
  EXPECT_TRUE(heard.empty());
}

TEST_F(FrameworkListenersTest, ControlsInsideATableViewAreLeftToTheTable) {
  engine::SceneObject* root = node("root");
  auto* table = control<engine::TableView>("table", root);
  // A plain object stands between table and button, so the check covers a control deeper than a
  // direct child.
  engine::SceneObject* cell = node("cell", &table->sceneObject());
  auto* inCell = control<engine::Button>("inCell", cell);
  recorder("h")->AttachListener(root);
  // The button gets no listener component at all, not merely one without an owner.
  EXPECT_EQ(inCell->sceneObject().getComponent<UGUIEventListener>(), nullptr);
}

TEST_F(FrameworkListenersTest, AGoneValueListenerLeavesItsControlSafe) {
  engine::SceneObject* o = node("volume");
  auto* slider = o->addComponent<engine::Slider>();
  auto* other = o->addComponent<OtherEventListenner>();
  other->slidervalueChangeAction.Add(nullptr, 0, [this](const std::string&, float) { heard.push_back("x"); });
  // The listener goes while the slider on the same object lives on. If the slider still held its
  // subscription, the next setValue would call into a destroyed component.
  engine::Object::destroyImmediate(other);
  slider->setValue(0.7f);
  EXPECT_TRUE(heard.empty());
}

TEST_F(FrameworkListenersTest, TouchHooksReplaceTheirCallbackAndIgnoreTheDisabledCheck) {
  engine::SceneObject* root = node("root");
  auto* wired = control<engine::Button>("wired", root);
  // This button hangs under a different parent, so AttachListener(root) does not reach it and its
  // listener comes from the touch helper instead.
  auto* touched = control<engine::Button>("touched", node("elsewhere"));
  // Both buttons are disabled the same way, so the contrast lies in the wiring: the handler's
  // control stays silent, while the touch hook still fires.
  wired->setInteractable(false);
  touched->setInteractable(false);
  recorder("h")->AttachListener(root);
  click(&wired->sceneObject());
  EXPECT_TRUE(heard.empty()) << "a control that is not interactable stays silent";

  TouchHelper::AddClickListener(&touched->sceneObject(),
                                [this](const std::string& n) { heard.push_back("1:" + n); });
  // The second hook takes the place of the first, so one click records "2:touched" and no
  // "1:touched".
  TouchHelper::AddClickListener(&touched->sceneObject(),
                                [this](const std::string& n) { heard.push_back("2:" + n); });
  click(&touched->sceneObject());
  EXPECT_EQ(heard, (std::vector<std::string>{"2:touched"}));
  TouchHelper::RemoveClickListener(&touched->sceneObject());
  heard.clear();
  // Removing the hook keeps the listener component, so this click still has something to call but
  // finds no callback.
  click(&touched->sceneObject());
  EXPECT_TRUE(heard.empty());

  // Both helpers accept a null object; the test passes here as long as neither call throws or
  // crashes.
  TouchHelper::AddClickListener(nullptr, [](const std::string&) {});
  TouchHelper::RemoveDragListener(nullptr);
}

TEST_F(FrameworkListenersTest, DragHooksAndRemovingOneFromABareObjectAddsAListener) {
  engine::SceneObject* bare = node("bare");
  // Removing a hook from an object without a listener creates the drag listener first and leaves
  // its callback list empty.
  TouchHelper::RemoveDragListener(bare);
  auto* made = bare->getComponent<UGUIDragEventListenner>();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->callbacks.onDrag.Empty());

  engine::SceneObject* mask = node("mask");
  // A drag records its x movement and an end of drag records -1, so the values show which hook ran
  // and in what order.
  std::vector<float> deltas;
  TouchHelper::AddDragListener(
      mask, [&](const std::string&, engine::Vector2 d, engine::Vector2) { deltas.push_back(d.x); });
  TouchHelper::AddEndDragListener(
      mask, [&](const std::string&, engine::Vector2, engine::Vector2) { deltas.push_back(-1.f); });
  // Both hooks land on one drag listener, which is why a single lookup serves the drag and the end
  // of drag.
  auto* listener = mask->getComponent<UGUIDragEventListenner>();
  EXPECT_FALSE(listener->isNeedCheckHideEvent);
  engine::PointerEventData e;
  e.delta = {3.f, 0.f};
  listener->onDrag(e);
  listener->onEndDrag(e);
  EXPECT_EQ(deltas, (std::vector<float>{3.f, -1.f}));
  TouchHelper::RemoveEndDragListener(mask);
  listener->onEndDrag(e);
  // The size stays at two because the end-drag callback is gone; a leftover one would have added
  // another -1.
  EXPECT_EQ(deltas.size(), 2u);
}

}  // namespace
