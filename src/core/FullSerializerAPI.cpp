/*
 * Turns JSON text into Json values and back, with the optional cipher applied outside the JSON
 * step in both directions. Exceptions from the JSON library are rethrown as SerializationError, so
 * callers see one type for them.
 */
#include "core/FullSerializerAPI.h"

#include "core/StringEncryption.h"
#include "engine/text/JsonNesting.h"

namespace {
constexpr int kPrettyIndent = 4;
}

FullSerializerAPI::Json FullSerializerAPI::ReadTable(std::string_view serializedState) {
  return Parse(StringEncryption::DecryptDES(serializedState, StringEncryption::Settings().key));
}

FullSerializerAPI::Json FullSerializerAPI::Parse(std::string_view text) {
  // The depth check runs before the parser, so text nested too deeply is refused without being
  // parsed.
  if (engine::jsonNestingExceeds(text))
    throw SerializationError("malformed JSON: " + engine::jsonNestingError());
  try {
    return Json::parse(text);
  } catch (const Json::exception& e) {
    throw SerializationError(e.what());
  }
}

std::string FullSerializerAPI::Serialize(const Json& value, bool isPretty, bool isEncryption) {
  std::string text;
  try {
    // Text that is not UTF-8 comes out as U+FFFD, as it would have read in.
    text = value.dump(isPretty ? kPrettyIndent : -1, ' ', false, Json::error_handler_t::replace);
  } catch (const Json::exception& e) {
    throw SerializationError(e.what());
  }
  if (isEncryption) text = StringEncryption::EncryptDES(text, StringEncryption::Settings().key);
  return text;
}
