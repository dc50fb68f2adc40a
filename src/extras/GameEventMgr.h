#pragma once
// The framework's own message bus, apart from the game's dispatcher. Handlers are held by pointer and
// unregister themselves before they go.
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "extras/GameEvent.h"

namespace PelkFramework {

class GameEventMgr : public ::Foundation::Singleton<GameEventMgr> {
 public:
  static GameEventMgr* GetInstance() { return Instance(); }

  void RegisterHandler(IEventHandler* handler, std::initializer_list<EventType> eventTypes);
  // Appends unless the type's list already holds the handler; a null handler is ignored.
  void RegisterHandler(EventType type, IEventHandler* handler);
  // From every type's list; emptied lists stay.
  void UnRegisterHandler(IEventHandler* handler);
  void UnRegisterHandler(IEventHandler* handler, std::initializer_list<EventType> eventTypes);

  // Every handler of the type by position, answers ORed. The list is read live: a handler removed
  // mid-walk shifts the later ones forward, so the next one is skipped in that walk. An error in one
  // handler is logged and the walk goes on. Unhandled system and UI messages are logged as errors.
  void DispatchEvent(const GameEvent* gameEvent);
  void DispatchEvent(const GameEvent& gameEvent) { DispatchEvent(&gameEvent); }
  void DispatchEvent(const std::string& cmd, EventType eventType, const std::vector<std::any>& para);
  void DispatchEvent(const std::string& cmd, EventType eventType);

  const std::vector<IEventHandler*>* HandlersOf(EventType type) const;

 private:
  bool Deliver(IEventHandler* handler, const GameEvent& gameEvent);

  std::map<int, std::vector<IEventHandler*>> handlerDic;
};

// The command-table rule shared by the framework's windows and modules: a message of the owner's type
// whose EventData command is a key of the table.
const MsgHandler* FindCommand(const std::map<std::string, MsgHandler>* table, EventType ownType,
                              const GameEvent& evt);

}  // namespace PelkFramework
