#pragma once
// The widget gallery (tests/fixtures/ui/Tests/UI/Gallery) under the canvas, started, and touches that
// press, move and release in steps.
#include <string>
#include <vector>

#include "TestWidgets.h"
#include "UiFixture.h"
#include "engine/asset/Assets.h"
#include "engine/template/Template.h"

namespace quarnfell_test {

class WidgetFixture : public UiFixture {
 protected:
  WidgetFixture() {
    auto gallery = engine::Assets::load<engine::Template>(kGallery);
    EXPECT_TRUE(gallery) << "no gallery template";
    if (gallery) engine::instantiate(*gallery, ui().UIContent(), false);
    h->step();
    for (const engine::LogEntry& e : engine::Log::recorded())
      if (e.level != engine::LogLevel::Info) ADD_FAILURE() << "gallery: " << e.text;
    engine::Log::clearRecorded();
  }

  static std::string In(std::string_view path) { return "UICanvas/UIContent/Gallery/" + std::string(path); }
  template <class T>
  static T* Get(std::string_view path) {
    engine::SceneObject* o = Find(In(path));
    return o ? o->getComponent<T>() : nullptr;
  }
  engine::Vector2 PointOf(std::string_view path) { return ScreenPoint(Find(In(path))); }

  // A finger pressed at `from`, moved by `delta` in equal steps over `frames` frames, held still for
  // `stillFrames` frames (so a scroll view's velocity dies away) and lifted.
  void Swipe(engine::Vector2 from, engine::Vector2 delta, int frames, int stillFrames = 0) {
    h->press(from);
    for (int i = 1; i <= frames; ++i)
      h->moveTo(from + delta * (static_cast<float>(i) / static_cast<float>(frames)));
    for (int i = 0; i < stillFrames; ++i) h->step();
    h->release(from + delta);
  }
};

}  // namespace quarnfell_test
