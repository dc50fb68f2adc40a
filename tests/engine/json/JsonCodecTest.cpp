// The JSON codec per value type: what reads, what is refused and why, and what is written, for both
// document types (templates read nlohmann::json, tables and the save ordered_json).
#include "engine/json/JsonCodec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/DateTimeCodec.h"
#include "engine/json/DictionaryCodec.h"
#include "engine/json/MathCodecs.h"
#include "engine/json/RecordCodec.h"

namespace {

using engine::Json;
using engine::JsonFault;
using engine::JsonFormat;
using engine::JsonProblems;
using engine::OrderedJson;

// Angry is 3 although it stands second in the name table, which keeps its number apart from its
// position. Plain has no table at all and so reads by number alone.
enum class Mood : int { Calm = 0, Angry = 3 };
enum class Plain : int { a = 0, b = 1 };

struct Unit {
  // The defaults of hp and name are neither zero nor empty, so a field that was left alone can be
  // told from one that was cleared.
  int hp = 10;
  std::string name = "unit";
  std::vector<int> steps;
  bool operator==(const Unit&) const = default;
};

using IntMap = engine::Dictionary<int, int>;

}  // namespace

template <>
struct engine::EnumNames<Mood> {
  static constexpr std::pair<Mood, std::string_view> entries[] = {{Mood::Calm, "Calm"},
                                                                  {Mood::Angry, "Angry"}};
};

template <>
struct engine::JsonFields<Unit> {
  // The order of the calls is the order in which an ordered document gets the members when a
  // record is written.
  template <class R, class V>
  static void visit(R& r, V&& field) {
    field("hp", r.hp);
    field("name", r.name);
    field("steps", r.steps);
  }
};

namespace {

// What one JSON text reads as: the value taken (none: refused, the target untouched) and the one problem
// recorded (none: no problem).
template <class T>
struct ReadCase {
  std::string json;
  // A value here together with a fault below means a partial read: [1, "x", 3] is taken as {1, 3}
  // and still records a wrong type.
  std::optional<T> taken;
  std::optional<JsonFault> fault;
};

template <class T>
bool same(const T& a, const T& b) {
  return a == b;
}
// Compares keys and values as sequences, so two maps with the same entries in a different order
// are not the same.
bool same(const IntMap& a, const IntMap& b) {
  return a.keys() == b.keys() && a.values() == b.values();
}
// Compares the records pointed to. If either pointer is null the pointers themselves are compared,
// so null matches just null.
bool same(const std::shared_ptr<Unit>& a, const std::shared_ptr<Unit>& b) {
  return a && b ? *a == *b : a == b;
}

// Reads one text as document type J and checks the return value, the target and the recorded
// problems separately, because a read can succeed and still record a problem.
template <class J, class T>
void expectRead(const ReadCase<T>& c, const T& before, const JsonFormat& format) {
  SCOPED_TRACE(c.json);
  JsonProblems problems(format);
  // Starts from a known value. A refusal must leave it as it was, and where it differs from the
  // expected result it also shows that a successful read really wrote something.
  T value = before;
  const bool taken = engine::readJson(J::parse(c.json), value, problems);
  if (c.taken) {
    EXPECT_TRUE(taken);
    EXPECT_TRUE(same(value, *c.taken)) << "value read differs";
  } else {
    EXPECT_FALSE(taken);
    EXPECT_TRUE(same(value, before)) << "a refused value leaves the target as it was";
  }
  if (c.fault) {
    // Each case may cause one problem at most, and the test has to stop here if there is none,
    // since the next line reads the first entry.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems.list()[0].fault, *c.fault);
  } else {
    // The message is evaluated when the check fails, so the first entry is not touched while the
    // list is empty.
    EXPECT_TRUE(problems.empty()) << problems.list()[0].expected;
  }
}

// The template argument has to be given by the caller, as it cannot be deduced from the braced
// case lists. Each case runs against both document types.
template <class T>
void expectReads(const std::vector<ReadCase<T>>& cases, const T& before, const JsonFormat& format = {}) {
  for (const ReadCase<T>& c : cases) {
    expectRead<Json>(c, before, format);
    expectRead<OrderedJson>(c, before, format);
  }
}

constexpr auto kWrongType = JsonFault::WrongType;
constexpr auto kOutOfRange = JsonFault::OutOfRange;

// Nothing is converted to a bool: neither the number 1 nor the text "true" is accepted.
TEST(JsonCodec, Bool) {
  expectReads<bool>({{"true", true, {}},
                     {"false", false, {}},
                     {"1", {}, kWrongType},
                     {"\"true\"", {}, kWrongType},
                     {"null", {}, kWrongType}},
                    true);
}

// A float with a whole value counts as an integer, so 3.0 reads as 3 and 1.5 is a wrong type. The
// range is judged separately: 1e12 is whole but does not fit, so it is out of range.
TEST(JsonCodec, Int) {
  expectReads<int>({{"7", 7, {}},
                    {"-2147483648", std::numeric_limits<int>::min(), {}},
                    {"2147483647", std::numeric_limits<int>::max(), {}},
                    {"3.0", 3, {}},
                    {"-0.0", 0, {}},
                    {"2147483648", {}, kOutOfRange},
                    {"-2147483649", {}, kOutOfRange},
                    {"1e12", {}, kOutOfRange},
                    {"2147483648.0", {}, kOutOfRange},
                    {"1.5", {}, kWrongType},
                    {"\"3\"", {}, kWrongType},
                    {"true", {}, kWrongType}},
                   -5);
}

TEST(JsonCodec, IntWithoutWholeFloats) {
  expectReads<int>({{"3", 3, {}}, {"3.0", {}, kWrongType}}, -5, JsonFormat{.wholeFloatsAreIntegers = false});
}

// A negative number for an unsigned type is a range fault and not a type fault, also when it is
// written as -1.0.
TEST(JsonCodec, NarrowAndWideIntegers) {
  expectReads<std::uint8_t>(
      {{"255", 255, {}}, {"256", {}, kOutOfRange}, {"-1", {}, kOutOfRange}, {"-1.0", {}, kOutOfRange}}, 7);
  // As a double, the largest 64-bit value rounds up to 9223372036854775808, so a plain comparison
  // against it would let that number through. The smallest value is an exact double and must be
  // accepted.
  expectReads<std::int64_t>({{"9223372036854775807", std::numeric_limits<std::int64_t>::max(), {}},
                             {"-9223372036854775808", std::numeric_limits<std::int64_t>::min(), {}},
                             {"-9223372036854775808.0", std::numeric_limits<std::int64_t>::min(), {}},
                             {"9223372036854775808", {}, kOutOfRange},
                             {"9223372036854775808.0", {}, kOutOfRange}},
                            7);
  // This maximum does not fit a signed 64-bit integer, so it has to be read as unsigned all the
  // way.
  expectReads<std::uint64_t>(
      {{"18446744073709551615", std::numeric_limits<std::uint64_t>::max(), {}}, {"-1", {}, kOutOfRange}}, 7);
}

TEST(JsonCodec, Float) {
  // The largest float is about 3.403e38, which puts 3.4e38 inside the range and 3.5e38 outside it.
  // The same 1e300 that is refused here is fine as a double.
  expectReads<float>({{"0.1", 0.1f, {}},
                      {"-2", -2.f, {}},
                      {"3.4e38", 3.4e38f, {}},
                      {"3.5e38", {}, kOutOfRange},
                      {"1e300", {}, kOutOfRange},
                      {"\"1\"", {}, kWrongType},
                      {"null", {}, kWrongType}},
                     9.f);
  expectReads<double>({{"0.1", 0.1, {}}, {"1e300", 1e300, {}}, {"true", {}, kWrongType}}, 9.0);
}

TEST(JsonCodec, String) {
  // An empty text is a value like any other, while null is refused and not read as an empty text.
  expectReads<std::string>(
      {{"\"金币\"", "金币", {}}, {"\"\"", "", {}}, {"5", {}, kWrongType}, {"null", {}, kWrongType}},
      "before");
}

TEST(JsonCodec, EnumByNameOrNumber) {
  // Names match by exact case, so "angry" is unknown. A number is taken even when no member has
  // it, such as 42, as long as it fits the underlying int.
  expectReads<Mood>({{"\"Angry\"", Mood::Angry, {}},
                     {"3", Mood::Angry, {}},
                     {"42", static_cast<Mood>(42), {}},
                     {"\"angry\"", {}, JsonFault::UnknownName},
                     {"1.5", {}, kWrongType},
                     {"3000000000", {}, kOutOfRange}},
                    static_cast<Mood>(-1));
  // Without a name table no text can be a name, so "b" is a wrong type and not an unknown name.
  expectReads<Plain>({{"1", Plain::b, {}}, {"\"b\"", {}, kWrongType}}, Plain::a);
}

TEST(JsonCodec, ListsDropTheItemsThatDoNotRead) {
  using Ints = std::vector<int>;
  // A bad item is left out and the rest close up, while something that is no list is refused as a
  // whole. The 9 from before is gone even after reading [], so the list is replaced and not
  // appended to.
  expectReads<Ints>({{"[1, 2, 3]", Ints{1, 2, 3}, {}},
                     {"[]", Ints{}, {}},
                     {"[1, \"x\", 3]", Ints{1, 3}, kWrongType},
                     {"[1, 1e20]", Ints{1}, kOutOfRange},
                     {"{}", {}, kWrongType}},
                    Ints{9});
}

TEST(JsonCodec, VectorsRectsAndRotations) {
  using engine::Vector3;
  // The number of components must match exactly, and one bad component refuses the whole value,
  // unlike a list, which just drops the item.
  expectReads<Vector3>({{"[1, 2, 3]", Vector3(1, 2, 3), {}},
                        {"[1, 2]", {}, kWrongType},
                        {"[1, 2, 3, 4]", {}, kWrongType},
                        {"[1, 2, \"3\"]", {}, kWrongType},
                        {"[1, 2, 1e39]", {}, kOutOfRange},
                        {"{\"x\": 1}", {}, kWrongType}},
                       Vector3(9, 9, 9));
  expectReads<engine::Vector2>({{"[0.5, -1]", engine::Vector2(0.5f, -1), {}}, {"[1]", {}, kWrongType}},
                               engine::Vector2(9, 9));
  expectReads<engine::Vector2Int>({{"[1, -2]", engine::Vector2Int(1, -2), {}},
                                   {"[1, 2.5]", {}, kWrongType},
                                   {"[1, 3000000000]", {}, kOutOfRange}},
                                  engine::Vector2Int(9, 9));
  expectReads<engine::Rect>({{"[1, 2, 3, 4]", engine::Rect(1, 2, 3, 4), {}}, {"[1, 2, 3]", {}, kWrongType}},
                            engine::Rect(9, 9, 9, 9));
  // A rotation is stored as three Euler angles and not as its four components.
  expectReads<engine::Quaternion>(
      {{"[0, 0, 90]", engine::Quaternion::euler(Vector3(0, 0, 90)), {}}, {"[0, 0]", {}, kWrongType}},
      engine::Quaternion::identity());
}

TEST(JsonCodec, Colours) {
  using engine::Color;
  // A colour is either hex text or a list of three or four numbers, and alpha is 1 when left out.
  // In the first case 80 is 128 of 255. Text that does not parse is bad text, whereas a list of
  // the wrong length is a wrong type.
  expectReads<Color>({{"\"#FF000080\"", Color(engine::Color32(255, 0, 0, 128)), {}},
                      {"\"#00FF00\"", Color(0, 1, 0, 1), {}},
                      {"[1, 0.5, 0]", Color(1, 0.5f, 0, 1), {}},
                      {"[1, 0.5, 0, 0.25]", Color(1, 0.5f, 0, 0.25f), {}},
                      {"\"red\"", {}, JsonFault::BadText},
                      {"\"#GG0000\"", {}, JsonFault::BadText},
                      {"[1, 2]", {}, kWrongType},
                      {"[1, 0, 0, 1e39]", {}, kOutOfRange}},
                     Color(0.25f, 0.25f, 0.25f, 0.25f));
}

TEST(JsonCodec, Dates) {
  const engine::DateTime date = engine::datetime::make(2026, 3, 1, 23, 59, 58, 250);
  // A month of 13 has the right form but names no date, so it is bad text just as "yesterday" is.
  expectReads<engine::DateTime>({{"\"2026-03-01T23:59:58.250Z\"", date, {}},
                                 {"\"yesterday\"", {}, JsonFault::BadText},
                                 {"\"2026-13-01T00:00:00Z\"", {}, JsonFault::BadText},
                                 {"5", {}, kWrongType}},
                                engine::datetime::minValue());
}

TEST(JsonCodec, MapsDropBadEntries) {
  // JSON keys are text and must convert fully to an int: a letter, a leading space or a number
  // beyond the range makes a bad key. A bad key or value costs just its own entry, so the map is
  // still taken, if need be empty.
  expectReads<IntMap>({{R"({"2": 5})", IntMap{{2, 5}}, {}},
                       {R"({"-1": 9})", IntMap{{-1, 9}}, {}},
                       {R"({"x": 1, "2": 5})", IntMap{{2, 5}}, JsonFault::BadKey},
                       {R"({" 2": 1})", IntMap{}, JsonFault::BadKey},
                       {R"({"3000000000": 1})", IntMap{}, JsonFault::BadKey},
                       {R"({"2": "high"})", IntMap{}, kWrongType},
                       {"[]", {}, kWrongType}},
                      IntMap{{7, 7}});
}

TEST(JsonCodec, MapsKeepTheOrderOfAnOrderedDocument) {
  JsonProblems problems;
  IntMap map;
  ASSERT_TRUE(engine::readJson(OrderedJson::parse(R"({"2": 5, "1": 9, "7": 0})"), map, problems));
  // The order 2, 1, 7 is neither rising nor falling, so sorting the keys either way would show.
  // This needs the ordered document, as the plain one sorts its members.
  EXPECT_EQ(map.keys(), (std::vector<int>{2, 1, 7}));
}

TEST(JsonCodec, RecordsKeepTheDefaultsOfFieldsThatAreMissingOrDoNotRead) {
  const Unit defaults;
  // A field that does not read keeps its earlier value and records a problem, here an hp of 10,
  // while the fields after it are still read. Unknown members such as "other" are ignored without
  // a problem.
  expectReads<Unit>({{R"({"hp": 3, "name": "x", "steps": [1]})", Unit{3, "x", {1}}, {}},
                     {R"({"hp": "3", "name": "x"})", Unit{10, "x", {}}, kWrongType},
                     {R"({"other": 1})", defaults, {}},
                     {"[]", {}, kWrongType}},
                    defaults);
  // The target starts out null, so reading an object has to create the record, and the missing
  // name comes from the defaults of Unit. A null text is refused even though null is what an empty
  // pointer is written as.
  expectReads<std::shared_ptr<Unit>>(
      {{R"({"hp": 2})", std::make_shared<Unit>(Unit{2, "unit", {}}), {}}, {"null", {}, kWrongType}}, nullptr);
}

TEST(JsonCodec, ProblemsNameThePathToTheValue) {
  JsonProblems problems;
  std::vector<Unit> units;
  engine::readJson(OrderedJson::parse(R"([{"hp": 1}, {"steps": [4, true]}])"), units, problems);
  ASSERT_EQ(problems.size(), 1u);
  const engine::JsonProblem& problem = problems.list()[0];
  // The path runs from the outside in: item 1 of the list, its field "steps", then item 1 of that.
  // Indices count from zero in the source text.
  EXPECT_EQ(problem.path,
            (std::vector<engine::JsonStep>{std::size_t(1), std::string("steps"), std::size_t(1)}));
  EXPECT_EQ(problem.expected, "integer");
  EXPECT_EQ(problem.valueType, "boolean");
  EXPECT_EQ(problem.valueText, "true");
  // The fault drops one step inside the second unit and not the unit itself.
  EXPECT_EQ(units.size(), 2u);
}

struct WriteCase {
  const char* what;
  // Holds the finished document, so each value is written while the table is being built and the
  // loop just compares the text.
  OrderedJson written;
  const char* text;
};

TEST(JsonCodec, Writes) {
  const JsonFormat byName;
  const JsonFormat byNumber{.enumsByName = false};
  // A float gets the shortest text that identifies it as a float; widened to a double first, 0.1f
  // would come out as 0.10000000149011612. A member without a name falls back to its number even
  // when names are asked for, which the reader accepts again.
  const std::vector<WriteCase> cases = {
      {"a float by its shortest text", engine::writeJson<OrderedJson>(0.1f), "0.1"},
      {"a third as a float", engine::writeJson<OrderedJson>(1.f / 3.f), "0.33333334"},
      {"a double as it is", engine::writeJson<OrderedJson>(0.1), "0.1"},
      {"an integer", engine::writeJson<OrderedJson>(std::int64_t(-9000000000)), "-9000000000"},
      {"a named member by name", engine::writeJson<OrderedJson>(Mood::Angry, byName), "\"Angry\""},
      {"a named member by number", engine::writeJson<OrderedJson>(Mood::Angry, byNumber), "3"},
      {"a member without a name", engine::writeJson<OrderedJson>(static_cast<Mood>(42), byName), "42"},
      {"a vector", engine::writeJson<OrderedJson>(engine::Vector3(0.1f, 0, -1)), "[0.1,0.0,-1.0]"},
      {"a colour", engine::writeJson<OrderedJson>(engine::Color(1, 0.5f, 0, 1)), "[1.0,0.5,0.0,1.0]"},
      {"a date", engine::writeJson<OrderedJson>(engine::datetime::make(2024, 3, 10, 12)),
       "\"2024-03-10T12:00:00.000Z\""},
      {"a map in its order", engine::writeJson<OrderedJson>(IntMap{{2, 5}, {1, 9}}), R"({"2":5,"1":9})"},
      {"a record in field order", engine::writeJson<OrderedJson>(Unit{3, "x", {1, 2}}),
       R"({"hp":3,"name":"x","steps":[1,2]})"},
      {"no record", engine::writeJson<OrderedJson>(std::shared_ptr<Unit>()), "null"},
  };
  for (const WriteCase& c : cases) EXPECT_EQ(c.written.dump(), c.text) << c.what;
  // The plain document type sorts members by key text and not by number, so a key "10" would come
  // before "2".
  EXPECT_EQ(engine::writeJson<Json>(IntMap{{2, 5}, {1, 9}}).dump(), R"({"1":9,"2":5})")
      << "an unordered document sorts its members";
}

TEST(JsonCodec, WrittenFloatsReadBackExactly) {
  // Covers the largest float, the smallest normal one and the smallest subnormal one. As a double,
  // 3.4028235e38 lies slightly above the largest float and rounds down to it, so a range check
  // that compared the double with that maximum would refuse it. The value 16777217 is already
  // rounded to 16777216 when it becomes a float.
  for (float f : {0.1f, 1.f / 3.f, 3.4028235e38f, 1.17549435e-38f, 1e-45f, 16777217.f, -7.3e-12f}) {
    float back = 0;
    JsonProblems problems;
    ASSERT_TRUE(
        engine::readJson(OrderedJson::parse(engine::writeJson<OrderedJson>(f).dump()), back, problems));
    EXPECT_EQ(back, f);
  }
}

}  // namespace
