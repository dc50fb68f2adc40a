#pragma once
// A badge on a button: shows its badge object while any of its types' conditions holds.
#include <any>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/Binder.h"
#include "ui/RedDotType.h"

class RedDotItem : public engine::Behaviour {
 public:
  static void Bind(engine::Binder<RedDotItem>& b);

  // Asks the registry and applies the answer, always.
  void Check(const std::vector<std::any>& objs = {});
  // Applies the state when forced or when it differs from the one last applied.
  void SetData(bool bRedDot, bool bForceRefresh);
  // Null leaves the data as it was.
  void SetSelfData(std::shared_ptr<const std::vector<std::any>> args);
  const std::vector<RedDotType>& GetRedDotTypes() const { return redDotTypes; }

  engine::Handle<engine::SceneObject> _RedDot;
  bool _isStartCheck = false;
  std::vector<RedDotType> redDotTypes;
  std::vector<std::any> selfDatas;
  bool bCachedRedDot = false;

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;
};
