#pragma once
// Date text with the original's custom patterns. A pattern with an unclosed quote throws FormatError
// (engine/text/Format.h).
#include <chrono>
#include <string>
#include <string_view>

namespace engine::text {

// Date text with the original's custom patterns: yyyy yy MM M dd d HH H hh h mm m ss s fff ff f tt,
// quoted literals ('..' or ".."), backslash escapes; other characters are copied.
std::string formatDate(std::string_view pattern, std::chrono::sys_time<std::chrono::milliseconds> time);
std::string formatDate(std::string_view pattern, std::chrono::local_time<std::chrono::milliseconds> time);

}  // namespace engine::text
