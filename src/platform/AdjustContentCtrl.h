#pragma once
// The attribution event table: which attribution token and analytics category belong to each
// milestone. Loaded once; lookups by milestone kind and two integer parameters.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "data/player/AdjustContentType.h"
#include "engine/core/Collections.h"
#include "platform/AdjustContentData.h"

class AdjustContentCtrl : public Foundation::Singleton<AdjustContentCtrl> {
 public:
  static constexpr char kTablePath[] = "JsonData/AdjustContentData";

  // Reads the table asset. A missing or unreadable table is logged and leaves the table empty.
  void Init() override;
  // Replaces the rows with those of a table text (plain or enciphered); throws on a bad table.
  void Load(std::string_view text);

  void Check(AdjustContentType type, int param1, int param2, bool isSetOrderId);
  void CheckFireBase(AdjustContentType type, int param1, int param2);

  // Null when no row has that kind; the empty text when none of them has both parameters.
  std::optional<std::string> GetToken(AdjustContentType type, int param1, int param2) const;
  std::optional<std::string> GetFireBaseCategory(AdjustContentType type, int param1, int param2) const;

  const std::vector<std::shared_ptr<AdjustContentData>>& Rows() const { return _adjustDataList; }

 private:
  // Null when no row has that kind; an empty row pointer when none matches.
  std::optional<std::shared_ptr<AdjustContentData>> Find(AdjustContentType type, int param1,
                                                         int param2) const;

  std::vector<std::shared_ptr<AdjustContentData>> _adjustDataList;
  engine::Dictionary<AdjustContentType, std::vector<std::shared_ptr<AdjustContentData>>> _adjustDataDic;
};
