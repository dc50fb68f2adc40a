#pragma once
// The sample login window: binds its controls by name and logs what the player does, the typed name
// but never the password.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/time/ClockSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "extras/AutoInject.h"
#include "extras/UIBase.h"

namespace PelkFramework {

class UILogin : public UIBase, public IAutoInjectTarget {
 public:
  // The public sample video the ok button names.
  static constexpr const char* kSampleVideoUrl = "https://media.example.com/v/oceans.mp4";

  UILogin(int resId, PelkFramework::UILevel uiLevel) : UIBase(resId, uiLevel, UIDepth::Normal) {}

  void OnCreate() override;
  void onClick(const std::string& name) override;
  void onEditEnd(const std::string& name, const std::string& text) override;
  std::vector<InjectField> InjectFields() override;

  engine::Handle<engine::Button> cancelBtn;
  engine::Handle<engine::Button> okBtn;
  engine::Handle<engine::Image> logo;
  engine::Handle<engine::Text> userNameText;
  engine::Handle<engine::SceneObject> centerObj;
};

// "M/d/yyyy h:mm:ss AM", the default date and time form of the en-US culture.
std::string FormatUsDateTime(engine::LocalTime time);

}  // namespace PelkFramework
