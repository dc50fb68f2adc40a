/*
 * Shows one skill with its level, cooldown and price, and buys the next level on a tap. SetIndex
 * picks the skill from the player's list and passes it to InitData, which draws every part from
 * the matching table row. A successful upgrade goes through InitData again with the same shared
 * entry and is then announced by an event. The parts are found in awake, so they must exist before
 * the first fill can show anything.
 */
#include "mainpage/rows/UISkillUpPanelItem.h"

#include <string>

#include "core/BaseEventArgs.h"
#include "core/EnumTable.h"
#include "core/EventDispatcher.h"
#include "core/LogUtility.h"
#include "core/PelkFramework/AudioCtrl.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/AssetHelper.h"
#include "data/tables/FxPrefabPath.h"
#include "data/tables/GameAudio.h"
#include "mainpage/rows/SkillUpParts.h"
#include "mainpage/rows/SkillUpgrade.h"
#include "mainpage/skillbar/SkillBarText.h"
#include "ui/ScrollRectEx.h"

// Empty because the parts are found by path in FindParts and not bound by field name.
void UISkillUpPanelItem::Bind(engine::Binder<UISkillUpPanelItem>&) {}

void UISkillUpPanelItem::awake() {
  FindParts();
  if (MyButton* button = _selfBtn.get()) {
    // Cleared first so that a tap can't run an earlier listener as well and buy twice.
    button->onClick.removeAllListeners();
    engine::Handle<UISkillUpPanelItem> self(this);
    button->onClick.addListener([self] {
      if (UISkillUpPanelItem* row = self.get()) row->OnUpgradeClick();
    });
  }
}

// The paths are relative to this row and must match its object tree; the price, coin picture and
// top-level marker sit under the button.
void UISkillUpPanelItem::FindParts() {
  engine::Transform& t = transform();
  _selfBtn = skillup::Part<MyButton>(t, "UpBtn");
  _icon = skillup::Part<engine::Image>(t, "icon");
  _lvText = skillup::Part<engine::Text>(t, "lvText");
  _nameText = skillup::Part<MyText>(t, "nameText");
  _cdText = skillup::Part<MyText>(t, "cdText");
  _costText = skillup::Part<engine::Text>(t, "UpBtn/costText");
  _costType = skillup::Part<engine::Image>(t, "UpBtn/costText/img");
  _maxGo = skillup::Object(t, "UpBtn/MaxGo");
  _lockGo = skillup::Object(t, "lockGo");
  _selfRect = engine::Handle<engine::RectTransform>(sceneObject().rectTransform());
}

// The index is checked before anything is stored. With 5 skills, 0 to 4 are accepted, while 5 or
// -1 is logged.
void UISkillUpPanelItem::SetIndex(int value) {
  PlayerMgr* players = PlayerMgr::Instance();
  const auto* skills = players && players->GetPlayer() ? &players->player().skills : nullptr;
  if (!skills || value < 0 || value >= static_cast<int>(skills->size())) {
    Foundation::LogUtility::LogError("skill upgrade row: no skill at index " + std::to_string(value));
    return;
  }
  _index = value;
  // Without a list the row keeps the position it already has and is still filled.
  if (ScrollRectEx* list = _scroller.get()) {
    const engine::Vector3 at = list->GetPosition(value);
    if (engine::RectTransform* rect = _selfRect.get()) rect->setAnchoredPosition({at.x, at.y});
  }
  InitData((*skills)[static_cast<size_t>(value)]);
}

// A null entry empties _selfData, which makes later taps do nothing, but leaves the drawn parts as
// they are.
void UISkillUpPanelItem::InitData(std::shared_ptr<SkillUse> data) {
  _selfData = std::move(data);
  if (!_selfData) return;
  const SkillUse& use = *_selfData;
  _skillConfig = SkillUpgrade::Row(use);
  if (!_skillConfig) {
    Foundation::LogUtility::LogError("skill upgrade row: no table row for skill " +
                                     std::to_string(int(use.typeId)));
    return;
  }
  // A local owner keeps the table row alive through the whole fill.
  const std::shared_ptr<SkillConfig> row = _skillConfig;
  if (engine::Image* icon = _icon.get()) icon->setSprite(AssetHelper::GetSkillIcon(row->icon));
  if (engine::Text* level = _lvText.get()) level->setText(SkillUpgrade::LevelText(use));
  if (MyText* name = _nameText.get()) {
    const int nameId = row->nameId;
    name->SetFontAction([name, nameId] { name->SetText(nameId); });
  }
  const bool locked = use.state == SkillUseState::Lock;
  const bool max = SkillUpgrade::IsMax(use);
  if (MyText* cd = _cdText.get()) {
    // A locked skill hides its cooldown line, and a recycled row has to show it again for an
    // unlocked one.
    cd->sceneObject().setActive(!locked);
    const float nowCd = row->cd;
    if (!locked && !max) {
      // A temporary entry one level higher is used for the lookup, so the player's own level isn't
      // touched: at lv 3 it asks for the row of lv 4. If there is none, the current cooldown fills
      // both places.
      const auto next = SkillUpgrade::Row(SkillUse{use.typeId, use.lv + 1, {}, use.state});
      const float nextCd = next ? next->cd : row->cd;
      cd->SetFontAction([cd, nowCd, nextCd] { cd->setText(SkillBarText::CooldownUpgrade(nowCd, nextCd)); });
    } else if (max) {
      // The top level has no next cooldown; a recycled row would otherwise keep another skill's line.
      cd->SetFontAction([cd, nowCd] { cd->setText(SkillBarText::CooldownNow(nowCd)); });
    }
  }
  if (engine::Text* cost = _costText.get()) {
    cost->setText(SkillUpgrade::CostText(*row));
    // A price makes sense only when there is a level to buy, so both the top level and the lock
    // hide it.
    cost->sceneObject().setActive(!max && !locked);
  }
  if (engine::Image* coin = _costType.get())
    coin->setSprite(AssetHelper::GetCoinTypePic(EnumName(row->coinType).value_or("money")));
  // Marker and lock are set on every fill, both on and off, because the row may have shown a skill
  // in another state before.
  if (engine::SceneObject* marker = _maxGo.get()) marker->setActive(max);
  if (engine::SceneObject* lock = _lockGo.get()) lock->setActive(locked);
}

void UISkillUpPanelItem::OnUpgradeClick() {
  // A locked skill is turned away here, before Upgrade is asked.
  if (!_selfData || _selfData->state == SkillUseState::Lock) return;
  engine::Handle<MyButton> button = _selfBtn;
  // The feedback is passed in as a callback holding only a button handle, so the effect is skipped
  // if the button is gone. The sound doesn't depend on it.
  const bool upgraded = SkillUpgrade::Upgrade(*_selfData, [button] {
    if (auto* audio = PelkFramework::AudioCtrl::Instance())
      audio->PlaySingleSound2D(std::string(GameAudio::buttonStereo), false, 1.f);
    if (MyButton* b = button.get())
      AssetHelper::PlayUpgradeEffect(std::string(FxPrefabPath::fx_upgrade), &b->transform());
  });
  // A refused upgrade leaves the row alone and sends no event.
  if (!upgraded) return;
  // InitData takes its argument by value, so passing the member is fine: the copy keeps the entry
  // alive while the member is reassigned.
  InitData(_selfData);
  EventArgsOne<SkillType> upgradedEvent(EnumEventType::Event_MainPage_UpgradeSkill, _selfData->typeId);
  // Sent after the redraw, so listeners run when this row already shows the new level.
  EventDispatcher::Instance()->TriggerEvent(upgradedEvent);
}
