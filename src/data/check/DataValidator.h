#pragma once
// Checks a data set folder against the rules the game's lookups rely on: every table readable, fixed rows
// in place, ids contiguous and unique, references that resolve, text forms and limits, and the language
// texts the code and the tables name, with the arguments the code passes. Both A/B groups are checked.
// The rule families come from the caller: the data subsystem's own (TableRules), and those of the
// subsystems above whose tables the check reads; src/app lists them all for `quarnfell --check-data`.
#include <filesystem>
#include <vector>

#include "data/check/DataCheck.h"

class DataValidator {
 public:
  // `assetsRoot` holds JsonData/<table>.json.
  DataValidator(std::filesystem::path assetsRoot, std::vector<datacheck::DataRulesFactory> families)
      : root_(std::move(assetsRoot)), families_(std::move(families)) {}

  // Every broken rule, each once, in the order found.
  std::vector<DataIssue> Run() const;

 private:
  std::filesystem::path root_;
  std::vector<datacheck::DataRulesFactory> families_;
};
