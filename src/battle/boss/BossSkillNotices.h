#pragma once
// What the boss skills did, told to whoever watches (the autoplay's counts, tests). The boss classes only
// report here and never read anything back; every step is empty unless a watcher sets it:
//   if (auto& told = BossSkillNotices::Instance()->shotDown) told();
#include <any>
#include <functional>
#include <utility>
#include <vector>

#include "core/Singleton.h"

class BossSkillNotices : public Foundation::Singleton<BossSkillNotices> {
 public:
  std::function<void()> levelSkillsInit;  // a map's boss skills are about to be built (none, for most)
  std::function<void()> skillBuilt;       // a row's skill object with its behaviour is in the map
  // A part answered a touching shot or skill with this list (empty: absorbed; slow and a factor: slowed).
  std::function<void(const std::vector<std::any>& answer)> partAnswered;
  std::function<void()> shotDown;  // a turret's beam sent a live shot back to its pool
  std::function<void()> stoneBroken;
  // A bomb went off; it may answer again in the same chain (the same bomb, no new explosion).
  std::function<void(const void* bomb)> bombExploded;
  std::function<void()> blockErased;     // an open defence block lost pixels
  std::function<void()> patchRecovered;  // a cell put one recorded erase back

  // Each notice by name, with whether a watcher listens.
  std::vector<std::pair<const char*, bool>> Hooks() const {
    return {{"levelSkillsInit", bool(levelSkillsInit)}, {"skillBuilt", bool(skillBuilt)},
            {"partAnswered", bool(partAnswered)},       {"shotDown", bool(shotDown)},
            {"stoneBroken", bool(stoneBroken)},         {"bombExploded", bool(bombExploded)},
            {"blockErased", bool(blockErased)},         {"patchRecovered", bool(patchRecovered)}};
  }

 private:
  friend class Foundation::Singleton<BossSkillNotices>;
  BossSkillNotices() = default;
};
