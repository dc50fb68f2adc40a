#pragma once
// Type names as the original runtime printed them: "Foundation.Timer", not a mangled name.
// The default reads the compiler's own spelling of T; a type can specialise TypeName to override it.
#include <array>
#include <cstddef>
#include <string_view>

namespace Foundation::detail {

template <class T>
constexpr std::string_view compilerSignature() {
  return __PRETTY_FUNCTION__;
}

// "... [with T = Foundation::Timer; ...]" (gcc) or "... [T = Foundation::Timer]" (clang).
constexpr std::string_view spelledType(std::string_view signature) {
  constexpr std::string_view marker = "T = ";
  auto start = signature.find(marker);
  if (start == std::string_view::npos) return signature;
  start += marker.size();
  auto end = start;
  int depth = 0;
  for (; end < signature.size(); ++end) {
    char c = signature[end];
    if (c == '<' || c == '(') ++depth;
    if (c == '>' || c == ')') --depth;
    if (depth == 0 && (c == ';' || c == ']')) break;
  }
  return signature.substr(start, end - start);
}

constexpr size_t dottedLength(std::string_view cpp) {
  size_t length = 0;
  for (size_t i = 0; i < cpp.size(); ++i) {
    if (cpp[i] == ':' && i + 1 < cpp.size() && cpp[i + 1] == ':') ++i;
    ++length;
  }
  return length;
}

template <size_t N>
constexpr std::array<char, N + 1> dotted(std::string_view cpp) {
  std::array<char, N + 1> out{};
  size_t o = 0;
  for (size_t i = 0; i < cpp.size() && o < N; ++i) {
    if (cpp[i] == ':' && i + 1 < cpp.size() && cpp[i + 1] == ':') {
      out[o++] = '.';
      ++i;
    } else {
      out[o++] = cpp[i];
    }
  }
  return out;
}

// The part after the last '.' outside template arguments.
constexpr std::string_view lastSegment(std::string_view full) {
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < full.size(); ++i) {
    char c = full[i];
    if (c == '<') ++depth;
    if (c == '>') --depth;
    if (depth == 0 && c == '.') start = i + 1;
  }
  return full.substr(start);
}

}  // namespace Foundation::detail

namespace Foundation {

template <class T>
struct TypeName {
 private:
  static constexpr std::string_view spelled = detail::spelledType(detail::compilerSignature<T>());
  static constexpr size_t length = detail::dottedLength(spelled);
  static constexpr std::array<char, length + 1> storage = detail::dotted<length>(spelled);

 public:
  // With namespaces, joined by '.'.
  static constexpr std::string_view full{storage.data(), length};
  // Without namespaces.
  static constexpr std::string_view name = detail::lastSegment(full);
};

}  // namespace Foundation
