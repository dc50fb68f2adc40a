/*
 * Checks table rows strictly and turns whatever is wrong into a TableError that says where it is.
 * Text is parsed first, then a reader is built for each row; the record's reads go through it and
 * note each field name they ask for. The check for other fields relies on those notes, so it must
 * run after the record has read everything.
 */
#include "core/RecordReader.h"

#include <variant>

#include "engine/text/JsonNesting.h"

namespace {

// Rows count from 0, so the first row of the array is "row 0".
std::string rowPlace(const std::string& table, std::size_t rowIndex) {
  return "Table \"" + table + "\", row " + std::to_string(rowIndex);
}

}  // namespace

RecordReader::RecordReader(const Json& row, std::string table, std::size_t rowIndex)
    : row_(row), table_(std::move(table)), rowIndex_(rowIndex) {
  // The field lookups and the final check both need an object, so other values are refused here.
  if (!row_.is_object())
    throw TableError(rowPlace(table_, rowIndex_) + ": expected an object, found " + row_.type_name());
}

// Returns a reference into the row, not a copy. The name is noted before the value is decoded.
const RecordReader::Json& RecordReader::take(std::string_view field) {
  auto found = row_.find(field);
  // fail does not return, so the end iterator is never dereferenced below.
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

std::string RecordReader::describe(const engine::JsonProblems& problems) {
  // Covers a read that failed without recording a problem.
  if (problems.empty()) return "unreadable";
  const engine::JsonProblem& problem = problems.list().front();
  std::string text;
  // The path becomes a prefix: index 2 followed by key "id" reads as item 2: member "id": ahead of
  // the problem itself.
  for (const engine::JsonStep& step : problem.path) {
    if (const auto* index = std::get_if<std::size_t>(&step)) {
      text += "item " + std::to_string(*index) + ": ";
    } else {
      text += "member \"" + std::get<std::string>(step) + "\": ";
    }
  }
  switch (problem.fault) {
    case engine::JsonFault::WrongType:
      return text + "expected " +
             (problem.expected == "boolean" ? "true or false" : engine::withArticle(problem.expected)) +
             ", found " + problem.valueType + " " + problem.valueText;
    case engine::JsonFault::OutOfRange:
      return text + problem.valueText + " is out of range";
    case engine::JsonFault::UnknownName:
      return text + problem.valueText + " is not a name of the enumeration";
    case engine::JsonFault::BadText:
    case engine::JsonFault::BadKey:
    default:
      return text + problem.valueText + " is not " + engine::withArticle(problem.expected);
  }
}

nlohmann::ordered_json ParseTableText(std::string_view text, std::string_view table) {
  // Nesting is checked on the raw text, so input that is too deep never reaches the parser.
  if (engine::jsonNestingExceeds(text))
    throw TableError("Table \"" + std::string(table) + "\": malformed JSON: " + engine::jsonNestingError());
  try {
    return nlohmann::ordered_json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // Rethrown as TableError, so malformed text reaches callers as the same type as a bad row or
    // field.
    throw TableError("Table \"" + std::string(table) + "\": malformed JSON: " + e.what());
  }
}
