/*
 * Gathers the rule families of the data, text, platform, battle and window subsystems into one
 * list, builds a validator from it and runs that as a command-line check. RunDataCheck first makes
 * sure there is a folder to check, then prints the issues, a note on the table groups and a
 * summary. Its return value is meant as the exit code, so scripts can rely on it without reading
 * the text.
 */
#include "app/GameDataCheck.h"

#include <cstdio>
#include <memory>
#include <system_error>
#include <utility>

#include "battle/flow/BattleAssetRules.h"
#include "data/check/TableRules.h"
#include "engine/core/Log.h"
#include "platform/AttributionRules.h"
#include "platform/StorePriceRules.h"
#include "ui/LanguageTextRules.h"
#include "windows/WindowAssetRules.h"
#include "windows/WindowIconRules.h"
#include "windows/shop/ShopIconRules.h"

// The list holds factories, not rule objects, so a family is built only when its factory is
// called. A new family must be added here to take part in the check.
std::vector<datacheck::DataRulesFactory> GameDataRules() {
  std::vector<datacheck::DataRulesFactory> families = datacheck::TableRules();
  families.push_back([] { return std::make_unique<LanguageTextRules>(); });
  families.push_back([] { return std::make_unique<AttributionRules>(); });
  families.push_back([] { return std::make_unique<BattleAssetRules>(); });
  families.push_back([] { return std::make_unique<StorePriceRules>(); });
  families.push_back([] { return std::make_unique<WindowAssetRules>(); });
  families.push_back([] { return std::make_unique<ShopIconRules>(); });
  families.push_back([] { return std::make_unique<WindowIconRules>(); });
  return families;
}

DataValidator GameDataValidator(std::filesystem::path assetsRoot) {
  return DataValidator(std::move(assetsRoot), GameDataRules());
}

int RunDataCheck(const std::filesystem::path& assetsRoot, bool showLog) {
  std::error_code ignored;
  // The error_code overload returns false instead of throwing when the path cannot be examined, so
  // such a path is reported like an absent folder.
  if (!std::filesystem::is_directory(assetsRoot, ignored)) {
    std::printf("data check: the folder %s does not exist\n", assetsRoot.string().c_str());
    return 1;
  }
  if (!std::filesystem::is_directory(assetsRoot / "JsonData", ignored)) {
    std::printf("data check: %s holds no JsonData folder\n", assetsRoot.string().c_str());
    return 1;
  }
  // The table reader's own log lines would drown the report.
  if (!showLog) engine::Log::setConsoleOutput(false);
  const auto issues = GameDataValidator(assetsRoot).Run();
  for (const DataIssue& issue : issues) std::printf("%s\n", issue.ToString().c_str());
  // Whoever edits a plain table must know the desktop reads the other group's file.
  std::printf(
      "data check: both table groups checked; the desktop plays group B (the \"BTest_\" files where "
      "there is one), --tables A the plain files\n");
  // A single issue is enough for exit code 1; only an empty list gives 0.
  if (issues.empty()) {
    std::printf("data check: %s passed\n", assetsRoot.string().c_str());
    return 0;
  }
  std::printf("data check: %zu broken rule(s) in %s\n", issues.size(), assetsRoot.string().c_str());
  return 1;
}
