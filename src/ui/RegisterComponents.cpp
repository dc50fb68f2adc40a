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
}

}  // namespace ui
