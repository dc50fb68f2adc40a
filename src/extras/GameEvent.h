#pragma once
// The framework bus's message: a type, and for the framework's own messages an EventData payload.
#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace PelkFramework {

enum class EventType : uint8_t { SystemMsg = 0, ServerMsg = 1, UIMsg = 2 };

std::string_view EventTypeName(EventType type);

struct EventData {
  std::string Cmd;
  // Absent when the message carries no parameters; an empty list when it was given an empty array.
  std::optional<std::vector<std::any>> ParaList;
};

struct GameEvent {
  PelkFramework::EventType EventType = PelkFramework::EventType::SystemMsg;
  std::any Para;
};

using MsgHandler = std::function<void(const EventData&)>;

class IEventHandler {
 public:
  virtual ~IEventHandler() = default;
  // True when this handler consumed the event.
  virtual bool HandleMessage(const GameEvent& evt) = 0;
  virtual bool IsHasHandler(const GameEvent& evt) const = 0;
};

}  // namespace PelkFramework
