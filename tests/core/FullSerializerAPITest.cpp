/*
 * Checks how FullSerializerAPI turns JSON text into records and back, with and without DES
 * encryption. DeserializeList takes plain or enciphered tables and fails as a whole on one bad
 * row, while Deserialize reads a single plain object and forgives a filler that throws. Errors are
 * compared by fragments such as a position or a row number. The cipher settings and the log are
 * shared state, so the fixture resets both around each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/FullSerializerAPI.h"
#include "core/StringEncryption.h"
#include "engine/core/Log.h"

namespace {

using engine::Log;
using engine::LogLevel;
using Json = FullSerializerAPI::Json;

struct Row {
  int id = 0;
  std::string name;
  bool operator==(const Row&) const = default;
};

// at throws on a missing key and get on a wrong type; the row errors tested below start from
// these.
Row ReadRow(const Json& j) {
  return Row{j.at("id").get<int>(), j.at("name").get<std::string>()};
}

const std::string kTable = R"([{"id":1,"name":"金币"},{"id":2,"name":"Diamond"}])";

class FullSerializerAPITest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::resetForTests();
    Log::setConsoleOutput(false);
    StringEncryption::ResetForTests();
  }
  void TearDown() override {
    StringEncryption::ResetForTests();
    Log::resetForTests();
  }
  // Returns an empty string when the load succeeds, so a case that wrongly passes fails the later
  // find.
  static std::string ErrorOf(const std::string& text) {
    try {
      FullSerializerAPI::DeserializeList<Row>(text, ReadRow);
    } catch (const SerializationError& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(FullSerializerAPITest, PlainAndEncipheredTablesLoadAlike) {
  const std::vector<Row> expected{{1, "金币"}, {2, "Diamond"}};
  EXPECT_EQ(FullSerializerAPI::DeserializeList<Row>(kTable, ReadRow), expected);
  EXPECT_TRUE(Log::contains("catch", LogLevel::Info));  // how a plain table is recognised

  // The plain load has just logged "catch", so its absence in the second load can be checked only
  // from an empty log.
  Log::clearRecorded();
  const std::string enciphered = StringEncryption::EncryptDES(kTable, StringEncryption::Settings().key);
  EXPECT_EQ(FullSerializerAPI::DeserializeList<Row>(enciphered, ReadRow), expected);
  EXPECT_FALSE(Log::contains("catch", LogLevel::Info));
}

TEST_F(FullSerializerAPITest, EmptyTableGivesNoRows) {
  EXPECT_TRUE(FullSerializerAPI::DeserializeList<Row>("[]", ReadRow).empty());
}

TEST_F(FullSerializerAPITest, MalformedTextFailsNamingThePosition) {
  const std::string key = StringEncryption::Settings().key;
  struct Case {
    std::string text, position;
  };
  // Columns count from 1 and point at the offending character or just past the end: in [{"id":1,}]
  // the closing brace is the tenth character, and the second line {"id":1 has seven, so its end is
  // column 8. In the enciphered case the position refers to the deciphered text [{], whose third
  // character is wrong.
  for (const auto& c : {Case{R"([{"id":1,}])", "line 1, column 10"}, Case{"[\n{\"id\":1", "line 2, column 8"},
                        Case{"", "line 1, column 1"}, Case{"[1] x", "line 1, column 5"},
                        Case{StringEncryption::EncryptDES("[{]", key), "line 1, column 3"}}) {
    const std::string error = ErrorOf(c.text);
    EXPECT_NE(error.find("parse error"), std::string::npos) << error;
    EXPECT_NE(error.find(c.position), std::string::npos) << error;
  }
}

TEST_F(FullSerializerAPITest, RowsThatDoNotFitTheirRecordFailTheTable) {
  struct Case {
    std::string text, part;
  };
  // Rows count from 0, so the bad id in the second row is reported as "row 1: ".
  for (const auto& c : {Case{R"({"id":1})", "expected a JSON array of records, found object"},
                        Case{R"([{"id":1,"name":"a"},{"id":"2","name":"b"}])", "row 1: "},
                        Case{R"([{"id":1}])", "row 0: "}, Case{"[null]", "row 0: "}}) {
    const std::string error = ErrorOf(c.text);
    EXPECT_NE(error.find(c.part), std::string::npos) << c.text << " -> " << error;
  }
}

TEST_F(FullSerializerAPITest, LenientFormNeitherDeciphersNorFailsOnTheFiller) {
  const auto fill = [](const Json& j, Row& row) {
    // Set before the missing name throws, so the result keeps id 7 and the default name.
    row.id = j.at("id").get<int>();
    row.name = j.at("name").get<std::string>();  // missing in the receipt below
  };
  EXPECT_EQ(FullSerializerAPI::Deserialize<Row>(R"({"id":7,"extra":true})", fill), (Row{7, ""}));
  EXPECT_FALSE(Log::contains("catch", LogLevel::Info));
  EXPECT_THROW(FullSerializerAPI::Deserialize<Row>("{\"id\":", fill), SerializationError);
  const std::string enciphered =
      StringEncryption::EncryptDES(R"({"id":7})", StringEncryption::Settings().key);
  EXPECT_THROW(FullSerializerAPI::Deserialize<Row>(enciphered, fill), SerializationError);
}

TEST_F(FullSerializerAPITest, SerializeKeepsInsertionOrderAndEscapes) {
  Json properties = Json::object();
  properties["level"] = "12";
  properties["name"] = "a\"b\\c 玩家";
  EXPECT_EQ(FullSerializerAPI::Serialize(properties, false, false),
            R"({"level":"12","name":"a\"b\\c 玩家"})");

  const std::string pretty = FullSerializerAPI::Serialize(properties, true, false);
  EXPECT_NE(pretty.find('\n'), std::string::npos);
  // Parsed back rather than compared as text, so the width of the indentation is left open.
  EXPECT_EQ(Json::parse(pretty), properties);
}

TEST_F(FullSerializerAPITest, SerializeOfAMapIsOneLineWithoutSpaces) {
  const std::map<std::string, std::string> map{{"a", "1"}, {"b", "2"}};
  EXPECT_EQ(FullSerializerAPI::Serialize(map, false, false), R"({"a":"1","b":"2"})");
}

TEST_F(FullSerializerAPITest, SerializeEnciphersWithTheTableKey) {
  const Json table = Json::parse(kTable);
  const std::string enciphered = FullSerializerAPI::Serialize(table, false, true);
  EXPECT_EQ(StringEncryption::DecryptDES(enciphered, StringEncryption::Settings().key), table.dump());
  EXPECT_EQ(FullSerializerAPI::ReadTable(enciphered), table);
}

TEST_F(FullSerializerAPITest, SerializeReplacesTextThatIsNotUtf8) {
  // The byte FF cannot occur in UTF-8, so it is replaced by U+FFFD, the bytes EF BF BD, instead of
  // failing.
  const Json value = {{"k", "a\xff"}};
  EXPECT_EQ(FullSerializerAPI::Serialize(value, false, false), "{\"k\":\"a\xEF\xBF\xBD\"}");
}

}  // namespace
