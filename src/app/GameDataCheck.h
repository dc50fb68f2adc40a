#pragma once
// The data check of the game: every rule family, the data subsystem's first, then those of the subsystems
// above whose tables it reads, in subsystem order.
#include <filesystem>
#include <vector>

#include "data/check/DataValidator.h"

std::vector<datacheck::DataRulesFactory> GameDataRules();

// A validator of the folder with every rule family.
DataValidator GameDataValidator(std::filesystem::path assetsRoot);

// The command-line check: prints each issue and a summary; returns the process exit code (0: no issue).
// A folder that does not exist, or holds no JsonData folder, is said once and fails the check.
int RunDataCheck(const std::filesystem::path& assetsRoot, bool showLog = false);
