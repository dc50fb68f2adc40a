/*
 * Loads the milestone table, groups its rows by kind and sends the matching token or category to
 * the platform. Check and CheckFireBase go through the getters to Find, which scans one group for
 * both parameters. The flat list and the groups share the same row objects. Lookups before a
 * successful load find nothing and send nothing.
 */
#include "platform/AdjustContentCtrl.h"

#include <exception>

#include "core/AssetLoader.h"
#include "core/FullSerializerAPI.h"
#include "core/LogUtility.h"
#include "core/RecordReader.h"
#include "engine/asset/TextAsset.h"
#include "platform/PlatformFactory.h"

void AdjustContentCtrl::Init() {
  auto asset = Foundation::AssetLoader::Load<engine::TextAsset>(kTablePath);
  if (!asset) {
    Foundation::LogUtility::LogError(std::string("AdjustContentCtrl: table missing: ") + kTablePath);
    return;
  }
  try {
    Load(asset->text());
  } catch (const std::exception& e) {
    Foundation::LogUtility::LogError(std::string("AdjustContentCtrl: table unreadable: ") + kTablePath +
                                     ": " + e.what());
  }
}

void AdjustContentCtrl::Load(std::string_view text) {
  // Parsed before anything is cleared, so a bad text throws with the previous rows still in place.
  auto rows = ReadTable<AdjustContentData>(FullSerializerAPI::ReadTable(text), kTablePath);
  _adjustDataList.clear();
  _adjustDataDic.clear();
  for (const auto& row : rows) {
    const auto type = static_cast<AdjustContentType>(row->Type);
    // Rows of types 1, 2, 1 give a group of two for 1 and a group of one for 2, each in table
    // order.
    if (auto* list = _adjustDataDic.tryGet(type)) {
      list->push_back(row);
    } else {
      std::vector<std::shared_ptr<AdjustContentData>> group;
      group.push_back(row);
      _adjustDataDic.add(type, std::move(group));
    }
  }
  _adjustDataList = std::move(rows);
}

std::optional<std::shared_ptr<AdjustContentData>> AdjustContentCtrl::Find(AdjustContentType type, int param1,
                                                                          int param2) const {
  const auto* list = _adjustDataDic.tryGet(type);
  if (!list) return std::nullopt;
  for (const auto& row : *list) {
    // The first match wins, so a later row with the same kind and parameters is never returned.
    if (row->Parameter1 == param1 && row->Parameter2 == param2) return row;
  }
  return std::shared_ptr<AdjustContentData>();
}

std::optional<std::string> AdjustContentCtrl::GetToken(AdjustContentType type, int param1, int param2) const {
  auto found = Find(type, param1, param2);
  if (!found) return std::nullopt;
  return *found ? (*found)->AndroidToken : std::string();
}

std::optional<std::string> AdjustContentCtrl::GetFireBaseCategory(AdjustContentType type, int param1,
                                                                  int param2) const {
  auto found = Find(type, param1, param2);
  if (!found) return std::nullopt;
  return *found ? (*found)->FireBaseCategory : std::string();
}

void AdjustContentCtrl::Check(AdjustContentType type, int param1, int param2, bool isSetOrderId) {
  auto token = GetToken(type, param1, param2);
  // An unknown kind, an unmatched pair and a row with a blank token all end here without an event.
  if (token && !token->empty()) PlatformFactory::Instance()->AdjustEvent(*token, isSetOrderId);
}

void AdjustContentCtrl::CheckFireBase(AdjustContentType type, int param1, int param2) {
  auto category = GetFireBaseCategory(type, param1, param2);
  if (category && !category->empty()) PlatformFactory::Instance()->AboutFirebase(*category, "", "");
}
