#pragma once
// Reads one table row (a JSON object) into a record, field by field, by the record's own field names.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/EnumTable.h"
#include "core/TableError.h"

class RecordReader {
 public:
  using Json = nlohmann::ordered_json;

  // `row` must outlive the reader.
  RecordReader(const Json& row, std::string table, std::size_t rowIndex);

  const std::string& table() const { return table_; }
  std::size_t rowIndex() const { return rowIndex_; }

  // Reads the field into `member`; a missing or mistyped field throws TableError.
  template <class T>
  void read(std::string_view field, T& member) {
    const Json& value = take(field);
    try {
      member = convert<T>(value);
    } catch (const ValueProblem& problem) {
      fail(field, problem.text);
    }
  }

  // Throws TableError when the row holds a member that no read asked for (a misspelt field).
  void requireNoOtherFields() const;

 private:
  struct ValueProblem {
    std::string text;
  };

  template <class T>
  struct IsVector : std::false_type {};
  template <class T>
  struct IsVector<std::vector<T>> : std::true_type {};

  const Json& take(std::string_view field);
  [[noreturn]] void fail(std::string_view field, const std::string& problem) const;

  [[noreturn]] static void mistyped(std::string_view expected, const Json& value);
  static std::int64_t toInteger(const Json& value, std::int64_t low, std::int64_t high);
  static int toInt(const Json& value);
  static std::int64_t toInt64(const Json& value);
  static float toFloat(const Json& value);
  static double toDouble(const Json& value);
  static bool toBool(const Json& value);
  static std::string toString(const Json& value);

  template <class E>
  static E toEnum(const Json& value) {
    if constexpr (HasEnumTable<E>) {
      if (value.is_string()) {
        if (auto named = EnumFromName<E>(value.get_ref<const std::string&>())) return *named;
        throw ValueProblem{"\"" + value.get<std::string>() + "\" is not a name of the enumeration"};
      }
    }
    return static_cast<E>(toInt(value));
  }

  template <class V>
  static V toVector(const Json& value) {
    if (!value.is_array()) mistyped("an array", value);
    V items;
    items.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
      try {
        items.push_back(convert<typename V::value_type>(value[i]));
      } catch (const ValueProblem& problem) {
        throw ValueProblem{"item " + std::to_string(i) + ": " + problem.text};
      }
    }
    return items;
  }

  template <class T>
  static T convert(const Json& value) {
    if constexpr (std::is_same_v<T, bool>) {
      return toBool(value);
    } else if constexpr (std::is_enum_v<T>) {
      static_assert(std::is_same_v<std::underlying_type_t<T>, int>, "game enumerations are int");
      return toEnum<T>(value);
    } else if constexpr (std::is_same_v<T, int>) {
      return toInt(value);
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
      return toInt64(value);
    } else if constexpr (std::is_same_v<T, float>) {
      return toFloat(value);
    } else if constexpr (std::is_same_v<T, double>) {
      return toDouble(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
      return toString(value);
    } else if constexpr (IsVector<T>::value) {
      return toVector<T>(value);
    } else {
      static_assert(sizeof(T) == 0, "no table reading for this member type");
    }
  }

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
