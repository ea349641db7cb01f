// The gift-code request's parts: the signature, the nonce, the clock and the bodies.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "engine/settings/Settings.h"
#include "game/platform/LocalTicks.h"
#include "platform/PlatformFixture.h"
#include "sdk/net/Digest.h"

namespace {
using namespace platform_test;
using game::TapTapManager;
using game::TextEncoding;

// Checks the gift-code request at two levels. The signature, nonce, response parser and timeout
// are static functions of TapTapManager, called directly with tables of input and expected result.
// GiftBody boots a game whose gift address refuses connections, freezes its clock, sends codes
// through SendKeyCode and reads the JSON body back from the log. The log is therefore shared
// state: a test that sends several codes has to clear it or count its lines, and has to wait for
// the HTTP side to go idle before the next send.
bool Is40UpperHex(const std::string& s) { return std::regex_match(s, std::regex("[0-9A-F]{40}")); }

struct SignCase {
  std::string content;
  TextEncoding encoding;
  const char* sha1;
};

TEST(Sha1Sign, IsTheSha1OfTheEncodedTextIn40UppercaseDigits) {
  // "abc" and "礼包" each appear under both encodings with different digests: the hash covers the
  // encoded bytes, so a wrong encoding changes the signature even for plain ASCII.
  const SignCase cases[] = {
      {"abc", TextEncoding::UTF8, "A9993E364706816ABA3E25717850C26C9CD0D89D"},
      {"", TextEncoding::UTF8, "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"},
      {"abc", TextEncoding::Unicode, "9F04F41A848514162050E3D68C1A7ABB441DC2B5"},
      {"礼包", TextEncoding::UTF8, "07C656A9C2475CC2A20160D848F7DFDF8DB8D92D"},
      {"礼包", TextEncoding::Unicode, "4F8BD218642552A6855E39AFD41126B9F8BA2CC4"},
      {"😀", TextEncoding::Unicode, "BD4B6549A78E142A44EB9A0A512F83A787E96967"},
      // What SendKeyCode signs at 2026-06-15 20:30:05 with nonce AB12C.
      {"639171522050000000AB12Cabcdefghij01234567", TextEncoding::UTF8,
       "C5EEFF08B7D5E61F17400CA34C3AF99D4EA92A24"},
  };
  for (auto& c : cases) EXPECT_EQ(TapTapManager::Sha1Sign(c.content, c.encoding), c.sha1) << c.content;
}

TEST(Sha1Sign, AlwaysFortyUppercaseHexDigitsWithoutDashes) {
  std::string content;
  for (int i = 0; i < 300; ++i) {
    // 37 is odd, so i * 37 % 256 visits all 256 byte values in the first 256 rounds (0, 37, 74,
    // ... and 3 at i = 7). The text also grows by one byte a round, so lengths 1 to 300 are
    // hashed, on both sides of SHA-1's 64-byte blocks.
    content += char(i * 37 % 256);  // every byte value, text or not
    std::string sign = TapTapManager::Sha1Sign(content, TextEncoding::UTF8);
    ASSERT_TRUE(Is40UpperHex(sign)) << sign;
  }
}

TEST(Sha1Sign, ATextThatCannotBeEncodedGivesTheFailuresMessage) {
  // Four ways to be invalid UTF-8: a byte that can't occur, a two-byte sequence cut short, an
  // encoded surrogate (U+D800) and an overlong form of NUL.
  for (std::string bad :
       {std::string("\xff"), std::string("a\xc3"), std::string("\xed\xa0\x80"), std::string("\xc0\x80")}) {
    // The failure comes back as the returned string, not as an exception, so a caller can tell it
    // from a signature only by its form.
    std::string sign = TapTapManager::Sha1Sign(bad, TextEncoding::Unicode);
    EXPECT_FALSE(Is40UpperHex(sign));
    EXPECT_NE(sign.find("UTF-8"), std::string::npos) << sign;
  }
}

TEST(LocalTicks, CountHundredNanosecondsSinceYearOne) {
  EXPECT_EQ(game::TicksOf(1, 1, 1), 0);
  // One day is 86,400 seconds of 10,000,000 ticks each.
  EXPECT_EQ(game::TicksOf(1, 1, 2), 864000000000);
  EXPECT_EQ(game::TicksOf(1970, 1, 1), 621355968000000000);
  EXPECT_EQ(game::TicksOf(2026, 1, 1), 639028224000000000);
  // 15 June is 165 days after 1 January and 20:30:05 is 73,805 seconds: 142560000000000 +
  // 738050000000 ticks on top of the value for 2026-01-01.
  EXPECT_EQ(game::TicksOf(2026, 6, 15, 20, 30, 5), 639171522050000000);
  EXPECT_EQ(game::TicksOf(2024, 3, 1) - game::TicksOf(2024, 2, 28), 2 * 864000000000)
      << "2024 is a leap year";
  // The live clock has no fixed expected value, so it is only held against a lower bound.
  EXPECT_GT(game::SystemLocalTicks(), game::TicksOf(2024, 1, 1));
}

TEST(CheckCode, TwoNoncesInOneTickComeFromDifferentSeeds) {
  const int64_t t = game::TicksOf(2026, 6, 15, 20, 30, 5);
  int32_t rep = 0;
  // The counter is passed by reference and raised by the call, which is what separates two nonces
  // drawn at the same clock value.
  std::string a = TapTapManager::CheckCode(t, rep, 5);
  EXPECT_EQ(rep, 1);
  std::string b = TapTapManager::CheckCode(t, rep, 5);
  EXPECT_EQ(rep, 2);
  EXPECT_NE(a, b);
  EXPECT_NE(TapTapManager::CheckCodeSeed(t, 1), TapTapManager::CheckCodeSeed(t + 1, 2));
  // The same clock value and counter give the same nonce.
  int32_t again = 0;
  EXPECT_EQ(TapTapManager::CheckCode(t, again, 5), a);

  // The seed's formula alone can repeat itself: at these counts its shifted half is tiny.
  int32_t r1 = 58, r2 = 59;
  // t lies between 2^59 and 2^60, so shifting it right by 59 leaves 1 and by 60 leaves 0.
  // Different counts can thus give equal nonces, and CheckCode alone doesn't promise uniqueness
  // within a tick.
  EXPECT_EQ(TapTapManager::CheckCode(t, r1, 5), TapTapManager::CheckCode(t, r2, 5));
}

TEST(CheckCode, TheCounterWrapsAndLargeShiftsAreDefined) {
  const int64_t t = game::TicksOf(2026, 1, 1);
  // Raising INT32_MAX has to wrap to INT32_MIN; a plain signed increment would be undefined
  // behaviour in C++.
  int32_t rep = INT32_MAX;
  std::string code = TapTapManager::CheckCode(t, rep, 5);
  EXPECT_EQ(rep, INT32_MIN);
  EXPECT_EQ(code.size(), 5u);
  // A shift count of 64 uses its low six bits: no shift at all.
  EXPECT_EQ(TapTapManager::CheckCodeSeed(t, 64), uint32_t(uint64_t(t)));
  int32_t negative = -5;
  EXPECT_EQ(TapTapManager::CheckCode(-1, negative, 3).size(), 3u);
}

// One response body and what the parser makes of it. The success and content columns count only
// where parses is true; in refused rows they are filler.
struct AnswerCase {
  const char* what;
  const char* body;
  bool parses;
  bool success;
  const char* content;
};

TEST(ParseResponse, ReadsTheAnswersFieldsAndRefusesWhatIsNotOne) {
  // Absent and null fields fall back to false and the empty text, while a field of the wrong type
  // refuses the whole body: "success":"true" is an error, not a true.
  const AnswerCase cases[] = {
      {"full",
       R"({"activity_id":"a1","nonce_str":"N","timestamp":"T","content":"金币","sign":"S","success":true})",
       true, true, "金币"},
      {"keys absent", R"({"success":true})", true, true, ""},
      {"nothing", "{}", true, false, ""},
      {"nulls", R"({"content":null,"success":null})", true, false, ""},
      {"unknown keys", R"({"code":7,"success":false,"content":"x"})", true, false, "x"},
      {"empty body", "", false, false, ""},
      {"not JSON", "<html>502</html>", false, false, ""},
      {"an array", "[1,2]", false, false, ""},
      {"success as text", R"({"success":"true"})", false, false, ""},
      {"content as number", R"({"content":5})", false, false, ""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.parses) {
      // The JSON library's own exceptions don't derive from std::runtime_error, so one that
      // escaped ParseResponse unconverted would fail here.
      EXPECT_THROW(TapTapManager::ParseResponse(c.body), std::runtime_error);
      continue;
    }
    auto r = TapTapManager::ParseResponse(c.body);
    EXPECT_EQ(r.success, c.success);
    EXPECT_EQ(r.content, c.content);
  }
}

// A request body as SendKeyCode builds it, read back from its log line.
struct GiftBody : GatewayFixture {
  static constexpr int64_t kT = 639171522050000000;  // 2026-06-15 20:30:05
  void SetUp() override {
    // Port 1 of this machine refuses at once: the exchange ends without a response.
    Boot({{"platform.gift_url", "https://127.0.0.1:1/v1.0/cdk/game/submit-send"},
          {"platform.campaign_url", "https://campaign.test"}});
    // With the clock frozen, every nonce of a test falls into the same tick and only the counter
    // can tell them apart.
    m->SetLocalClock([] { return kT; });
  }
  // Returns the first logged body that fits, so an earlier send hides later ones until the log is
  // cleared. The ordered JSON type is needed because the library's default type sorts keys and
  // would lose the order sent.
  nlohmann::ordered_json SentBody() {
    for (auto& l : engine::Log::Lines()) {
      const std::string head =
          "http send postUrl : https://127.0.0.1:1/v1.0/cdk/game/submit-send taptapUrl : "
          "https://campaign.test json : ";
      const std::string tail = " 发送请求方法";
      // The size check demands at least one byte between head and tail, so the two can't overlap
      // and the length computed for substr can't wrap around.
      if (l.text.rfind(head, 0) == 0 && l.text.size() > head.size() + tail.size() &&
          l.text.compare(l.text.size() - tail.size(), tail.size(), tail) == 0)
        return nlohmann::ordered_json::parse(
            l.text.substr(head.size(), l.text.size() - head.size() - tail.size()));
    }
    ADD_FAILURE() << "no request was logged";
    // A null value lets the caller run on after the recorded failure.
    return {};
  }
};

TEST_F(GiftBody, KeysInOrderTimestampEmptyCodeTrimmedAndSigned) {
  LoginAs("Nia");
  m->SendKeyCode(" \t GIFT-2026 \n");
  auto body = SentBody();
  std::vector<std::string> keys;
  for (auto& [k, v] : body.items()) {
    keys.push_back(k);
    EXPECT_TRUE(v.is_string()) << k;
  }
  EXPECT_THAT(keys, ::testing::ElementsAre("client_id", "gift_code", "character_id", "nonce_str", "sign",
                                           "timestamp"));
  EXPECT_EQ(body["client_id"], kClientId);
  EXPECT_EQ(body["gift_code"], "GIFT-2026");
  EXPECT_EQ(body["character_id"], m->tapData->openid);
  // The key is sent with an empty value although the clock's ticks go into the signature.
  EXPECT_EQ(body["timestamp"], "");
  std::string nonce = body["nonce_str"];
  EXPECT_TRUE(std::regex_match(nonce, std::regex("[0-9A-Z]{5}"))) << nonce;
  // The signature is recomputed from the ticks in decimal, the nonce found in the body and the
  // client id, joined without separators.
  EXPECT_EQ(body["sign"],
            TapTapManager::Sha1Sign(std::to_string(kT) + nonce + kClientId, TextEncoding::UTF8));
  EXPECT_EQ(m->rep, 1);

  // The exchange must have ended, and the game must then run some frames, before the reply's log
  // lines are looked for.
  ASSERT_TRUE(m->http().WaitIdle(std::chrono::seconds(10)));
  game->Frames(2);
  EXPECT_TRUE(game->LogContains(" msg => 有回复了  回复方法"));
  EXPECT_TRUE(game->LogContains(" msg => response == null  回复方法"));
}

TEST_F(GiftBody, WhiteSpaceOfEveryKindAroundTheCodeIsTrimmed) {
  LoginAs("Uma");
  const std::pair<const char*, const char*> cases[] = {
      {"\u3000GIFT-2026\u3000", "GIFT-2026"},              // full-width spaces of a Chinese input method
      {"\u00A0 GIFT-2026\u00A0\r\n", "GIFT-2026"},         // a no-break space pasted from a web page
      {"\u2003\u202FGIFT 2026\u205F\u2028", "GIFT 2026"},  // spaces inside stay
      {"礼包\u3000码", "礼包\u3000码"},
      {"\u3000\u00A0 ", ""},
      {"GIFT\xC2", "GIFT\uFFFD"},  // a broken last byte is no white space (the serializer marks it)
  };
  for (auto& [typed, sent] : cases) {
    // Without this SentBody would find the first case's body again in every later round.
    engine::Log::ClearMemory();
    m->SendKeyCode(typed);
    EXPECT_EQ(SentBody()["gift_code"], sent) << typed;
    ASSERT_TRUE(m->http().WaitIdle(std::chrono::seconds(10)));
  }
}

TEST_F(GiftBody, ACodeWithQuotesAndEscapesTravelsOnlyAsAJsonValue) {
  LoginAs("Oli");
  // Pasted into the body unescaped, this text would close the gift_code string and open a second
  // "sign" key.
  const std::string code =
      "A\"B\\C\",\"sign\":\"0\x01"
      "礼";
  m->SendKeyCode(code);
  auto body = SentBody();
  EXPECT_EQ(body.size(), 6u) << "the code added no keys";
  EXPECT_EQ(body["gift_code"],
            "A\"B\\C\",\"sign\":\"0\x01"
            "礼");
  EXPECT_EQ(body["sign"].get<std::string>().size(), 40u);
  ASSERT_TRUE(m->http().WaitIdle(std::chrono::seconds(10)));
}

}  // namespace

namespace game {
// Forwards to GenerateCheckCode, which takes just a length and draws on the manager's own clock
// and counter. It has to stay in namespace game: inside the unnamed namespace it would be a
// different type.
struct GiftCodeTestAccess {
  static std::string Generate(TapTapManager& m, int count) { return m.GenerateCheckCode(count); }
};
}  // namespace game

namespace {

TEST_F(GiftBody, NoncesOfOneTickNeverRepeatEvenWhereTheSeedDoes) {
  std::set<std::string> seen;
  // Starting at 40 takes the draws through counts 58 and 59, where CheckCode is shown above to
  // repeat itself.
  m->rep = 40;
  for (int i = 0; i < 40; ++i) {
    std::string code = game::GiftCodeTestAccess::Generate(*m, 5);
    EXPECT_TRUE(std::regex_match(code, std::regex("[0-9A-Z]{5}"))) << code;
    EXPECT_TRUE(seen.insert(code).second) << code << " came twice in one tick";
  }
  // Forty draws using one count each would end at exactly 80; a higher counter shows that repeats
  // were skipped by drawing again.
  EXPECT_GT(m->rep, 80) << "some counts were drawn again";
}

TEST_F(GiftBody, TwoCodesSentInOneTickCarryDifferentNonces) {
  LoginAs("Pia");
  m->SendKeyCode("ONE");
  // One code is on its way at a time: the second goes once the first has ended, in the same tick.
  ASSERT_TRUE(m->http().WaitIdle(std::chrono::seconds(10)));
  m->SendKeyCode("TWO");
  std::vector<std::string> nonces;
  for (auto& l : engine::Log::Lines())
    if (auto at = l.text.find("\"nonce_str\":\""); at != std::string::npos)
      nonces.push_back(l.text.substr(at + 13, 5));
  ASSERT_EQ(nonces.size(), 2u);
  EXPECT_NE(nonces[0], nonces[1]);
  ASSERT_TRUE(m->http().WaitIdle(std::chrono::seconds(10)));
}

TEST(GiftCodeTimeout, IsTheClampedSettingWhateverTheSettingSays) {
  // A value out of range falls back to 10000 rather than to the nearest bound: 500 doesn't become
  // 1000, nor 99999 become 60000. Both 1000 and 60000 are themselves accepted.
  const std::pair<const char*, int> cases[] = {{"2147483647", 10000}, {"99999", 10000}, {"-5", 10000},
                                               {"500", 10000},        {"1000", 1000},   {"60000", 60000}};
  for (auto [text, expected] : cases) {
    engine::Settings::Override("platform.http_timeout_ms", text);
    EXPECT_EQ(TapTapManager::HttpTimeoutMs(), expected) << text;
  }
  // Overrides are set through static calls and would otherwise reach the tests that run after this
  // one.
  engine::Settings::ClearOverrides();
}

}  // namespace
