#include "battle/RegisterComponents.h"

#include "battle/BgAdapter.h"
#include "battle/BlockModel.h"
#include "battle/BoomFxModel.h"
#include "battle/BossRecoverFxModel.h"
#include "battle/CameraAdapter.h"
#include "battle/CellModel.h"
#include "battle/FxModel.h"
#include "battle/FxStartBoomModel.h"
#include "battle/GameBgCtrl.h"
#include "battle/MapModel.h"
#include "battle/UIFxDeckModel.h"
#include "battle/UIFxTouchAimModel.h"
#include "battle/ViewAdapter.h"
#include "engine/template/ComponentRegistry.h"

namespace battle {

void RegisterComponents(engine::ComponentRegistry& registry) {
  if (registry.find("MapModel")) return;  // once per registry
  registry.add<MapModel, engine::Behaviour>("MapModel");
  registry.add<CellModel, engine::Behaviour>("CellModel");
  registry.add<FxModel, engine::Behaviour>("FxModel");
  registry.add<BoomFxModel, FxModel>("BoomFxModel");
  registry.add<BossRecoverFxModel, FxModel>("BossRecoverFxModel");
  registry.add<FxStartBoomModel, FxModel>("FxStartBoomModel");
  registry.add<GameBgCtrl, engine::Behaviour>("GameBgCtrl");
  registry.add<BgAdapter, engine::Behaviour>("BgAdapter");
  registry.add<Orvane::CameraAdapter, engine::Behaviour>("Orvane.CameraAdapter");
  registry.add<ViewAdapter, engine::Behaviour>("ViewAdapter");
  registry.add<BlockModel, engine::Behaviour>("BlockModel");
  registry.add<UIFxDeckModel, PelkFramework::UIFxModel>("UIFxDeckModel");
  registry.add<UIFxTouchAimModel, PelkFramework::UIFxModel>("UIFxTouchAimModel");
}

}  // namespace battle
