/*
 * Splits, joins, converts and measures UTF-8 text; no function keeps state between calls.
 * Splitting at a single char, cutting at a mark and quoting work on bytes, while the width and
 * style functions decode to code points so that a multi-byte character counts as one. Several
 * public functions are thin fronts for the helpers at the top, so a change to a helper reaches all
 * of its callers.
 */
#include "core/StringUtils.h"

#include <stdexcept>

#include "engine/text/Characters.h"
#include "engine/text/NumberText.h"
#include "engine/text/Parse.h"
#include "engine/text/Utf16.h"

namespace {

namespace text = engine::text;

// "a,,b," gives "a" and "b". The separator is a single byte, so it should be ASCII; another value
// could cut through a multi-byte character.
std::vector<std::string> SplitSkippingEmpty(std::string_view str, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  // A trailing separator leaves start equal to the size, which yields one last empty part; after
  // that start is past the end and the loop stops.
  while (start <= str.size()) {
    size_t end = str.find(separator, start);
    if (end == std::string_view::npos) end = str.size();
    std::string_view part = str.substr(start, end - start);
    if (!part.empty() && part != std::string_view(&separator, 1)) parts.emplace_back(part);
    start = end + 1;
  }
  return parts;
}

int UnitWidth(char32_t cp) {
  if (cp >= 0x10000) return 4;  // two UTF-16 units outside ASCII
  return cp >= 0x80 || cp == U'?' ? 2 : 1;
}

// Cuts at the last mark and drops everything after it too: "a,b,c" with "," gives "a,b". An empty
// mark cuts nothing.
std::string DeleteFromLast(std::string_view str, std::string_view mark) {
  size_t at = mark.empty() ? std::string_view::npos : str.rfind(mark);
  return std::string(at == std::string_view::npos ? str : str.substr(0, at));
}

}  // namespace

std::vector<std::string> StringUtils::GetString2List(std::string_view str, char speater, bool toLower) {
  // Lower-casing comes after the split, so the separator is matched in its own case: 'X' splits
  // "aXbx" into "a" and "bx".
  auto parts = SplitSkippingEmpty(str, speater);
  if (toLower)
    for (auto& p : parts) p = text::toLowerAscii(p);
  return parts;
}

std::vector<std::string> StringUtils::GetSubStringList(std::string_view o_str, char sepeater) {
  return SplitSkippingEmpty(o_str, sepeater);
}

// Separators inside the items are not escaped, so splitting the result again need not give the
// same list.
std::string StringUtils::GetList2String(const std::vector<std::string>& list, std::string_view speater) {
  std::string out;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i > 0) out += speater;
    out += list[i];
  }
  return out;
}

std::string StringUtils::GetList2String(const std::vector<std::string>& list) {
  return GetList2String(list, "");
}

std::vector<std::string> StringUtils::GetString2Array(std::string_view str, std::string_view speater) {
  std::u32string separators = text::codePoints(speater);
  // Starts with one part, so an empty text gives one empty part here, where GetString2List gives
  // none.
  std::vector<std::string> parts(1);
  for (size_t pos = 0; pos < str.size();) {
    size_t start = pos;
    char32_t cp = text::decodeNext(str, pos);
    // Each character of speater separates on its own: "a,;b" with ",;" gives "a", "" and "b".
    // Other characters are copied as their source bytes, not encoded again from cp.
    if (separators.find(cp) != std::u32string::npos)
      parts.emplace_back();
    else
      parts.back().append(str.substr(start, pos - start));
  }
  return parts;
}

std::string StringUtils::GetArrayValueStr(const engine::Dictionary<int, int>& list) {
  std::string out;
  // Only the values are joined, in the dictionary's iteration order. Each adds a comma, and the
  // last comma is taken off below unless there were no entries.
  for (const auto& [key, value] : list) out += text::toString(value) + ",";
  if (!out.empty()) out.pop_back();
  return out;
}

std::string StringUtils::DelLastComma(std::string_view str) {
  return DeleteFromLast(str, ",");
}
std::string StringUtils::DelLastChar(std::string_view str, std::string_view strchar) {
  return DeleteFromLast(str, strchar);
}

std::string StringUtils::ToSBC(std::string_view input) {
  std::u32string cps = text::codePoints(input);
  for (char32_t& c : cps) {
    // The space has its own case because its wide form, U+3000, lies outside the fixed offset. 'A'
    // is 41 in hex, and adding FEE0 gives FF21, the wide 'A'.
    if (c == U' ')
      c = 0x3000;
    else if (c <= 0x7E)
      c += 0xFEE0;
  }
  return text::toUtf8(cps);
}

std::string StringUtils::ToDBC(std::string_view input) {
  std::u32string cps = text::codePoints(input);
  for (char32_t& c : cps) {
    if (c == 0x3000)
      c = U' ';
    else if (c >= 0xFF01 && c <= 0xFF5E)
      c -= 0xFEE0;
  }
  return text::toUtf8(cps);
}

std::string StringUtils::GetCleanStyle(std::optional<std::string_view> StrList,
                                       std::string_view SplitString) {
  if (!StrList) return "";
  std::string out;
  std::string_view s = *StrList;
  // An empty separator is found at position 0 again and again without shortening the text, so the
  // loop below would not end.
  if (SplitString.empty()) return std::string(s);
  for (size_t at; (at = s.find(SplitString)) != std::string_view::npos;
       s.remove_prefix(at + SplitString.size()))
    out.append(s.substr(0, at));
  return out.append(s);
}

std::string StringUtils::GetNewStyle(std::optional<std::string_view> StrList, std::string_view NewStyle,
                                     std::string_view SplitString, std::string& Error) {
  if (!StrList) {
    Error = "请输入需要划分格式的字符串";
    return "";
  }
  std::u32string result = text::codePoints(*StrList);
  // Lengths are compared in code points: "2024-03-10" without its "-" has 8, as "20240310" has.
  if (result.size() != text::codePoints(GetCleanStyle(NewStyle, SplitString)).size()) {
    Error = "样式格式的长度与输入的字符长度不符，请重新输入";
    return "";
  }
  std::u32string style = text::codePoints(NewStyle), split = text::codePoints(SplitString);
  // Going upwards keeps the positions in both texts in step: '-' at 4 makes "2024-0310", then '-'
  // at 7 makes "2024-03-10".
  if (split.size() == 1)
    for (size_t i = 0; i < style.size(); ++i)
      if (style[i] == split[0]) result.insert(i, split);
  // Cleared on success, so an empty Error tells a real result from the "" of a failure.
  Error = "";
  return text::toUtf8(result);
}

std::string StringUtils::SqlSafeString(std::string_view value, bool IsDel) {
  std::string out;
  for (char c : value) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and text
    // outside ASCII would be refused as control characters.
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F)
      throw std::invalid_argument("SqlSafeString: control characters are refused");
    if (c == '\'' || c == '"') {
      // O'Brien becomes O''Brien, or OBrien when IsDel is set.
      if (!IsDel) out.append(2, c);
      continue;
    }
    out.push_back(c);
  }
  return out;
}

bool StringUtils::IsNumberId(std::string_view value) {
  if (value.empty()) return false;
  for (char c : value)
    if (c < '0' || c > '9') return false;
  return true;
}

int StringUtils::StrToId(std::string_view value) {
  // Signs and spaces are turned away here, so "-5" gives 0. The id "0" gives 0 as well, and the
  // caller cannot tell the two apart.
  if (!IsNumberId(value)) return 0;
  return text::parseInt32(value).value_or(0);
}

int StringUtils::StrLength(std::string_view inputString) {
  int width = 0;
  for (size_t pos = 0; pos < inputString.size();) width += UnitWidth(text::decodeNext(inputString, pos));
  return width;
}

std::string StringUtils::ClipString(std::string_view inputString, int len) {
  // An odd len asks for the ellipsis and is lowered to the even width. With 5, "abcdef" is cut at
  // width 4: 'e' crosses it and is still kept, giving "abcde…".
  bool showEllipsis = len % 2 != 0;
  if (showEllipsis) --len;
  std::string out;
  int width = 0;
  for (size_t pos = 0; pos < inputString.size();) {
    char32_t cp = text::decodeNext(inputString, pos);
    width += UnitWidth(cp);
    text::appendUtf8(out, cp);
    if (width > len) break;
  }
  if (showEllipsis && static_cast<int64_t>(inputString.size()) > len) out += "…";
  return out;
}

bool StringUtils::IsNullOrEmpty(std::optional<std::string_view> data) {
  // Text that is empty once trimmed counts as empty, just like a missing value.
  return !data || text::trim(*data).empty();
}
