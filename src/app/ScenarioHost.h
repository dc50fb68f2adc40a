#pragma once
// What a scenario runs on: a booted game it can step, and the process around it, which it can restart on
// the same data folder later on the simulated clock, or from an older copy of the save (the file a kill
// at that moment would have left). The test's host is the harness; the program's boots in-process through
// the same launcher.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/math/Vector2.h"

namespace engine {
class Engine;
}
namespace device {
class GamePlayerDouble;
class StoreClientDouble;
}  // namespace device

class ScenarioHost {
 public:
  virtual ~ScenarioHost() = default;

  virtual engine::Engine& Engine() = 0;
  // One frame of `dt` seconds; a host with a window reads its events and shows the frame too.
  virtual void Frame(float dt);
  // The finger (the mouse's left button) down or up at a screen point (pixels, origin bottom-left),
  // taking effect in the next frame.
  virtual void Touch(engine::Vector2 point, bool down);
  virtual std::filesystem::path DataFolder() const = 0;
  // Quits as the program does (the quit save), lets `away` pass on the clock and boots again. Between the
  // two, `layFolder` (when given) may leave the data folder as a kill at some moment would have.
  using FolderChange = std::function<void(const std::filesystem::path& folder)>;
  virtual void Restart(std::chrono::seconds away, const FolderChange& layFolder) = 0;
};

// The phone's services the scenario scripts, installed again by every boot of its host.
struct ScenarioDevices {
  std::shared_ptr<device::GamePlayerDouble> platform;
  std::shared_ptr<device::StoreClientDouble> store;

  static ScenarioDevices Make();
};
