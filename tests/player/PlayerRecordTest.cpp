/*
 * Checks the saved text of a player record in both directions, together with the string escaping
 * and date parsing it depends on. PlayerDataToJson must write a fixed member order without
 * padding, and PlayerDataFromJson must tell a record from nothing and from invalid text, handing
 * over an object only for a record. The round trip joins the two: a filled record is written, read
 * back and compared. No fixture or table is needed, and each test builds its own records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "game/player/PlayerJson.h"
#include "sdk/saveslot/Json.h"

using namespace game;

using saveslot::JsonValue;

namespace {

JsonValue Parse(const std::string& text) {
  JsonValue v;
  std::string error;
  // EXPECT is used because ASSERT can't return from a function with a result; after a failure the
  // value is still returned and the test goes on.
  EXPECT_TRUE(saveslot::ParseJson(text, v, &error)) << error << "\n" << text;
  return v;
}

TEST(SavedText, NewRecordMemberByMember) {
  PlayerData record;
  std::string text = PlayerDataToJson(record);
  // Compact: the only white space is the one inside the changetime text.
  EXPECT_EQ(text.find_first_of(" \n\r\t"), text.rfind(' '));
  EXPECT_EQ(std::count(text.begin(), text.end(), ' '), 1);

  JsonValue v = Parse(text);
  ASSERT_EQ(v.kind, JsonValue::Kind::Object);
  std::vector<std::string> names;
  for (auto& [name, value] : v.members) names.push_back(name);
  // The order of the members is part of the format, so the names are compared as a list and not
  // looked up one by one.
  EXPECT_EQ(names, (std::vector<std::string>{"id", "isSignID", "ExpCur", "hurdleCur", "worktype", "achivementDic",
                                             "pokedexDic", "uiOpenFirst", "adsFirst", "actionDic", "backpackDic",
                                             "hurdleDic", "changetime"}));
  const std::string& id = v.Find("id")->text;
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"))) << id;
  EXPECT_EQ(text.substr(0, 7), "{\"id\":\"");
  // Skips the 7 characters of the opening and the 36 of the identifier, 32 hex digits and 4
  // hyphens, because the identifier differs for each record.
  std::string rest = text.substr(7 + 36);
  // The pattern has to match the whole remainder, so an extra, missing or reordered member fails.
  // A new record writes uiOpenFirst as null while the other containers are written empty.
  EXPECT_TRUE(std::regex_match(rest, std::regex("\",\"isSignID\":false,\"ExpCur\":0,\"hurdleCur\":0,\"worktype\":0,"
                                                "\"achivementDic\":\\{\\},\"pokedexDic\":\\{\\},\"uiOpenFirst\":null,"
                                                "\"adsFirst\":\\[\\],\"actionDic\":\\{\\},\"backpackDic\":\\{\\},"
                                                "\"hurdleDic\":\\{\\},\"changetime\":\"\\d\\d/\\d\\d/\\d{4} "
                                                "\\d\\d:\\d\\d:\\d\\d\"\\}")))
      << rest;
  // Each constructed record gets an identifier of its own.
  EXPECT_NE(PlayerData().id, record.id);
}

TEST(SavedText, LevelEntryWritesEscapedMemberNames) {
  PlayerData record;
  // The subscript creates the entry for level 3, and the two flags not set here are written as
  // false.
  record.hurdleDic["3"].首次达到一星 = true;
  std::string text = PlayerDataToJson(record);
  EXPECT_NE(text.find("\"hurdleDic\":{\"3\":{\"\\u9996\\u6B21\\u8FBE\\u5230\\u4E00\\u661F\":true,"
                      "\"\\u9996\\u6B21\\u8FBE\\u5230\\u4E8C\\u661F\":false,"
                      "\"\\u9996\\u6B21\\u8FBE\\u5230\\u4E09\\u661F\":false}}"),
            std::string::npos)
      << text;
}

TEST(SavedText, ChangetimeIsMonthDayYear) {
  PlayerData record;
  // The microseconds are set on purpose: they must not appear in the text. Month and day are
  // padded to two digits.
  record.changetime = {2024, 3, 5, 14, 7, 9, 123456};
  EXPECT_NE(PlayerDataToJson(record).find("\"changetime\":\"03/05/2024 14:07:09\""), std::string::npos);
}

TEST(SavedText, StringEscapingRule) {
  struct Case {
    std::string in, out;
  };
  for (const Case& c : {Case{"a\"b\\c", "\"a\\\"b\\\\c\""}, Case{"\b\f\n\r\t", "\"\\b\\f\\n\\r\\t\""},
                        Case{std::string("\x01\x1F\x7F", 3), "\"\\u0001\\u001F\\u007F\""},
                        Case{" ~/", "\" ~/\""}, Case{"星", "\"\\u661F\""}, Case{"é", "\"\\u00E9\""},
                        Case{"\xF0\x9F\x98\x80", "\"\\uD83D\\uDE00\""}, Case{"\xFF", "\"\\uFFFD\""}}) {
    std::string out;
    saveslot::AppendJsonString(out, c.in);
    EXPECT_EQ(out, c.out);
  }
}

// Sets each member to something other than its default, so one lost on the way shows up. Keys are
// inserted out of numeric order to reveal any sorting, and the numbers include negative ones and
// the int32 maximum.
PlayerData FullRecord() {
  PlayerData r;
  r.isSignID = true;
  r.ExpCur = 12345;
  r.hurdleCur = -7;
  r.worktype = 2003;
  r.achivementDic.insert_or_assign("1002", true);
  r.achivementDic.insert_or_assign("1001", false);
  r.pokedexDic.insert_or_assign("6093", false);
  r.pokedexDic.insert_or_assign("6011", false);
  // Makes the optional hold a dictionary; without this it would be written as null.
  r.uiOpenFirst.emplace();
  r.uiOpenFirst->insert_or_assign("103", true);
  r.adsFirst = {604, 601, 621};
  r.actionDic.insert_or_assign("5002", 99);
  r.actionDic.insert_or_assign("5001", 2147483647);
  r.backpackDic.insert_or_assign("10020", -5);
  r.backpackDic.insert_or_assign("23101", 3);
  r.hurdleDic["2"] = {true, true, false};
  r.hurdleDic["1"] = {true, false, true};
  r.changetime = {2023, 12, 31, 23, 59, 58, 999999};
  return r;
}

TEST(ReadingText, RoundTripKeepsEverythingButFractionsOfASecond) {
  PlayerData original = FullRecord();
  std::unique_ptr<PlayerData> read;
  ASSERT_EQ(PlayerDataFromJson(PlayerDataToJson(original), read), PlayerTextKind::Record);
  PlayerData expected = original;
  // The text holds whole seconds, so the fraction is removed from the expected record before
  // comparing.
  expected.changetime = original.changetime.WithoutFraction();
  EXPECT_EQ(*read, expected);
  EXPECT_EQ(read->pokedexDic.Keys(), (std::vector<std::string>{"6093", "6011"}));  // order of unlocking
  EXPECT_EQ(PlayerDataToJson(*read), PlayerDataToJson(expected));

  PlayerData fresh;
  ASSERT_EQ(PlayerDataFromJson(PlayerDataToJson(fresh), read), PlayerTextKind::Record);
  // The null written for a fresh record must come back as absent, not as an empty dictionary.
  EXPECT_FALSE(read->uiOpenFirst.has_value());
}

TEST(ReadingText, AbsentMembersKeepConstructorValuesAndExtraOnesAreSkipped) {
  std::unique_ptr<PlayerData> read;
  // Unknown members are skipped whole, even nested ones. Members missing from the text keep what
  // the constructor gave them, including a fresh 36-character identifier.
  ASSERT_EQ(PlayerDataFromJson(R"({"worktype":2001,"ExpCur":5,"colour":"blue","nested":{"a":[1,{"b":null}]}})", read),
            PlayerTextKind::Record);
  EXPECT_EQ(read->worktype, 2001);
  EXPECT_EQ(read->ExpCur, 5);
  EXPECT_TRUE(read->backpackDic.empty());
  EXPECT_EQ(read->id.size(), 36u);
  EXPECT_FALSE(read->uiOpenFirst.has_value());
}

TEST(ReadingText, MembersInAnyOrderAndEscapesOfEitherCase) {
  std::unique_ptr<PlayerData> read;
  // Lower-case hex digits are accepted although the writer uses upper case. For the doubled key
  // 10020 the last value, 9, wins, but the key keeps its first position.
  ASSERT_EQ(PlayerDataFromJson(R"({"hurdleDic":{"3":{"\u9996\u6b21\u8fbe\u5230\u4e09\u661f":true}},)"
                               R"("backpackDic":{"10020":7,"10020":9,"10030":1},"id":"x"})",
                               read),
            PlayerTextKind::Record);
  EXPECT_EQ(read->id, "x");
  EXPECT_EQ(read->hurdleDic.find("3")->首次达到三星, true);
  EXPECT_EQ(read->hurdleDic.find("3")->首次达到一星, false);
  EXPECT_EQ(read->backpackDic.Keys(), (std::vector<std::string>{"10020", "10030"}));
  EXPECT_EQ(*read->backpackDic.find("10020"), 9);
}

TEST(ReadingText, NothingAndNullMakeNoRecord) {
  for (const char* text : {"", "  \n", "null", " null "}) {
    std::unique_ptr<PlayerData> read;
    // Blank text and null are their own result, apart from Invalid, so a caller can tell an empty
    // save from a broken one.
    EXPECT_EQ(PlayerDataFromJson(text, read), PlayerTextKind::Nothing) << '"' << text << '"';
    EXPECT_EQ(read, nullptr);
  }
}

TEST(ReadingText, NullContainersReadEmpty) {
  std::unique_ptr<PlayerData> read;
  // Null empties a container and gives level 2 an entry with its default flags, but it leaves the
  // identifier as constructed. A null isSignID is refused in the next test.
  ASSERT_EQ(PlayerDataFromJson(R"({"backpackDic":null,"adsFirst":null,"uiOpenFirst":{"1":true},)"
                               R"("id":null,"hurdleDic":{"2":null}})",
                               read),
            PlayerTextKind::Record);
  EXPECT_TRUE(read->backpackDic.empty());
  EXPECT_EQ(read->id.size(), 36u);  // a null identifier keeps the fresh one
  ASSERT_NE(read->hurdleDic.find("2"), nullptr);
  EXPECT_EQ(*read->hurdleDic.find("2"), Hurdlelife{});
  ASSERT_TRUE(read->uiOpenFirst.has_value());
  EXPECT_EQ(*read->uiOpenFirst->find("1"), true);
}

TEST(ReadingText, WrongKindsAndBrokenTextAreInvalid) {
  // Numbers are not converted: 1.5 is no integer and 2147483648 is one more than int32 holds.
  // Dates must exist in the calendar, and nothing may follow the closing brace. The byte FF, which
  // the writer replaces, is an error when read.
  for (const char* text :
       {"{", "{\"ExpCur\":1,}", "[1]", "5", "\"text\"", "{\"ExpCur\":\"5\"}", "{\"ExpCur\":1.5}", "{\"ExpCur\":2147483648}",
        "{\"isSignID\":1}", "{\"isSignID\":null}", "{\"id\":5}", "{\"backpackDic\":[]}", "{\"backpackDic\":{\"1\":true}}",
        "{\"hurdleDic\":{\"1\":true}}", "{\"adsFirst\":[\"601\"]}", "{\"changetime\":\"13/01/2024 00:00:00\"}",
        "{\"changetime\":\"02/30/2024 10:00:00\"}", "{} {}", "{\"a\":\"\xFF\"}"}) {
    std::unique_ptr<PlayerData> read;
    std::string error;
    EXPECT_EQ(PlayerDataFromJson(text, read, &error), PlayerTextKind::Invalid) << text;
    EXPECT_FALSE(error.empty()) << text;
    // One bad member rejects the whole text; no partly filled record is handed out.
    EXPECT_EQ(read, nullptr);
  }
}

TEST(ReadingText, DateForms) {
  struct Case {
    const char* text;
    LocalDateTime expected;
  };
  // With slashes the month comes first, padding is optional, and a missing time or missing seconds
  // read as 0. The fraction is kept in microseconds, so .25 becomes 250000.
  for (const Case& c : {Case{"03/05/2024 14:07:09", {2024, 3, 5, 14, 7, 9, 0}}, Case{"3/5/2024 4:07", {2024, 3, 5, 4, 7, 0, 0}},
                        Case{"02/29/2024", {2024, 2, 29, 0, 0, 0, 0}},
                        Case{"2024-03-05T14:07:09.25", {2024, 3, 5, 14, 7, 9, 250000}}}) {
    LocalDateTime t;
    ASSERT_TRUE(LocalDateTime::Parse(c.text, t)) << c.text;
    EXPECT_EQ(t, c.expected) << c.text;
  }
  LocalDateTime t;
  // Refused here are February 29 outside a leap year, a leading year with slashes, a two-digit
  // year, hour 24, a PM suffix and empty text.
  for (const char* bad : {"02/29/2023", "2024/03/05", "03/05/24", "03/05/2024 24:00:00", "03/05/2024 1:2:3 PM", ""})
    EXPECT_FALSE(LocalDateTime::Parse(bad, t)) << bad;
}

}  // namespace
