#include "engine/render/ScreenCapture.h"

#include "engine/app/Engine.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/render/Frame.h"
#include "engine/render/SoftwareRenderer.h"

namespace engine {

void ScreenCapture::captureScreenshot(const std::string& path) {
  MainThreadQueue::post([path] {
    Engine* engine = Engine::current();
    if (!engine) return;
    // One band, so that captures of the same scene repeat exactly.
    render::SoftwareRenderer renderer(1);
    render::Frame frame;
    renderer.render(engine->sceneTree(), frame);
    frame.writePng(path);
  });
}

}  // namespace engine
