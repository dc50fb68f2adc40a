#pragma once
// Reads one table row (a JSON object) into a record, field by field, by the record's own field names:
// the tables' policy over the JSON codec, where any problem stops the load with a TableError naming the
// table, the row and the field.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/EnumTable.h"
#include "core/TableError.h"
#include "engine/json/JsonCodec.h"

class RecordReader {
 public:
  using Json = nlohmann::ordered_json;

  // `row` must outlive the reader.
  RecordReader(const Json& row, std::string table, std::size_t rowIndex);

  const std::string& table() const { return table_; }
  std::size_t rowIndex() const { return rowIndex_; }

  // Reads the field into `member` through the JSON codec; a missing field or a value with any problem
  // throws TableError.
  template <engine::JsonCodable T>
  void read(std::string_view field, T& member) {
    const Json& value = take(field);
    engine::JsonProblems problems(kFormat);
    if (!engine::readJson(value, member, problems) || !problems.empty()) fail(field, describe(problems));
  }

  // Throws TableError when the row holds a member that no read asked for (a misspelt field).
  void requireNoOtherFields() const;

 private:
  // Tables are written by our own tools: an integer is never spelt 3.0.
  static constexpr engine::JsonFormat kFormat{.wholeFloatsAreIntegers = false, .enumsByName = true};

  const Json& take(std::string_view field);
  [[noreturn]] void fail(std::string_view field, const std::string& problem) const;
  // The first problem, as the table's messages word it ("item 2: expected an integer, found ...").
  static std::string describe(const engine::JsonProblems& problems);

  const Json& row_;
  std::string table_;
  std::size_t rowIndex_;
  std::set<std::string, std::less<>> taken_;
};

// Reads a whole table (a JSON array of row objects) into shared records, in file order.
// Record types provide `static T Read(RecordReader&)`; every member of a row must be a field of T.
template <class T>
std::vector<std::shared_ptr<T>> ReadTable(const nlohmann::ordered_json& rows, std::string_view table) {
  if (!rows.is_array())
    throw TableError("Table \"" + std::string(table) + "\": expected an array of rows, found " +
                     rows.type_name());
  std::vector<std::shared_ptr<T>> records;
  records.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    RecordReader reader(rows[i], std::string(table), i);
    records.push_back(std::make_shared<T>(T::Read(reader)));
    reader.requireNoOtherFields();
  }
  return records;
}

// Parses plain JSON text, then reads it as ReadTable does; malformed text throws TableError.
nlohmann::ordered_json ParseTableText(std::string_view text, std::string_view table);

template <class T>
std::vector<std::shared_ptr<T>> ReadTableText(std::string_view text, std::string_view table) {
  return ReadTable<T>(ParseTableText(text, table), table);
}
