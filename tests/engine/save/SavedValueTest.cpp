// The save's policy over the JSON codec: one problem line per value that does not read, naming its path,
// and the rest of the record read as far as it goes.
#include "engine/save/SavedValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json/DateTimeCodec.h"
#include "engine/json/DictionaryCodec.h"
#include "engine/json/RecordCodec.h"

namespace {

// Reads and writes a small record through readSaved and writeSaved, to pin down which values are
// accepted and how problems are worded. The JsonFields specialisations list the fields of Entry
// and Saved, and that list gives both the names in the paths and the order of the output. Reading
// goes on past a bad value, adds a line to the caller's list and leaves the field at its default.
// The enumeration travels as its number, both as a value and as a map key.
enum class Kind : int { none = 0, big = 2 };

struct Entry {
  int id = 0;
  engine::DateTime when = engine::datetime::minValue();
};

struct Saved {
  std::string name = "default";
  bool on = false;
  std::vector<std::shared_ptr<Entry>> entries;
  engine::Dictionary<Kind, std::vector<int>> byKind;
  float ratio = 0.5f;
  Kind kind = Kind::big;
};

}  // namespace

// A specialisation of an engine template cannot stand inside the unnamed namespace, so that is
// closed here and opened again for the tests.
template <>
struct engine::EnumNames<Kind> {
  static constexpr std::pair<Kind, std::string_view> entries[] = {{Kind::none, "none"}, {Kind::big, "big"}};
};

template <>
struct engine::JsonFields<Entry> {
  template <class R, class V>
  static void visit(R& r, V&& field) {
    field("id", r.id);
    field("when", r.when);
  }
};

template <>
struct engine::JsonFields<Saved> {
  // The record type is a template parameter, so one list can serve a record being filled and a
  // const one being written.
  template <class R, class V>
  static void visit(R& r, V&& field) {
    field("name", r.name);
    field("on", r.on);
    field("entries", r.entries);
    field("byKind", r.byKind);
    field("ratio", r.ratio);
    field("kind", r.kind);
  }
};

namespace {

using engine::OrderedJson;

TEST(SavedValue, EachProblemIsOneLineNamingItsPath) {
  struct Case {
    const char* json;
    std::vector<std::string> lines;
  };
  // A bad entry does not stop the rest: in the list of three, the 7 gives one line and the third
  // entry gives one for each of its fields. 1e39 fits a double but not a float, whose largest
  // value is about 3.4e38. The key "big" is refused although the enumeration has that name. At the
  // root the path is empty, so the line starts with the colon.
  const std::vector<Case> cases = {
      {R"({"name": 5})", {"name: not a text"}},
      {R"({"on": "yes"})", {"on: not a boolean"}},
      {R"({"ratio": "half"})", {"ratio: not a number"}},
      {R"({"ratio": 1e39})", {"ratio: out of range"}},
      {R"({"entries": {}})", {"entries: not a list"}},
      {R"({"entries": [{"id": 1}, 7, {"id": 2.5, "when": "soon"}]})",
       {"entries[1]: not an object", "entries[2].id: not a whole number",
        "entries[2].when: not an ISO date"}},
      {R"({"entries": [{"when": 3}]})", {"entries[0].when: not a date text"}},
      {R"({"byKind": []})", {"byKind: not a map"}},
      {R"({"byKind": {"big": [1], "2": [1, "x"]}})",
       {"byKind.big: key is not a number", "byKind.2[1]: not a whole number"}},
      {"[]", {": not an object"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines;
    Saved saved;
    engine::readSaved(OrderedJson::parse(c.json), saved, lines);
    EXPECT_EQ(lines, c.lines) << c.json;
  }
}

TEST(SavedValue, WhatReadsIsKeptBesideWhatDoesNot) {
  std::vector<std::string> lines;
  Saved saved;
  // Returns true although two values are bad, the number under "on" and the null entry. The null
  // is left out of the list and not kept as an empty pointer, which is why one entry remains.
  ASSERT_TRUE(engine::readSaved(
      OrderedJson::parse(R"({"name": "kept", "on": 1, "entries": [{"id": 4}, null], "byKind": {"2": [3]}})"),
      saved, lines));
  EXPECT_EQ(lines.size(), 2u);
  EXPECT_EQ(saved.name, "kept");
  EXPECT_FALSE(saved.on);
  ASSERT_EQ(saved.entries.size(), 1u);
  EXPECT_EQ(saved.entries[0]->id, 4);
  EXPECT_EQ(saved.byKind.at(Kind::big), std::vector<int>{3});
}

TEST(SavedValue, WritesEnumerationsAsNumbersInFieldOrder) {
  Saved saved;
  // Key 2 is set before key 0 and comes out first, so the map is written in the order of insertion
  // and not sorted.
  saved.byKind.set(Kind::big, {1});
  saved.byKind.set(Kind::none, {});
  saved.entries.push_back(std::make_shared<Entry>(Entry{3, engine::datetime::make(2024, 3, 10, 12)}));
  // Widened to a double, 0.1f would print as 0.10000000149011612, so the writer has to use the
  // short form of the float.
  saved.ratio = 0.1f;
  EXPECT_EQ(engine::writeSaved(saved).dump(),
            R"({"name":"default","on":false,"entries":[{"id":3,"when":"2024-03-10T12:00:00.000Z"}],)"
            R"("byKind":{"2":[1],"0":[]},"ratio":0.1,"kind":2})");
}

}  // namespace
