#include "extras/RegisterComponents.h"

#include "engine/template/ComponentRegistry.h"
#include "extras/CameraAdapter.h"
#include "extras/MainCameraCtrl.h"
#include "extras/SimpleMoveController.h"
#include "extras/SorterTag.h"

namespace extras {

// The camera and character components a scene places in advance; the dispatchers, task hosts and the
// tracker's checker make their own objects.
void RegisterComponents(engine::ComponentRegistry& registry) {
  registry.add<CameraAdapter, engine::Behaviour>("CameraAdapter");
  registry.add<MainCameraCtrl, engine::Behaviour>("MainCameraCtrl");
  registry.add<PelkFramework::SimpleMoveController, engine::Behaviour>("SimpleMoveController");
  registry.add<PelkFramework::SorterTag, engine::Behaviour>("SorterTag");
}

}  // namespace extras
