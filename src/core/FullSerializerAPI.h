#pragma once
// The one door between JSON text and the game's records. Table texts may come enciphered: reading first
// tries to decipher them and falls back to the text as it came.
#include <cstddef>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

// A text that does not parse, or a record its reader could not fill; the message is the reader's own
// (for malformed text it names the line and column).
class SerializationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class FullSerializerAPI {
 public:
  using Json = nlohmann::ordered_json;

  // Deciphers the text when it is enciphered with the table key, then parses it. Throws
  // SerializationError on malformed JSON.
  static Json ReadTable(std::string_view serializedState);

  // A table: a JSON array whose rows `rowReader(const Json&) -> T` turns into records. Anything the row
  // reader throws fails the whole table with the row's index and the reader's message.
  template <class T, class RowReader>
  static std::vector<T> DeserializeList(std::string_view serializedState, RowReader&& rowReader) {
    const Json table = ReadTable(serializedState);
    if (!table.is_array()) {
      throw SerializationError(std::string("expected a JSON array of records, found ") + table.type_name());
    }
    std::vector<T> rows;
    rows.reserve(table.size());
    for (size_t i = 0; i < table.size(); ++i) {
      try {
        rows.push_back(rowReader(table[i]));
      } catch (const std::exception& e) {
        throw SerializationError(fmt::format("row {}: {}", i, e.what()));
      }
    }
    return rows;
  }

  // Plain JSON (never deciphered) into a new T through `fill(const Json&, T&)`. Whatever the filler
  // throws is ignored and the T is returned as far as it got; only malformed text fails.
  template <class T, class Filler>
  static T Deserialize(std::string_view jsonStr, Filler&& fill) {
    const Json value = Parse(jsonStr);
    T result{};
    try {
      fill(value, result);
    } catch (const std::exception&) {
      // Lenient by design: receipts carry members the record does not know and the reverse.
    }
    return result;
  }

  // The text of `value`: indented or compact (one line without spaces), enciphered with the table key
  // when asked. Throws SerializationError when the value cannot be written.
  static std::string Serialize(const Json& value, bool isPretty, bool isEncryption);
  template <class T>
  static std::string Serialize(const T& value, bool isPretty, bool isEncryption) {
    Json json;
    try {
      json = value;
    } catch (const std::exception& e) {
      throw SerializationError(e.what());
    }
    return Serialize(json, isPretty, isEncryption);
  }

  // Parses without deciphering. Throws SerializationError on malformed JSON.
  static Json Parse(std::string_view text);
};
