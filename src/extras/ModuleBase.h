#pragma once
// The older feature-module scheme: a module hears server messages through its own command table, which
// exists only between Init and Exit.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "extras/GameEvent.h"

namespace PelkAbandoned {

enum class ModuleType : uint8_t { Login = 1, Setting = 2 };

class ModuleBase : public PelkFramework::IEventHandler {
 public:
  explicit ModuleBase(ModuleType type) : moduleType(type) {}
  ~ModuleBase() override;

  bool HandleMessage(const PelkFramework::GameEvent& evt) override { return HandleMessageImpl(evt); }
  bool IsHasHandler(const PelkFramework::GameEvent& evt) const override { return IsHandlerImpl(evt); }
  virtual void Init();
  virtual void Exit();
  virtual void AddModuleListener() {}
  virtual void RemoveModuleListener() {}
  virtual void Reset() { OnReset(); }
  virtual void OnReset() {}
  virtual void RegisterHander();
  virtual void UnRegisterHander();
  virtual bool HandleMessageImpl(const PelkFramework::GameEvent& gameEvent);
  virtual bool IsHandlerImpl(const PelkFramework::GameEvent& gameEvent) const;

  // Dropped without a table (before Init); a repeated command warns and keeps the first handler.
  void RegisterEvent(const std::string& evt, PelkFramework::MsgHandler msgHandler);
  void UnRegisterEvent(const std::string& evt);

  ModuleType GetModuleType() const { return moduleType; }
  bool IsInit = false;

 private:
  ModuleType moduleType;
  std::unique_ptr<std::map<std::string, PelkFramework::MsgHandler>> msgHanderDic;
};

}  // namespace PelkAbandoned
