/*
 * Routes a message to the handlers registered for its type, in registration order, on the caller's
 * stack. Each type has its own list of plain pointers, and a message counts as handled when at
 * least one handler returns true. The command overloads wrap their arguments in an EventData and
 * use the same walk. FindCommand is the receiving side: it turns such a message back into an entry
 * of the owner's command table.
 */
#include "extras/GameEventMgr.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

namespace PelkFramework {

std::string_view EventTypeName(EventType type) {
  switch (type) {
    case EventType::SystemMsg:
      return "SystemMsg";
    case EventType::ServerMsg:
      return "ServerMsg";
    case EventType::UIMsg:
      return "UIMsg";
  }
  // Reached only by a value cast from outside the enum.
  return "Unknown";
}

void GameEventMgr::RegisterHandler(IEventHandler* handler, std::initializer_list<EventType> eventTypes) {
  for (EventType type : eventTypes) RegisterHandler(type, handler);
}

void GameEventMgr::RegisterHandler(EventType type, IEventHandler* handler) {
  if (!handler) return;
  std::vector<IEventHandler*>& list = handlerDic[static_cast<int>(type)];
  if (std::find(list.begin(), list.end(), handler) == list.end()) list.push_back(handler);
}

void GameEventMgr::UnRegisterHandler(IEventHandler* handler) {
  for (auto& [type, list] : handlerDic) std::erase(list, handler);
}

void GameEventMgr::UnRegisterHandler(IEventHandler* handler, std::initializer_list<EventType> eventTypes) {
  for (EventType type : eventTypes) {
    auto it = handlerDic.find(static_cast<int>(type));
    if (it != handlerDic.end()) std::erase(it->second, handler);
  }
}

// Null means the type was never registered; a type whose handlers all left gives an empty list.
// The pointer refers to the live list, so its contents change with later registrations.
const std::vector<IEventHandler*>* GameEventMgr::HandlersOf(EventType type) const {
  auto it = handlerDic.find(static_cast<int>(type));
  return it == handlerDic.end() ? nullptr : &it->second;
}

// A handler that throws counts as not having handled the message, so its exception can't stop the
// handlers after it.
bool GameEventMgr::Deliver(IEventHandler* handler, const GameEvent& gameEvent) {
  try {
    return handler->HandleMessage(gameEvent);
  } catch (const std::exception& e) {
    engine::Log::error(e.what());
  } catch (...) {
    engine::Log::error("unknown exception while handling a framework message");
  }
  return false;
}

void GameEventMgr::DispatchEvent(const GameEvent* gameEvent) {
  if (!gameEvent) return;
  auto it = handlerDic.find(static_cast<int>(gameEvent->EventType));
  if (it == handlerDic.end()) return;
  // std::map keeps the list in place while handlers register or unregister during the walk.
  const std::vector<IEventHandler*>& list = it->second;
  bool handled = false;
  // Deliver stands left of the || so that it runs for each handler; the other way round, the first
  // true would skip the rest. The index and the repeated size() matter too: a handler that
  // registers another may reallocate the vector, and the newcomer is then reached in the same
  // walk.
  for (size_t i = 0; i < list.size(); ++i) handled = Deliver(list[i], *gameEvent) || handled;
  if (!handled && gameEvent->EventType != EventType::ServerMsg) {
    engine::Log::error("消息未处理，类型：" + std::string(EventTypeName(gameEvent->EventType)));
  }
}

void GameEventMgr::DispatchEvent(const std::string& cmd, EventType eventType,
                                 const std::vector<std::any>& para) {
  // The event lives only for this call, so a handler that needs the data later must copy it.
  GameEvent evt{eventType, EventData{cmd, para}};
  DispatchEvent(&evt);
}

void GameEventMgr::DispatchEvent(const std::string& cmd, EventType eventType) {
  GameEvent evt{eventType, EventData{cmd, std::nullopt}};
  DispatchEvent(&evt);
}

const MsgHandler* FindCommand(const std::map<std::string, MsgHandler>* table, EventType ownType,
                              const GameEvent& evt) {
  if (!table || evt.EventType != ownType) return nullptr;
  // The pointer form of any_cast gives null for an empty or foreign payload instead of throwing.
  // The returned handler points into the table and lasts only as long as its entry.
  const EventData* data = std::any_cast<EventData>(&evt.Para);
  if (!data) return nullptr;
  auto it = table->find(data->Cmd);
  return it == table->end() ? nullptr : &it->second;
}

}  // namespace PelkFramework
