/*
 * Turns language ids and numbers into finished strings. Texts with placeholders go through Format,
 * which survives a broken translation, while plain ones are looked up directly. If there is no
 * language controller, a lookup gives an empty string.
 */
#include "mainpage/skillbar/SkillBarText.h"

#include <algorithm>

#include "core/LogUtility.h"
#include "data/tables/IAPSkillConfig.h"
#include "data/tables/MapMgr.h"
#include "data/tables/NewBornSkillConfig.h"
#include "engine/text/Format.h"
#include "ui/LanguageCtrl.h"

namespace {

std::string LanguageText(int id) {
  LanguageCtrl* languages = LanguageCtrl::Instance();
  return languages ? languages->GetLanguageById(id) : std::string();
}

}  // namespace

std::string SkillBarText::Name(const std::shared_ptr<SkillConfig>& config) {
  return config ? LanguageText(config->nameId) : std::string();
}

std::string SkillBarText::LockHint(const SkillUse& use, const std::shared_ptr<SkillConfig>& config,
                                   bool isNewBorn, bool isIAP) {
  // The flag alone does not decide: the row must also be of the matching type, or the next case is
  // tried.
  if (isIAP && std::dynamic_pointer_cast<IAPSkillConfig>(config)) return Format(kPurchaseOnly);
  if (isNewBorn) {
    if (auto rebirth = std::dynamic_pointer_cast<NewBornSkillConfig>(config)) {
      // An empty level table counts every unlock level as the first pass.
      const int maps = std::max(MapMgr::Instance()->maxMapId, 1);
      // Counts full passes over the maps, starting at 1. With 30 maps, unlock level 29 gives 29 /
      // 30 + 1 = 1, level 30 gives 2 and level 65 gives 3.
      return Format(kUnlockAtRebirth, std::to_string(rebirth->unlockMapId / maps + 1));
    }
  }
  auto map = MapMgr::Instance()->GetMapBySkillType(use.typeId);
  return map ? Format(kUnlockAtLevel, std::to_string(map->id)) : std::string();
}

std::string SkillBarText::CooldownUpgrade(float now, float next) {
  // The unit is added here, so the language text needs just the two placeholders.
  return Format(kCooldownUpgrade, Number(now) + "s", Number(next) + "s");
}

std::string SkillBarText::CooldownNow(float now) {
  return LanguageText(kCooldown) + " " + Number(now) + "s";
}

std::string SkillBarText::Format(int id, const std::string& arg0, const std::string& arg1) {
  const std::string text = LanguageText(id);
  try {
    return engine::text::format(text, arg0, arg1);
  } catch (const engine::text::FormatError&) {
    // The id and the raw text are logged so the bad table entry can be found, and the label still
    // shows something.
    Foundation::LogUtility::LogError("language text " + std::to_string(id) +
                                     " is not a valid format: " + text);
    return text;
  }
}

std::string SkillBarText::Number(float value) {
  return engine::text::format("{0}", value);
}
