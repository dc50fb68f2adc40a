#pragma once
// Plays pooled battle effects by template path.
#include <any>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "battle/fx/FxModel.h"
#include "core/MonoSingleton.h"
#include "engine/core/Handle.h"

class FxCtrl : public Foundation::MonoSingleton<FxCtrl> {
 public:
  // The effect of an active pooled object for the path; null when the template is missing.
  FxModel* CreateFx(std::string_view fxPath);
  FxModel* PlayFx(std::string_view key, const std::vector<std::any>& objs);
  FxModel* PlayFx(std::string_view key, engine::Vector3 pos);
  FxModel* PlayFx(std::string_view key, engine::Vector3 pos, float fxScale, bool playSound);

  // Component lookups made so far (one per pooled object ever played).
  int LookupCount() const { return _lookups; }

 private:
  // By object id: ids are never reused, so an entry stays right for its object's whole life.
  std::unordered_map<int, engine::Handle<FxModel>> _fxModelDict;
  int _lookups = 0;
};
