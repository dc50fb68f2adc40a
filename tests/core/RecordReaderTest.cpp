/*
 * Checks how JSON tables become typed records, and how precisely a bad table is reported. The
 * tests start from one valid row, alter a single thing and pass the rows to ReadTable, which
 * builds each record through Sample::Read. Failures must arrive as a TableError whose text leads
 * to the table, the row and the field. The last tests cover the enum name tables and the limit on
 * nesting depth.
 */
#include "core/RecordReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/FullSerializerAPI.h"
#include "data/tables/GameEnums.h"

namespace {

using Json = nlohmann::ordered_json;

// One member for each kind of value the reader supports, so a single row exercises every overload
// of read.
struct Sample {
  int count = 0;
  std::int64_t big = 0;
  float scale = 0;
  double ratio = 0;
  bool isOn = false;
  std::string name;
  std::vector<int> steps;
  BallType kind = BallType::none;

  // The names read here also settle which fields a row may have: a field that is present but never
  // read, such as "cout", is an error.
  static Sample Read(RecordReader& r) {
    Sample s;
    r.read("count", s.count);
    r.read("big", s.big);
    r.read("scale", s.scale);
    r.read("ratio", s.ratio);
    r.read("isOn", s.isOn);
    r.read("name", s.name);
    r.read("steps", s.steps);
    r.read("kind", s.kind);
    return s;
  }
};

// The values are chosen to tell types apart: 9000000000 does not fit in 32 bits, the whole number
// 2 must be accepted for a double, and 1.5 is exact in a float, so it can be compared with ==.
// Tests change their own copy.
Json goodRow() {
  return Json::parse(R"({"count": 3, "big": 9000000000, "scale": 1.5, "ratio": 2, "isOn": true,
                         "name": "disc800", "steps": [1, 2, 3], "kind": 9})");
}

// Turns the outcome into text: when nothing is thrown the result is "no error", which makes a
// search for the expected message fail with a readable reason. Exceptions other than TableError
// pass through and fail the test.
std::string errorOf(const Json& rows) {
  try {
    ReadTable<Sample>(rows, "JsonData/Sample");
  } catch (const TableError& e) {
    return e.what();
  }
  return "no error";
}

TEST(RecordReader, ReadsEveryMemberType) {
  auto rows = ReadTable<Sample>(Json::array({goodRow()}), "JsonData/Sample");
  ASSERT_EQ(rows.size(), 1u);
  const Sample& s = *rows[0];
  EXPECT_EQ(s.count, 3);
  EXPECT_EQ(s.big, 9000000000LL);
  EXPECT_EQ(s.scale, 1.5f);
  EXPECT_EQ(s.ratio, 2.0);
  EXPECT_TRUE(s.isOn);
  EXPECT_EQ(s.name, "disc800");
  EXPECT_EQ(s.steps, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(s.kind, BallType::turn);
}

TEST(RecordReader, EnumByNumberAndByNameGiveTheSameRecord) {
  Json byName = goodRow();
  byName["kind"] = "turn";
  auto rows = ReadTable<Sample>(Json::array({goodRow(), byName}), "JsonData/Sample");
  EXPECT_EQ(rows[0]->kind, rows[1]->kind);
}

// A number is stored as it comes, without a check against the members, whereas an unknown name is
// refused. Code that switches on such a field must therefore expect values outside the enum.
TEST(RecordReader, EnumNumbersOutsideTheMembersStayRepresentable) {
  Json row = goodRow();
  row["kind"] = 42;
  auto rows = ReadTable<Sample>(Json::array({row}), "JsonData/Sample");
  EXPECT_EQ(static_cast<int>(rows[0]->kind), 42);
}

TEST(RecordReader, KeepsFileOrder) {
  Json second = goodRow();
  second["count"] = 7;
  auto rows = ReadTable<Sample>(Json::array({goodRow(), second}), "JsonData/Sample");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->count, 3);
  EXPECT_EQ(rows[1]->count, 7);
}

struct BadField {
  const char* field;
  Json value;  // null here means: remove the field
  const char* problem;
};

class RecordReaderErrors : public ::testing::TestWithParam<BadField> {};

TEST_P(RecordReaderErrors, NameTableRowAndField) {
  const BadField& bad = GetParam();
  Json row = goodRow();
  // Erasing the field tests its absence; assigning the null would test a field that is present
  // with a null value.
  if (bad.value.is_null())
    row.erase(bad.field);
  else
    row[bad.field] = bad.value;
  // The bad row is the second one, so the row number is checked too.
  std::string message = errorOf(Json::array({goodRow(), row}));
  EXPECT_NE(message.find("JsonData/Sample"), std::string::npos) << message;
  // Rows are counted from zero, so the second one is "row 1".
  EXPECT_NE(message.find("row 1"), std::string::npos) << message;
  EXPECT_NE(message.find(std::string("\"") + bad.field + "\""), std::string::npos) << message;
  EXPECT_NE(message.find(bad.problem), std::string::npos) << message;
}

// Values are not converted between kinds: "3" is no integer, 1 is no boolean, and 2.0 is no enum
// number although it is whole. The range cases each pass one limit: 3000000000 is above the int
// maximum of 2147483647, 18446744073709551615 fits only an unsigned 64-bit integer, and 1e300 is
// beyond a float. Array items are counted from zero, so the "x" in [1, "x"] is item 1.
INSTANTIATE_TEST_SUITE_P(Cases, RecordReaderErrors,
                         ::testing::Values(BadField{"count", Json(), "missing"},
                                           BadField{"name", Json(), "missing"},
                                           BadField{"count", Json("3"), "expected an integer"},
                                           BadField{"count", Json(1.5), "expected an integer"},
                                           BadField{"count", Json(3000000000LL), "out of range"},
                                           BadField{"count", Json(-3000000000LL), "out of range"},
                                           BadField{"big", Json(18446744073709551615ULL), "out of range"},
                                           BadField{"scale", Json("1.5"), "expected a number"},
                                           BadField{"scale", Json(1e300), "out of range"},
                                           BadField{"ratio", Json(true), "expected a number"},
                                           BadField{"isOn", Json(1), "expected true or false"},
                                           BadField{"isOn", Json("true"), "expected true or false"},
                                           BadField{"name", Json(5), "expected a string"},
                                           BadField{"steps", Json(3), "expected an array"},
                                           BadField{"steps", Json::parse(R"([1, "x"])"), "item 1"},
                                           BadField{"kind", Json("cannon"), "not a name"},
                                           BadField{"kind", Json(2.0), "expected an integer"}));

TEST(RecordReader, RejectsMembersThatAreNoField) {
  Json row = goodRow();
  // The correct "count" is still in the row, so the extra name alone must cause the error.
  row["cout"] = 3;
  std::string message = errorOf(Json::array({row}));
  EXPECT_NE(message.find("row 0, field \"cout\""), std::string::npos) << message;
}

TEST(RecordReader, RejectsTablesThatAreNotArraysOfObjects) {
  EXPECT_NE(errorOf(Json::object()).find("expected an array"), std::string::npos);
  std::string message = errorOf(Json::array({goodRow(), 5}));
  EXPECT_NE(message.find("row 1: expected an object"), std::string::npos) << message;
}

TEST(RecordReader, MalformedTextNamesTheTable) {
  try {
    // The text stops where a value should follow, and the parser's failure must reach the caller
    // as a TableError and not as the JSON library's own exception.
    ReadTableText<Sample>("[{\"count\": ", "JsonData/Sample");
    FAIL() << "no error";
  } catch (const TableError& e) {
    EXPECT_NE(std::string(e.what()).find("JsonData/Sample"), std::string::npos);
  }
}

// Tables may store an enum as a number, so the numeric values are pinned here: renumbering a
// member would change what existing rows mean. Gaps and a missing zero have to be reported as no
// members.
TEST(GameEnums, NamesRoundTripAndGapsAreNoMembers) {
  EXPECT_EQ(EnumName(QuestType::WinBoss_Activity_2), "WinBoss_Activity_2");
  EXPECT_EQ(EnumFromName<GuideType>("PopupUnlickBattery_204"), GuideType::PopupUnlickBattery_204);
  EXPECT_EQ(EnumFromName<CoinType>("suiPian_skin"), CoinType::suiPian_skin);
  EXPECT_FALSE(IsEnumMember(static_cast<QuestType>(7)));
  EXPECT_FALSE(IsEnumMember(static_cast<UpBallType>(0)));
  EXPECT_FALSE(IsEnumMember(static_cast<BuyWay>(0)));
  EXPECT_EQ(static_cast<int>(BossSkillType::shield), 0);
  EXPECT_EQ(static_cast<int>(SkillType::oneHit), 22);
  EXPECT_EQ(static_cast<int>(CountryName::KoreanName), 12);
}

}  // namespace

namespace {

TEST(RecordReader, TablesNestedTooDeeplyAreRefusedAsMalformed) {
  // Each bracket is closed, so the text is well-formed JSON and only its depth can be the ground
  // for refusing it. A parser that recursed once per level could exhaust the stack at 70000
  // levels.
  const std::string deep = std::string(70000, '[') + std::string(70000, ']');
  try {
    ParseTableText(deep, "JsonData/Sample");
    ADD_FAILURE() << "no error";
  } catch (const TableError& e) {
    EXPECT_STREQ(e.what(), "Table \"JsonData/Sample\": malformed JSON: nested deeper than 256 levels");
  }
  // The same text is refused through this second way in, which reports it with its own exception
  // type.
  EXPECT_THROW(FullSerializerAPI::Parse(deep), SerializationError);
}

}  // namespace
