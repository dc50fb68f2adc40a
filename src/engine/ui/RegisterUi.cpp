/*
 * Enters the UI component types in the registry, each with its direct base class and a name equal
 * to its class name. Bases are added ahead of the types derived from them, so a new type belongs
 * below its base.
 */
#include "engine/ui/RegisterUi.h"

#include "engine/template/ComponentRegistry.h"
#include "engine/ui/BlurEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectClip.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/VerticalLayout.h"

namespace engine {

void registerUiComponents(ComponentRegistry& registry) {
  // The root of most types here; its own base, Behaviour, is not added by this function.
  registry.add<UiBehaviour, Behaviour>("UiBehaviour");
  registry.add<Canvas, UiBehaviour>("Canvas");
  registry.add<CanvasScaler, UiBehaviour>("CanvasScaler");
  registry.add<CanvasGroup, UiBehaviour>("CanvasGroup");
  registry.add<UiRaycaster, UiBehaviour>("UiRaycaster");
  // Image, RawImage and Text follow as its drawable kinds.
  registry.add<Graphic, UiBehaviour>("Graphic");
  registry.add<Image, Graphic>("Image");
  registry.add<RawImage, Graphic>("RawImage");
  registry.add<Text, Graphic>("Text");
  registry.add<Mask, UiBehaviour>("Mask");
  registry.add<RectClip, UiBehaviour>("RectClip");
  // Button, Toggle, Slider, Scrollbar, InputField and Dropdown build on this one, while
  // ToggleGroup and ScrollView do not.
  registry.add<Selectable, UiBehaviour>("Selectable");
  registry.add<Button, Selectable>("Button");
  registry.add<Toggle, Selectable>("Toggle");
  registry.add<ToggleGroup, UiBehaviour>("ToggleGroup");
  registry.add<Slider, Selectable>("Slider");
  registry.add<ScrollView, UiBehaviour>("ScrollView");
  registry.add<Scrollbar, Selectable>("Scrollbar");
  registry.add<InputField, Selectable>("InputField");
  registry.add<Dropdown, Selectable>("Dropdown");
  registry.add<TableView, UiBehaviour>("TableView");
  // Derives from Behaviour directly, unlike TableView above.
  registry.add<TableViewCell, Behaviour>("TableViewCell");
  registry.add<BlurEffect, UiBehaviour>("BlurEffect");
  // Its modifyMesh does nothing by itself; derived effects override it.
  registry.add<MeshEffect, UiBehaviour>("MeshEffect");
  registry.add<LayoutElement, UiBehaviour>("LayoutElement");
  registry.add<LayoutGroup, UiBehaviour>("LayoutGroup");
  // The constructor is protected and needs a direction, so this entry is the shared base of the
  // two layouts below, which supply it.
  registry.add<LinearLayout, LayoutGroup>("LinearLayout");
  registry.add<HorizontalLayout, LinearLayout>("HorizontalLayout");
  registry.add<VerticalLayout, LinearLayout>("VerticalLayout");
  registry.add<GridLayout, LayoutGroup>("GridLayout");
  registry.add<ContentSizeFitter, UiBehaviour>("ContentSizeFitter");
  // The event system and its pointer module are plain behaviours, outside the UiBehaviour branch.
  registry.add<EventSystem, Behaviour>("EventSystem");
  registry.add<PointerInput, Behaviour>("PointerInput");
}

}  // namespace engine
