/*
 * Enters the ui component types into the engine's registry, each with a base type and the text
 * name it is registered under. The calls run straight through, without conditions, and keep no
 * state outside the registry. Where one ui type names another as its base, the base is entered
 * first. The names are plain strings, so renaming a class does not change its registered name.
 */
#include "ui/RegisterComponents.h"

#include "engine/scene/Behaviour.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/AutoSize.h"
#include "ui/AutoStickToTop.h"
#include "ui/ButtonInfo.h"
#include "ui/CustomScrollRect.h"
#include "ui/EventTriggerListener.h"
#include "ui/IrregulaButton.h"
#include "ui/LongClickButton.h"
#include "ui/MessageBox.h"
#include "ui/MyButton.h"
#include "ui/MyText.h"
#include "ui/MyTextSpacing.h"
#include "ui/PageView.h"
#include "ui/PelkFramework/CollectionEffectSystem.h"
#include "ui/Rect2DColliderResizer.h"
#include "ui/RedDotItem.h"
#include "ui/RootCanvas.h"
#include "ui/ScrollRectEx.h"
#include "ui/SmallWidgets.h"
#include "ui/TextInfo.h"
#include "ui/ToggleEx.h"
#include "ui/UGUISpriteAnimation.h"
#include "ui/UIController.h"
#include "ui/UIDepth.h"
#include "ui/UIFXClickMapModel.h"
#include "ui/UIFXImageAimAtModel.h"
#include "ui/UIFXUnlockBatteryTipModel.h"
#include "ui/UIFxEffectModel.h"
#include "ui/UIFxModel.h"
#include "ui/UIMoneyFxModel.h"
#include "ui/VirtualJoystick.h"

namespace ui {

// A new ui component needs its header included above and one entry here, placed after its base if
// that base is also entered here.
void RegisterComponents(engine::ComponentRegistry& registry) {
  registry.add<UIController, engine::Behaviour>("UIController");
  registry.add<UIDepth, engine::Behaviour>("UIDepth");
  registry.add<RootCanvas, engine::Behaviour>("RootCanvas");
  registry.add<BackgroundAdapter, engine::Behaviour>("BackgroundAdapter");
  registry.add<MessageBox, engine::Behaviour>("MessageBox");
  // The base is the engine's text class rather than plain Behaviour. Engine bases such as this one
  // are named here but not entered by this function.
  registry.add<MyText, engine::Text>("MyText");
  registry.add<TextInfo, engine::Behaviour>("TextInfo");
  registry.add<RedDotItem, engine::Behaviour>("RedDotItem");
  // The class lives in PelkFramework, yet its registered name has no prefix, unlike
  // PelkFramework.UGUISpriteAnimation below; a name cannot be worked out from the C++ type alone.
  registry.add<PelkFramework::UIFxModel, engine::Behaviour>("UIFxModel");
  registry.add<UIFxEffectModel, PelkFramework::UIFxModel>("UIFxEffectModel");
  registry.add<UIMoneyFxModel, PelkFramework::UIFxModel>("UIMoneyFxModel");
  // Both a derived type and a base: it builds on UIFxModel, and the next three entries name it, so
  // it has to stay between them to keep bases first.
  registry.add<UIFXPointerModel, PelkFramework::UIFxModel>("UIFXPointerModel");
  registry.add<UIFXClickMapModel, UIFXPointerModel>("UIFXClickMapModel");
  registry.add<UIFXImageAimAtModel, UIFXPointerModel>("UIFXImageAimAtModel");
  registry.add<UIFXUnlockBatteryTipModel, UIFXPointerModel>("UIFXUnlockBatteryTipModel");
  // Widgets.
  registry.add<ScrollRectItem, engine::Behaviour>("ScrollRectItem");
  registry.add<ScrollRectEx, engine::Behaviour>("ScrollRectEx");
  registry.add<CustomScrollItem, engine::Behaviour>("CustomScrollItem");
  // This one is itself an engine scroll view, while ScrollRectEx is a plain Behaviour that drives
  // a separate scroll view through a handle.
  registry.add<CustomScrollRect, engine::ScrollView>("CustomScrollRect");
  registry.add<PageView, engine::Behaviour>("PageView");
  registry.add<ToggleEx, engine::Behaviour>("ToggleEx");
  registry.add<ButtonInfo, engine::Behaviour>("ButtonInfo");
  registry.add<MyButton, engine::Button>("MyButton");
  registry.add<LongClickButton, engine::Button>("LongClickButton");
  registry.add<IrregulaButton, engine::Button>("IrregulaButton");
  registry.add<EventTriggerListener, engine::Behaviour>("EventTriggerListener");
  registry.add<EndDragListener, engine::Behaviour>("EndDragListener");
  // Two different classes share this short name; the prefix in the string keeps their entries
  // apart.
  registry.add<PelkFramework::UGUISpriteAnimation, engine::Behaviour>("PelkFramework.UGUISpriteAnimation");
  registry.add<UGUISpriteAnimation, engine::Behaviour>("UGUISpriteAnimation");
  registry.add<ParticleOrderAutoSorter, engine::Behaviour>("ParticleOrderAutoSorter");
  registry.add<SelfRotate, engine::Behaviour>("SelfRotate");
  // Derives from the class of the same short name entered just above, so here too the prefix tells
  // the two names apart.
  registry.add<Tarnwick::SelfRotate, SelfRotate>("Tarnwick.SelfRotate");
  registry.add<Tarnwick::LoadingBlocker, engine::Behaviour>("Tarnwick.LoadingBlocker");
  registry.add<UIAutoRotation, engine::Behaviour>("UIAutoRotation");
  registry.add<Skelmor::SetActiveEx, engine::Behaviour>("Skelmor.SetActiveEx");
  registry.add<UGUIToggleObjects, engine::Behaviour>("UGUIToggleObjects");
  registry.add<CustomSlider, engine::Slider>("CustomSlider");
  registry.add<SpriteAsset, engine::Behaviour>("SpriteAsset");
  registry.add<ClickObject, engine::Behaviour>("ClickObject");
  registry.add<AutoSize, engine::Behaviour>("AutoSize");
  registry.add<Rect2DColliderResizer, engine::Behaviour>("Rect2DColliderResizer");
  registry.add<UIFramework::AutoStickToTop, engine::Behaviour>("UIFramework.AutoStickToTop");
  registry.add<UIFramework::MyTextSpacing, engine::MeshEffect>("UIFramework.MyTextSpacing");
  registry.add<GradientRampBg, engine::Behaviour>("GradientRampBg");
  registry.add<RoundedCornerRect, engine::Behaviour>("RoundedCornerRect");
  registry.add<VirtualJoystick, engine::Behaviour>("VirtualJoystick");
  registry.add<PelkFramework::CollectionEffectSystem, engine::Behaviour>(
      "PelkFramework.CollectionEffectSystem");
}

}  // namespace ui
