#pragma once
// The base of every table manager: Init reads the manager's tables once, at start-up.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/FullSerializerAPI.h"
#include "core/RecordReader.h"
#include "core/Singleton.h"
#include "data/tables/TableLoadError.h"
#include "data/tables/TableSource.h"

// Every manager is a process-wide singleton: made empty on its first Instance(), filled by Init.
template <class T>
using ManagerInstanceBase = Foundation::Singleton<T>;

class ConfigManager {
 public:
  virtual ~ConfigManager() = default;
  virtual void Init() { ReadFile(); }

 protected:
  virtual void ReadFile() = 0;

  // The table's text; a missing asset throws TableLoadError.
  static std::string ReadText(const std::string& path) {
    auto text = TableSource::Load(path);
    if (!text) throw TableLoadError(path, "the table file is missing");
    return *text;
  }

  // Rows of a table text in file order; malformed text or rows throw TableLoadError.
  template <class T>
  static std::vector<std::shared_ptr<T>> ParseRows(const std::string& path, const std::string& text) {
    try {
      return ReadTable<T>(FullSerializerAPI::ReadTable(text), path);
    } catch (const TableLoadError&) {
      throw;
    } catch (const std::exception& e) {
      throw TableLoadError(path, e.what());
    }
  }

  template <class T>
  static std::vector<std::shared_ptr<T>> ReadRows(const std::string& path) {
    return ParseRows<T>(path, ReadText(path));
  }

  // Position-read tables: fewer rows than the code reads stop the start-up.
  template <class T>
  static void RequireRows(const std::string& path, const std::vector<std::shared_ptr<T>>& rows,
                          std::size_t count) {
    if (rows.size() < count)
      throw TableLoadError(
          path, "needs at least " + std::to_string(count) + " rows, has " + std::to_string(rows.size()));
  }
};

template <class T>
class TableManager : public ConfigManager, public ManagerInstanceBase<T> {
 public:
  // One Init for both bases: the loading list calls it as a ConfigManager, callers through Instance().
  void Init() override { ReadFile(); }
};
