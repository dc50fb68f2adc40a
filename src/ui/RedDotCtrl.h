#pragma once
// The badge registry: one condition per badge type and the badge components registered under each type.
// The conditions belong to the screens that own the tested state; they fill the slots before Init.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/Singleton.h"
#include "engine/core/Handle.h"
#include "ui/RedDotBase.h"
#include "ui/RedDotType.h"

class RedDotItem;

class RedDotCtrl : public Foundation::Singleton<RedDotCtrl> {
 public:
  using ConditionMaker = std::function<std::unique_ptr<RedDotBase>()>;

  // The condition made for a type at every Init; an empty maker leaves the type without one.
  static void SetConditionMaker(RedDotType type, ConditionMaker maker);

  // Empties the conditions and enters a new one for each type from TaskDaily to Build that has a maker.
  void Init() override;

  void RegisterRedDot(const std::vector<RedDotType>& types, RedDotItem* item);
  // Listed again when registered twice under one type.
  void RegisterRedDot(RedDotType type, RedDotItem* item);
  // Every entry of the badge goes, however often it was listed.
  void UnRegisterRedDot(RedDotItem* item);

  // True at the first type whose condition holds; later types are not asked.
  bool Check(const std::vector<RedDotType>& types, const std::vector<std::any>& objs,
             const std::vector<std::any>& selfObjs);
  // False without a condition; a condition that throws is logged and answers false.
  bool Check(RedDotType type, const std::vector<std::any>& objs, const std::vector<std::any>& selfObjs);
  // Applies the answer to every live badge of the type, touching only those whose state changed.
  void NotifyAll(RedDotType type, const std::vector<std::any>& objs = {});

  std::map<RedDotType, std::unique_ptr<RedDotBase>> RedDotConditionDict;
  std::map<RedDotType, std::vector<engine::Handle<RedDotItem>>> RedDotObjDict;

 private:
  friend class Foundation::Singleton<RedDotCtrl>;
  RedDotCtrl() = default;
};
