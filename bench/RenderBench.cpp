// One 1080 x 1920 frame of the software renderer: 300 sprites, a 1,000 x 1,000 target texture and a
// canvas full of text. Goals: 25 ms on one core, 8 ms with the rows split across all cores.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/asset/Font.h"
#include "engine/asset/Sprite.h"
#include "engine/asset/Texture2D.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineHarness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"

namespace {

using engine::SceneObject;

std::shared_ptr<engine::Texture2D> pattern(int w, int h) {
  auto tex = std::make_shared<engine::Texture2D>(w, h);
  auto pixels = tex->pixelData();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      pixels[static_cast<size_t>(y) * w + x] =
          engine::Color32(static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 5),
                          static_cast<uint8_t>((x ^ y) & 255), (x + y) % 9 == 0 ? 0 : 255);
  return tex;
}

void BuildTextCanvas();
void BuildSprites();

void BuildCamera() {
  SceneObject* camObject = SceneObject::create("Camera");
  camObject->transform().setPosition({0.f, 0.f, -10.f});
  camObject->addComponent<engine::Camera>()->orthographicSize = 9.6f;
}

void BuildScene() {
  BuildCamera();
  SceneObject* target = SceneObject::create("Target");
  target->addComponent<engine::SpriteRenderer>()->sprite = engine::Sprite::whole(pattern(1000, 1000));
  BuildSprites();
  BuildTextCanvas();
}

// 300 sprites of 96 x 96 texels, each turned 7 degrees further than the one before.
void BuildSprites() {
  auto ball = engine::Sprite::whole(pattern(96, 96));
  for (int i = 0; i < 300; ++i) {
    SceneObject* o = SceneObject::create("Ball" + std::to_string(i));
    o->transform().setPosition(
        {static_cast<float>(i % 20) * 0.5f - 5.f, static_cast<float>(i / 20) * 1.2f - 9.f, 0.f});
    o->transform().setLocalEulerAngles({0.f, 0.f, static_cast<float>(i * 7)});
    auto* r = o->addComponent<engine::SpriteRenderer>();
    r->sprite = ball;
    r->setSortingOrder(1);
  }
}

// 40 lines of mixed Latin and CJK text, one colour tag each, over an overlay canvas.
void BuildTextCanvas() {
  SceneObject* canvas = SceneObject::create("Canvas", nullptr, true);
  canvas->addComponent<engine::Canvas>();
  canvas->addComponent<engine::CanvasScaler>();
  auto font = std::make_shared<engine::Font>("Fonts/Alibaba");
  font->ttf = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  for (int row = 0; row < 40; ++row) {
    SceneObject* o = SceneObject::create("Line" + std::to_string(row), &canvas->transform(), true);
    o->rectTransform()->setSizeDelta({1040.f, 48.f});
    o->rectTransform()->setAnchoredPosition({0.f, 930.f - static_cast<float>(row) * 48.f});
    auto* text = o->addComponent<engine::Text>();
    text->setFont(font);
    text->setFontSize(36);
    text->setText("Level " + std::to_string(row + 1) + " 金币 x" + std::to_string(row * 250) +
                  " <color=#ffcc00>Bonus</color> 关卡完成");
  }
}

// The scene built, stepped once and drawn once (glyphs cached, frame allocated), then drawn at each
// iteration on `threads` (0: the shared worker pool and the calling thread).
void RenderEachIteration(benchmark::State& state, engine::testing::EngineHarness& harness, int threads) {
  harness.step();
  engine::render::SoftwareRenderer renderer(threads);
  engine::render::Frame frame;
  renderer.render(harness.engine().sceneTree(), frame);
  for (auto _ : state) {
    renderer.render(harness.engine().sceneTree(), frame);
    benchmark::DoNotOptimize(frame.pixels.data());
  }
  state.counters["items"] = static_cast<double>(renderer.lastItemCount());
}

void FrameOf300SpritesATargetAndText(benchmark::State& state) {
  engine::Log::setConsoleOutput(false);
  engine::testing::EngineHarness harness;
  BuildScene();
  RenderEachIteration(state, harness, static_cast<int>(state.range(0)));
}
// 1: one core; 0: the shared worker pool and the calling thread.
BENCHMARK(FrameOf300SpritesATargetAndText)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The frame's text canvas alone on one core: the glyphs' layout and drawing over the camera's cleared screen.
void TextCanvasOf40Lines(benchmark::State& state) {
  engine::Log::setConsoleOutput(false);
  engine::testing::EngineHarness harness;
  SceneObject::create("Camera")->addComponent<engine::Camera>()->orthographicSize = 9.6f;  // clears the frame
  BuildTextCanvas();
  RenderEachIteration(state, harness, 1);
}
BENCHMARK(TextCanvasOf40Lines)->Unit(benchmark::kMillisecond);

// The frame's 300 rotated sprites alone on one core, over the camera's cleared screen.
void ThreeHundredRotatedSprites(benchmark::State& state) {
  engine::Log::setConsoleOutput(false);
  engine::testing::EngineHarness harness;
  BuildCamera();
  BuildSprites();
  RenderEachIteration(state, harness, 1);
}
BENCHMARK(ThreeHundredRotatedSprites)->Unit(benchmark::kMillisecond);

}  // namespace
