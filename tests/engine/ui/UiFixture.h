/*
 * Gives each UI test a fresh engine harness and drops it when the test ends. SetUp reads the
 * virtual options() while it builds the harness, so a derived fixture must have whatever its
 * override uses ready before it calls this SetUp. The event system and the canvas come next, as
 * the helpers need a parent to hang rects on. Targets made here carry a probe that writes to the
 * fixture's one event list, which keeps the order of events across several objects.
 */
#pragma once
// A harness with an event system and an overlay canvas in pixel space (1080 x 1920, scale 1, so a
// child at anchored position p shows at screen (540, 960) + p), and helpers to build rects on it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineHarness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiRaycaster.h"

namespace quarnfell_test {

// Records every pointer event it gets as "<object>:<event>" into a shared list.
class EventProbe : public engine::UiBehaviour,
                   public engine::PointerEnterHandler,
                   public engine::PointerExitHandler,
                   public engine::PointerDownHandler,
                   public engine::PointerUpHandler,
                   public engine::PointerClickHandler,
                   public engine::InitializePotentialDragHandler,
                   public engine::BeginDragHandler,
                   public engine::DragHandler,
                   public engine::EndDragHandler,
                   public engine::DropHandler {
 public:
  // Not owned, and must outlive the probe. While it is null, events are dropped without a trace.
  std::vector<std::string>* log = nullptr;
  // The count carried by the latest click event, overwritten each time and not a running total.
  int clickCount = 0;

  void onPointerEnter(engine::PointerEventData&) override { note("enter"); }
  void onPointerExit(engine::PointerEventData&) override { note("exit"); }
  void onPointerDown(engine::PointerEventData&) override { note("down"); }
  void onPointerUp(engine::PointerEventData&) override { note("up"); }
  void onPointerClick(engine::PointerEventData& e) override {
    clickCount = e.clickCount;
    note("click");
  }
  void onInitializePotentialDrag(engine::PointerEventData&) override { note("potential"); }
  void onBeginDrag(engine::PointerEventData&) override { note("begin"); }
  void onDrag(engine::PointerEventData&) override { note("drag"); }
  void onEndDrag(engine::PointerEventData&) override { note("end"); }
  void onDrop(engine::PointerEventData&) override { note("drop"); }

 private:
  void note(const char* what) {
    if (log) log->push_back(name() + ":" + what);
  }
};

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log is reset before the harness exists, so messages from an earlier test cannot satisfy
    // a check in this one.
    engine::Log::resetForTests();
    engine::Log::setConsoleOutput(false);
    harness = std::make_unique<engine::testing::EngineHarness>(options());
    engine::SceneObject* system = engine::SceneObject::create("EventSystem");
    eventSystem = system->addComponent<engine::EventSystem>();
    system->addComponent<engine::PointerInput>();
    canvas = makeCanvas("Canvas");
    // Drops what the setup itself logged, so a test that counts warnings starts from none.
    engine::Log::clearRecorded();
  }
  // Members are destroyed in reverse order, which would take the event list away before the
  // harness. Resetting the harness here means the list is still alive while the engine shuts down.
  void TearDown() override { harness.reset(); }
  virtual engine::testing::HarnessOptions options() const { return {}; }

  // Without a parent the canvas is a root object, so paths to its children start with its name, as
  // in "Canvas/Panel".
  engine::SceneObject* makeCanvas(const std::string& name, engine::Transform* parent = nullptr) {
    engine::SceneObject* o = engine::SceneObject::create(name, parent, true);
    o->addComponent<engine::Canvas>();
    o->addComponent<engine::UiRaycaster>();
    return o;
  }
  // A centred rect at anchored position `at` with the given size.
  engine::SceneObject* makeRect(const std::string& name, engine::SceneObject* parent, engine::Vector2 at = {},
                                engine::Vector2 size = {100.f, 100.f}) {
    engine::SceneObject* o = engine::SceneObject::create(name, &parent->transform(), true);
    o->rectTransform()->setSizeDelta(size);
    o->rectTransform()->setAnchoredPosition(at);
    return o;
  }
  // A rect with an image (a hit target) and an event probe.
  engine::SceneObject* makeTarget(const std::string& name, engine::SceneObject* parent,
                                  engine::Vector2 at = {}, engine::Vector2 size = {100.f, 100.f}) {
    engine::SceneObject* o = makeRect(name, parent, at, size);
    o->addComponent<engine::Image>();
    o->addComponent<EventProbe>()->log = &events;
    return o;
  }
  // For a point measured from the canvas centre: {100, -300} becomes {640, 660}. For a rect nested
  // in another, pass the sum of the offsets.
  static engine::Vector2 screenAt(engine::Vector2 anchored) {
    return {540.f + anchored.x, 960.f + anchored.y};
  }

  std::unique_ptr<engine::testing::EngineHarness> harness;
  engine::EventSystem* eventSystem = nullptr;
  engine::SceneObject* canvas = nullptr;
  std::vector<std::string> events;
};

}  // namespace quarnfell_test
