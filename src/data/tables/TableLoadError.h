#pragma once
// A table the start-up cannot do without is missing, malformed or too short. The launcher catches it
// and reports the message, which names the table's path and what is wrong.
#include <string>

#include "core/TableError.h"

class TableLoadError : public TableError {
 public:
  TableLoadError(std::string path, const std::string& problem)
      : TableError("Table \"" + path + "\": " + problem), path_(std::move(path)) {}
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};
