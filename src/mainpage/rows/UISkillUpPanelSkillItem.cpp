/*
 * Shows a single skill handed in by its owner and buys its next level when the cell is tapped.
 * InitData may come before awake, so whichever runs first finds the parts and hooks up the button.
 * After a successful upgrade the cell redraws from the same shared entry and then announces the
 * skill's type by an event.
 */
#include "mainpage/rows/UISkillUpPanelSkillItem.h"

#include <string>

#include "core/BaseEventArgs.h"
#include "core/EnumTable.h"
#include "core/EventDispatcher.h"
#include "data/tables/AssetHelper.h"
#include "data/tables/FxPrefabPath.h"
#include "mainpage/rows/SkillUpParts.h"
#include "mainpage/rows/SkillUpgrade.h"

// Nothing is bound by name; FindParts collects the parts from the object tree.
void UISkillUpPanelSkillItem::Bind(engine::Binder<UISkillUpPanelSkillItem>&) {}

void UISkillUpPanelSkillItem::awake() {
  // A button already held means InitData has done the search, so it isn't repeated.
  if (!_selfBtn.get()) FindParts();
}

void UISkillUpPanelSkillItem::FindParts() {
  engine::Transform& t = transform();
  // The button is a component of the cell's own object, unlike the other parts, which are looked
  // up by path below it.
  _selfBtn = engine::Handle<MyButton>(getComponent<MyButton>());
  _icon = skillup::Part<engine::Image>(t, "icon");
  _lvText = skillup::Part<engine::Text>(t, "lvText");
  _costText = skillup::Part<engine::Text>(t, "costText");
  _costType = skillup::Part<engine::Image>(t, "costText/img");
  _maxGo = skillup::Object(t, "MaxGo");
  if (MyButton* button = _selfBtn.get()) {
    button->onClick.removeAllListeners();
    engine::Handle<UISkillUpPanelSkillItem> self(this);
    button->onClick.addListener([self] {
      if (UISkillUpPanelSkillItem* cell = self.get()) cell->OnUpgradeClick();
    });
  }
}

void UISkillUpPanelSkillItem::InitData(std::shared_ptr<SkillUse> data) {
  // Without this an early fill would find empty handles and draw nothing.
  if (!_selfBtn.get()) FindParts();
  _selfData = std::move(data);
  // Null data leaves the old picture in place but disarms the button, since OnUpgradeClick needs
  // an entry.
  if (!_selfData) return;
  _skillConfig = SkillUpgrade::Row(*_selfData);
  if (!_skillConfig) return;
  const bool max = SkillUpgrade::IsMax(*_selfData);
  if (engine::Image* icon = _icon.get()) icon->setSprite(AssetHelper::GetSkillIcon(_skillConfig->icon));
  if (engine::Text* level = _lvText.get()) level->setText(SkillUpgrade::LevelText(*_selfData));
  if (engine::Text* cost = _costText.get()) {
    cost->setText(SkillUpgrade::CostText(*_skillConfig));
    // The price and the top-level marker exclude each other, and both are set on each fill so the
    // cell can be reused for another skill.
    cost->sceneObject().setActive(!max);
  }
  if (engine::Image* coin = _costType.get())
    coin->setSprite(AssetHelper::GetCoinTypePic(EnumName(_skillConfig->coinType).value_or("money")));
  if (engine::SceneObject* marker = _maxGo.get()) marker->setActive(max);
}

void UISkillUpPanelSkillItem::OnUpgradeClick() {
  if (!_selfData) return;
  engine::Handle<MyButton> button = _selfBtn;
  // The callback plays the effect alone, with no sound, and holds a handle so that a destroyed
  // button is skipped.
  const bool upgraded = SkillUpgrade::Upgrade(*_selfData, [button] {
    if (MyButton* b = button.get())
      AssetHelper::PlayUpgradeEffect(std::string(FxPrefabPath::fx_upgrade), &b->transform());
  });
  if (!upgraded) return;
  // Redrawn before the event goes out, so the cell is up to date when listeners react.
  InitData(_selfData);
  EventArgsOne<SkillType> upgradedEvent(EnumEventType::Event_MainPage_UpgradeSkill, _selfData->typeId);
  EventDispatcher::Instance()->TriggerEvent(upgradedEvent);
}
