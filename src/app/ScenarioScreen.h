#pragma once
// A scenario's eyes and finger on the game: what is shown (by object path), taps at the centre of a shown
// object queued on the device input as the mouse's left button is, the back key, frames stepped on
// simulated time, the save read back as the player's record, and pictures of the screen.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/save/SaveCodec.h"

namespace engine {
class SceneObject;
}
class ScenarioHost;

class ScenarioScreen {
 public:
  // A frame of play where nothing is tapped: big enough to keep the scenario short, small enough for
  // the shots and the windows' timers.
  static constexpr float kFrame = 1.f / 20.f;
  static constexpr const char* kContent = "UICanvas/UIContent/";

  explicit ScenarioScreen(ScenarioHost& host) : _host(host) {}

  void Play(float seconds, float frame = kFrame);
  // Steps until `done` holds after a frame; false when the time ran out first.
  bool PlayUntil(const std::function<bool()>& done, float maxSeconds, float frame = kFrame);

  // An active object by its path from a root ("UICanvas/UIContent/UIMainPage_Skin1/..."); null otherwise.
  engine::SceneObject* Shown(std::string_view path) const;
  // The same under the page or the window on top, by the path below it.
  engine::SceneObject* ShownOnPage(std::string_view below) const;
  engine::SceneObject* ShownInWindow(std::string_view below) const;
  // The template root's name of the page and of the window on top; empty when none.
  std::string PageName() const;
  std::string WindowName() const;

  // Down one frame, up the next, at the centre of what the path names; false (nothing pressed) when it
  // is not shown.
  bool Tap(std::string_view path);
  bool TapOnPage(std::string_view below);
  bool TapInWindow(std::string_view below);
  void TapAt(engine::Vector2 point);
  void TapObject(const engine::SceneObject& object);
  // The finger held on the object for `seconds` (a held button fires while it is down).
  void HoldObject(const engine::SceneObject& object, float seconds);
  void Back();
  // The device goes to the background and comes back: the game saves on the pause.
  void SendToBackground();

  // The record in the save file, decrypted; nothing when there is no readable save.
  std::optional<engine::SaveJson> SavedRecord() const;
  bool Screenshot(const std::filesystem::path& file);

 private:
  ScenarioHost& _host;
};
