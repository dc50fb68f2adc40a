/*
 * Decides whether a badge should show by asking the condition stored for its type, and pushes the
 * answers to the registered badges. The makers live in a static table outside the instance, so
 * they can be set first; Init then turns them into conditions. Badges are held by handle, so
 * NotifyAll passes over one that has died.
 */
#include "ui/RedDotCtrl.h"

#include <algorithm>
#include <array>
#include <exception>

#include "core/LogUtility.h"
#include "engine/core/StaticReset.h"
#include "ui/RedDotItem.h"

namespace {

constexpr int kFirstType = static_cast<int>(RedDotType::TaskDaily);
constexpr int kLastType = static_cast<int>(RedDotType::Build);

// Indexed directly by the enum's number, so slot 0 (None) exists but is not used. The reset hook
// is added once, on the first call, and empties the table; the makers must then be set again
// before Init.
std::array<RedDotCtrl::ConditionMaker, kLastType + 1>& Makers() {
  static std::array<RedDotCtrl::ConditionMaker, kLastType + 1> makers;
  static const bool registered = (engine::StaticReset::add(&makers, [] { makers = {}; }), true);
  (void)registered;
  return makers;
}

}  // namespace

void RedDotCtrl::SetConditionMaker(RedDotType type, ConditionMaker maker) {
  const int slot = static_cast<int>(type);
  // Types outside the range, None included, are dropped silently; this test also keeps the index
  // inside the array.
  if (slot < kFirstType || slot > kLastType) return;
  Makers()[slot] = std::move(maker);
}

void RedDotCtrl::Init() {
  RedDotConditionDict.clear();
  for (int slot = kFirstType; slot <= kLastType; ++slot) {
    const ConditionMaker& make = Makers()[slot];
    if (!make) continue;
    // A maker may return null; the type then has no entry and Check answers false for it.
    if (auto condition = make()) RedDotConditionDict[static_cast<RedDotType>(slot)] = std::move(condition);
  }
}

void RedDotCtrl::RegisterRedDot(const std::vector<RedDotType>& types, RedDotItem* item) {
  for (RedDotType type : types) RegisterRedDot(type, item);
}

void RedDotCtrl::RegisterRedDot(RedDotType type, RedDotItem* item) {
  RedDotObjDict[type].push_back(engine::Handle<RedDotItem>(item));
}

void RedDotCtrl::UnRegisterRedDot(RedDotItem* item) {
  const engine::Handle<RedDotItem> badge(item);
  for (auto& [type, badges] : RedDotObjDict) std::erase(badges, badge);
}

bool RedDotCtrl::Check(const std::vector<RedDotType>& types, const std::vector<std::any>& objs,
                       const std::vector<std::any>& selfObjs) {
  return std::any_of(types.begin(), types.end(),
                     [&](RedDotType type) { return Check(type, objs, selfObjs); });
}

bool RedDotCtrl::Check(RedDotType type, const std::vector<std::any>& objs,
                       const std::vector<std::any>& selfObjs) {
  auto it = RedDotConditionDict.find(type);
  if (it == RedDotConditionDict.end() || !it->second) return false;
  // Exceptions end here, so one failing condition does not keep NotifyAll from the remaining
  // badges.
  try {
    return it->second->ShowRedDot(objs, selfObjs);
  } catch (const std::exception& e) {
    Foundation::LogUtility::LogError(e.what());
  } catch (...) {
    Foundation::LogUtility::LogError("unknown error");
  }
  return false;
}

void RedDotCtrl::NotifyAll(RedDotType type, const std::vector<std::any>& objs) {
  auto it = RedDotObjDict.find(type);
  if (it == RedDotObjDict.end()) return;
  // A condition may register or destroy badges; walk a copy.
  const std::vector<engine::Handle<RedDotItem>> badges = it->second;
  for (const auto& handle : badges) {
    RedDotItem* badge = handle.get();
    if (!badge) continue;
    // The badge is judged by all its types, not just the notified one, so another condition that
    // holds keeps it lit.
    badge->SetData(Check(badge->redDotTypes, objs, badge->selfDatas), false);
  }
}
