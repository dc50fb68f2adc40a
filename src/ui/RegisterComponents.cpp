#include "ui/RegisterComponents.h"

#include "engine/scene/Behaviour.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "ui/MessageBox.h"
#include "ui/MyText.h"
#include "ui/RedDotItem.h"
#include "ui/RootCanvas.h"
#include "ui/TextInfo.h"
#include "ui/UIController.h"
#include "ui/UIDepth.h"
#include "ui/UIFXClickMapModel.h"
#include "ui/UIFXImageAimAtModel.h"
#include "ui/UIFXUnlockBatteryTipModel.h"
#include "ui/UIFxEffectModel.h"
#include "ui/UIFxModel.h"
#include "ui/UIMoneyFxModel.h"

namespace ui {

void RegisterComponents(engine::ComponentRegistry& registry) {
  registry.add<UIController, engine::Behaviour>("UIController");
  registry.add<UIDepth, engine::Behaviour>("UIDepth");
  registry.add<RootCanvas, engine::Behaviour>("RootCanvas");
  registry.add<BackgroundAdapter, engine::Behaviour>("BackgroundAdapter");
  registry.add<MessageBox, engine::Behaviour>("MessageBox");
  registry.add<MyText, engine::Text>("MyText");
  registry.add<TextInfo, engine::Behaviour>("TextInfo");
  registry.add<RedDotItem, engine::Behaviour>("RedDotItem");
  registry.add<PelkFramework::UIFxModel, engine::Behaviour>("UIFxModel");
  registry.add<UIFxEffectModel, PelkFramework::UIFxModel>("UIFxEffectModel");
  registry.add<UIMoneyFxModel, PelkFramework::UIFxModel>("UIMoneyFxModel");
  registry.add<UIFXPointerModel, PelkFramework::UIFxModel>("UIFXPointerModel");
  registry.add<UIFXClickMapModel, UIFXPointerModel>("UIFXClickMapModel");
  registry.add<UIFXImageAimAtModel, UIFXPointerModel>("UIFXImageAimAtModel");
  registry.add<UIFXUnlockBatteryTipModel, UIFXPointerModel>("UIFXUnlockBatteryTipModel");
}

}  // namespace ui
