#include "core/RecordReader.h"

#include <cmath>
#include <limits>

#include "engine/text/JsonNesting.h"

namespace {

std::string rowPlace(const std::string& table, std::size_t rowIndex) {
  return "Table \"" + table + "\", row " + std::to_string(rowIndex);
}

}  // namespace

RecordReader::RecordReader(const Json& row, std::string table, std::size_t rowIndex)
    : row_(row), table_(std::move(table)), rowIndex_(rowIndex) {
  if (!row_.is_object())
    throw TableError(rowPlace(table_, rowIndex_) + ": expected an object, found " + row_.type_name());
}

const RecordReader::Json& RecordReader::take(std::string_view field) {
  auto found = row_.find(field);
  if (found == row_.end()) fail(field, "missing");
  taken_.emplace(field);
  return *found;
}

void RecordReader::requireNoOtherFields() const {
  for (const auto& [name, value] : row_.items())
    if (!taken_.contains(name)) fail(name, "not a field of this table");
}

void RecordReader::fail(std::string_view field, const std::string& problem) const {
  throw TableError(rowPlace(table_, rowIndex_) + ", field \"" + std::string(field) + "\": " + problem);
}

void RecordReader::mistyped(std::string_view expected, const Json& value) {
  throw ValueProblem{"expected " + std::string(expected) + ", found " + value.type_name() + " " +
                     value.dump()};
}

std::int64_t RecordReader::toInteger(const Json& value, std::int64_t low, std::int64_t high) {
  if (value.is_number_unsigned()) {
    auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(high)) throw ValueProblem{value.dump() + " is out of range"};
    return static_cast<std::int64_t>(number);
  }
  if (!value.is_number_integer()) mistyped("an integer", value);
  auto number = value.get<std::int64_t>();
  if (number < low || number > high) throw ValueProblem{value.dump() + " is out of range"};
  return number;
}

int RecordReader::toInt(const Json& value) {
  return static_cast<int>(toInteger(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::int64_t RecordReader::toInt64(const Json& value) {
  return toInteger(value, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
}

double RecordReader::toDouble(const Json& value) {
  if (!value.is_number()) mistyped("a number", value);
  return value.get<double>();
}

float RecordReader::toFloat(const Json& value) {
  double number = toDouble(value);
  if (std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max()))
    throw ValueProblem{value.dump() + " is out of range"};
  return static_cast<float>(number);
}

bool RecordReader::toBool(const Json& value) {
  if (!value.is_boolean()) mistyped("true or false", value);
  return value.get<bool>();
}

std::string RecordReader::toString(const Json& value) {
  if (!value.is_string()) mistyped("a string", value);
  return value.get<std::string>();
}

nlohmann::ordered_json ParseTableText(std::string_view text, std::string_view table) {
  if (engine::jsonNestingExceeds(text))
    throw TableError("Table \"" + std::string(table) + "\": malformed JSON: " + engine::jsonNestingError());
  try {
    return nlohmann::ordered_json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    throw TableError("Table \"" + std::string(table) + "\": malformed JSON: " + e.what());
  }
}
