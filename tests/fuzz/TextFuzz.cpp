// Format texts come from the language tables and numbers from configuration files: neither may crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/ToolsUtil.h"
#include "engine/text/Characters.h"
#include "engine/text/Decimal.h"
#include "engine/text/Format.h"
#include "engine/text/Parse.h"
#include "engine/text/Utf16.h"

// Runs one input through the text helpers in turn, as a format string, a single value's format, a
// number and text to cut or re-encode; only FormatError is caught.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace text = engine::text;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  try {
    text::formatRuntime(input, {text::FormatArg(-42), text::FormatArg(2.675), text::FormatArg(0.1f),
                                text::FormatArg("名字"), text::FormatArg(true)});
  } catch (const text::FormatError&) {
  }
  // A separate try, so input refused as a whole format string still reaches the single values.
  try {
    text::formatValue(text::FormatArg(1234.5678), input);
    text::formatValue(text::FormatArg(-7), input);
  } catch (const text::FormatError&) {
  }
  text::parseInt32(input);
  text::parseInt64(input);
  text::parseFloat(input);
  text::parseDouble(input);
  engine::Decimal::parse(input);
  size_t units = text::utf16Length(input);
  // Two emoji make 4 units, so this cut starts at 1, inside a surrogate pair, and takes the
  // remaining 3.
  if (units > 0) text::utf16Substr(input, units / 3, units - units / 3);
  std::string clean = text::toUtf8(text::codePoints(input));
  // Compared with the first pass's output, since malformed input need not survive re-encoding
  // unchanged.
  if (text::toUtf8(text::codePoints(clean)) != clean) __builtin_trap();
  text::trim(input);
  ToolsUtil::GetSubString(input, 10);
  ToolsUtil::GetIndexInStringFirstNumble(input);
  return 0;
}
