/*
 * Connects a module to the event bus and routes server messages to handlers by command name.
 * RegisterHander joins the bus and makes the command table; UnRegisterHander undoes both. Query
 * and dispatch use the same FindCommand lookup, so they agree on what the module handles.
 */
#include "extras/ModuleBase.h"

#include "engine/core/Log.h"
#include "extras/GameEventMgr.h"

namespace PelkAbandoned {

using PelkFramework::EventType;
using PelkFramework::GameEventMgr;

ModuleBase::~ModuleBase() {
  // A module dropped without Exit must not stay on the bus.
  if (msgHanderDic) GameEventMgr::GetInstance()->UnRegisterHandler(this);
}

void ModuleBase::Init() {
  IsInit = true;
  AddModuleListener();
  RegisterHander();
}

void ModuleBase::Exit() {
  IsInit = false;
  RemoveModuleListener();
  UnRegisterHander();
}

void ModuleBase::RegisterHander() {
  GameEventMgr::GetInstance()->RegisterHandler(EventType::ServerMsg, this);
  // Always a fresh table: registering again discards the commands added before.
  msgHanderDic = std::make_unique<std::map<std::string, PelkFramework::MsgHandler>>();
}

void ModuleBase::UnRegisterHander() {
  GameEventMgr::GetInstance()->UnRegisterHandler(this);
  // The table's presence also tells the destructor that the module is still on the bus, so it must
  // go together with the registration.
  msgHanderDic.reset();
}

void ModuleBase::RegisterEvent(const std::string& evt, PelkFramework::MsgHandler msgHandler) {
  if (!msgHandler || !msgHanderDic) return;
  if (msgHanderDic->contains(evt)) {
    engine::Log::warning("消息" + evt + "重复注册！");
    return;
  }
  msgHanderDic->emplace(evt, std::move(msgHandler));
}

void ModuleBase::UnRegisterEvent(const std::string& evt) {
  if (msgHanderDic) msgHanderDic->erase(evt);
}

bool ModuleBase::HandleMessageImpl(const PelkFramework::GameEvent& gameEvent) {
  const PelkFramework::MsgHandler* handler =
      PelkFramework::FindCommand(msgHanderDic.get(), EventType::ServerMsg, gameEvent);
  if (!handler) return false;
  // A copy: the handler may unregister its own command.
  PelkFramework::MsgHandler run = *handler;
  // This form of any_cast yields null for another type, so a found handler must imply that Para
  // holds EventData.
  run(*std::any_cast<PelkFramework::EventData>(&gameEvent.Para));
  return true;
}

bool ModuleBase::IsHandlerImpl(const PelkFramework::GameEvent& gameEvent) const {
  return PelkFramework::FindCommand(msgHanderDic.get(), EventType::ServerMsg, gameEvent) != nullptr;
}

}  // namespace PelkAbandoned
