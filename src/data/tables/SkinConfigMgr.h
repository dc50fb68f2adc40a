#pragma once
// Skins of the interface, of each cannon kind and of the automatic bomb, by row id in file order (the
// first row of an id wins).
#include <memory>
#include <vector>

#include "data/tables/AutoBallSkinConfig.h"
#include "data/tables/BallSkinConfig.h"
#include "data/tables/ConfigManager.h"
#include "data/tables/GameEnums.h"
#include "data/tables/UISkinConfig.h"

// Keys in insertion order, which is file order.
template <class K, class V>
class OrderedDict {
 public:
  bool TryAdd(const K& key, V value) {
    if (Find(key)) return false;
    entries_.emplace_back(key, std::move(value));
    return true;
  }
  const V* Find(const K& key) const {
    for (const auto& entry : entries_)
      if (entry.first == key) return &entry.second;
    return nullptr;
  }
  V* Find(const K& key) { return const_cast<V*>(static_cast<const OrderedDict*>(this)->Find(key)); }
  const std::vector<std::pair<K, V>>& Entries() const { return entries_; }

 private:
  std::vector<std::pair<K, V>> entries_;
};

class SkinConfigMgr : public TableManager<SkinConfigMgr> {
 public:
  OrderedDict<int, std::shared_ptr<UISkinConfig>> uiSkinConfigs;
  OrderedDict<BallType, OrderedDict<int, std::shared_ptr<BallSkinConfig>>> ballSkinConfigs;
  OrderedDict<int, std::shared_ptr<AutoBallSkinConfig>> autoBallSkinConfigs;

  const auto& UiSkinConfigs() const { return uiSkinConfigs; }
  const auto& BallSkinConfigs() const { return ballSkinConfigs; }
  const auto& AutoBallSkinConfigs() const { return autoBallSkinConfigs; }

  // The tables' rows in file order, repeated ids included.
  template <class T>
  using Rows = std::vector<std::shared_ptr<T>>;
  const Rows<UISkinConfig>& UISkinRows() const { return _uiSkinRows; }
  const Rows<BallSkinConfig>& BallSkinRows() const { return _ballSkinRows; }
  const Rows<AutoBallSkinConfig>& AutoBallSkinRows() const { return _autoBallSkinRows; }

  std::shared_ptr<UISkinConfig> GetUISkinConfigById(int id) const;
  std::shared_ptr<AutoBallSkinConfig> GetAutoBallSkinConfigById(int id) const;
  std::shared_ptr<BallSkinConfig> GetBallSkinConfigByTypeId(BallType type, int id) const;
  // Interface skins first, then cannon skins by kind, then bomb skins.
  std::shared_ptr<BaseSkinConfig> GetSkinConfigBySkinId(int skinId, UISkinToggle& family) const;

 protected:
  void ReadFile() override;

 private:
  Rows<UISkinConfig> _uiSkinRows;
  Rows<BallSkinConfig> _ballSkinRows;
  Rows<AutoBallSkinConfig> _autoBallSkinRows;
};
