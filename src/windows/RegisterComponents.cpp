#include "windows/RegisterComponents.h"

#include "engine/scene/Behaviour.h"
#include "engine/template/ComponentRegistry.h"
#include "windows/UINetworkWindow.h"
#include "windows/UIOfflineWindow.h"
#include "windows/UITipsModelPopup.h"

namespace windows {

void RegisterComponents(engine::ComponentRegistry& registry) {
  registry.add<UIOfflineWindow, engine::Behaviour>("UIOfflineWindow");
  registry.add<UINetworkWindow, engine::Behaviour>("UINetworkWindow");
  registry.add<UITipsModelPopup, engine::Behaviour>("UITipsModelPopup");
}

}  // namespace windows
