#pragma once
// Raw input from the backend or the harness, applied at the next frame's input phase.
#include <mutex>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

struct InputEvent {
  enum class Kind {
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    KeyDown,
    KeyUp,
    MouseMove,
    MouseButton,
    Scroll,
    Text
  };
  Kind kind = Kind::TouchDown;
  int id = 0;             // finger, key code or mouse button
  Vector2 position;       // Scroll: the wheel's delta
  bool down = false;      // MouseButton only
  std::string text = {};  // Text: UTF-8 as the window's text input delivered it
};

class InputQueue {
 public:
  void touchDown(int finger, Vector2 position) { push({InputEvent::Kind::TouchDown, finger, position}); }
  void touchMove(int finger, Vector2 position) { push({InputEvent::Kind::TouchMove, finger, position}); }
  void touchUp(int finger, Vector2 position) { push({InputEvent::Kind::TouchUp, finger, position}); }
  void touchCancel(int finger) { push({InputEvent::Kind::TouchCancel, finger, {}}); }
  void keyDown(KeyCode key) { push({InputEvent::Kind::KeyDown, static_cast<int>(key), {}}); }
  void keyUp(KeyCode key) { push({InputEvent::Kind::KeyUp, static_cast<int>(key), {}}); }
  void mouseMove(Vector2 position) { push({InputEvent::Kind::MouseMove, 0, position}); }
  void mouseButton(int button, bool down) { push({InputEvent::Kind::MouseButton, button, {}, down}); }
  void scroll(Vector2 delta) { push({InputEvent::Kind::Scroll, 0, delta}); }
  // Typed text (a key with its modifiers, or an input method's commit), apart from the key codes.
  void text(std::string utf8) { push({InputEvent::Kind::Text, 0, {}, false, std::move(utf8)}); }

  // Everything queued so far, oldest first; the queue is left empty.
  std::vector<InputEvent> take();

 private:
  void push(InputEvent event);
  std::mutex mutex_;
  std::vector<InputEvent> events_;
};

}  // namespace engine
