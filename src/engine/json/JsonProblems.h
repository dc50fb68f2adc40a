#pragma once
// What went wrong while reading JSON into values. Codecs only record each problem, with the way to the
// value, what the value should have been and what it was; each format's policy decides what a problem
// means (templates warn and go on, tables stop, the save lists them and keeps the defaults).
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

enum class JsonFault {
  WrongType,    // not the JSON type the value takes
  OutOfRange,   // a number the value's type cannot hold
  UnknownName,  // a text that names no member of the enumeration
  BadText,      // a text that does not read as the value (a date, a colour)
  BadKey,       // a map key that is not a number
};

// One step from the top of the document to a value: a member name or an array index.
using JsonStep = std::variant<std::string, std::size_t>;

struct JsonProblem {
  std::vector<JsonStep> path;
  JsonFault fault = JsonFault::WrongType;
  std::string expected;   // a noun for what the value takes: "integer", "boolean", "date text"...
  std::string part;       // the part of the value at fault ("exponent"); empty for the whole value
  std::string valueType;  // the JSON type of what was found ("number", "string"...)
  std::string valueText;  // what was found, as JSON text (a bad key: the key)
};

// What differs between the formats in how values are spelt.
struct JsonFormat {
  bool wholeFloatsAreIntegers = true;  // 3.0 reads as the integer 3 (other tools write integers so)
  bool enumsByName = true;             // a named enumeration member is written as its name, else its number
};

// "an integer", "a boolean": for the policies' texts.
std::string withArticle(std::string_view noun);

class JsonProblems {
 public:
  explicit JsonProblems(JsonFormat format = {}) : format_(format) {}
  JsonProblems(const JsonProblems&) = delete;
  JsonProblems& operator=(const JsonProblems&) = delete;

  const JsonFormat& format() const { return format_; }
  bool empty() const { return problems_.empty(); }
  std::size_t size() const { return problems_.size(); }
  const std::vector<JsonProblem>& list() const { return problems_; }

  // A step into a member or an item, for as long as the returned scope lives.
  class Scope {
   public:
    ~Scope() { owner_.path_.pop_back(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    friend class JsonProblems;
    explicit Scope(JsonProblems& owner) : owner_(owner) {}
    JsonProblems& owner_;
  };
  [[nodiscard]] Scope at(std::string_view key) {
    path_.push_back(Step{key, 0, false});
    return Scope(*this);
  }
  [[nodiscard]] Scope at(std::size_t index) {
    path_.push_back(Step{{}, index, true});
    return Scope(*this);
  }

  // Records a problem with the value at the current step. Always false, so that a codec can
  // `return problems.fail(...)`.
  template <class J>
  bool fail(JsonFault fault, std::string_view expected, const J& value, std::string_view part = {}) {
    return failText(fault, expected, value.type_name(),
                    value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), part);
  }
  // The same for a value that is not a JSON value (a map key).
  bool failText(JsonFault fault, std::string_view expected, std::string_view valueType, std::string valueText,
                std::string_view part = {});

 private:
  // Keys point into the document being read, which outlives the read.
  struct Step {
    std::string_view key;
    std::size_t index;
    bool isIndex;
  };

  JsonFormat format_;
  std::vector<Step> path_;
  std::vector<JsonProblem> problems_;
};

}  // namespace engine
