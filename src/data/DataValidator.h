#pragma once
// Checks a data set folder against the rules the game's lookups rely on: every table readable, fixed rows
// in place, ids contiguous and unique, references that resolve, text forms and limits, and the language
// texts the code and the tables name, with the arguments the code passes. Both A/B groups
// are checked. Used by `quarnfell --check-data [folder]`.
#include <filesystem>
#include <string>
#include <vector>

struct DataIssue {
  std::string table;  // asset path, "JsonData/Map"
  int row = -1;       // -1: the table as a whole
  std::string field;  // empty: the row or table as a whole
  std::string message;

  std::string ToString() const;
  bool operator==(const DataIssue&) const = default;
};

class DataValidator {
 public:
  // `assetsRoot` holds JsonData/<table>.json.
  explicit DataValidator(std::filesystem::path assetsRoot) : root_(std::move(assetsRoot)) {}

  // Every broken rule, each once, in the order found.
  std::vector<DataIssue> Run() const;

 private:
  std::filesystem::path root_;
};

// The command-line check: prints each issue and a summary; returns the process exit code (0: no issue).
int RunDataCheck(const std::filesystem::path& assetsRoot);
