// The signed gift-code request of TapTapManager.
#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/settings/Settings.h"
#include "game/platform/TapTapManager.h"
#include "sdk/net/Digest.h"

namespace game {
using engine::Log;

namespace {

// Counts bytes of the incoming text before escaping: a control byte can take four characters once
// escaped, so the log line can grow past this number.
constexpr size_t kLoggedBodyLimit = 4096;

// Unicode white space (a code pasted from a web page may come with U+3000 or U+00A0 around it).
bool IsWhiteSpace(uint32_t cp) {
  // The range stops at U+200A, so a zero-width space (U+200B) does not count and stays in the
  // text.
  return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
         (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
         cp == 0x3000;
}

// The code point of the well-formed UTF-8 sequence at s[i..i+len), or none.
std::optional<uint32_t> CodePointAt(const std::string& s, size_t i, size_t len) {
  // Unsigned bytes make the masks work on 0 to 255. The caller must keep i + len within the
  // string. Example: E3 80 80 with len 3 gives 0x3 << 12, which is U+3000.
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
  if (len == 1) return byte(0) < 0x80 ? std::optional<uint32_t>(byte(0)) : std::nullopt;
  if (len == 2 && (byte(0) & 0xE0) == 0xC0 && (byte(1) & 0xC0) == 0x80)
    return ((byte(0) & 0x1Fu) << 6) | (byte(1) & 0x3Fu);
  if (len == 3 && (byte(0) & 0xF0) == 0xE0 && (byte(1) & 0xC0) == 0x80 && (byte(2) & 0xC0) == 0x80)
    return ((byte(0) & 0x0Fu) << 12) | ((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu);
  // Four-byte sequences also end here, which costs Trim nothing: the highest code point
  // IsWhiteSpace accepts is U+3000.
  return std::nullopt;
}

// The text without the white space around it (every white-space character is one to three bytes).
std::string Trim(const std::string& s) {
  // The kept part is [b, e). Text of nothing but white space ends with b == e and gives an empty
  // string.
  size_t b = 0, e = s.size();
  for (bool more = true; more && b < e;) {
    more = false;
    for (size_t len = 1; len <= 3 && b + len <= e; ++len)
      if (auto cp = CodePointAt(s, b, len); cp && IsWhiteSpace(*cp)) {
        b += len;
        more = true;
        break;
      }
  }
  // Going backwards, the length of the last character is unknown, so suffixes of one to three
  // bytes are tried. With U+3000 at the end, 80 and 80 80 decode to nothing, then E3 80 80 matches
  // and e drops by three.
  for (bool more = true; more && b < e;) {
    more = false;
    for (size_t len = 1; len <= 3 && e - b >= len; ++len)
      if (auto cp = CodePointAt(s, e - len, len); cp && IsWhiteSpace(*cp)) {
        e -= len;
        more = true;
        break;
      }
  }
  return s.substr(b, e - b);
}

// A remote text as one log line: control characters written as escapes, at most a few KiB.
std::string ForLog(const std::string& text) {
  std::string out;
  // If the limit falls inside a character, the loop below steps back to its first byte and leaves
  // it out whole: a three-byte character starting at 4094 moves end from 4096 to 4094.
  size_t end = std::min(text.size(), kLoggedBodyLimit);
  while (end > 0 && end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  for (size_t i = 0; i < end; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c < 0x20 || c == 0x7F) {
      out += fmt::format("\\x{:02x}", c);
    } else {
      // Bytes from 0x80 up pass unchanged, so UTF-8 text stays readable in the log.
      out += char(c);
    }
  }
  if (end < text.size()) out += fmt::format("…({} bytes)", text.size());
  return out;
}

// The service's words as the player reads them: a few lines at most, cut on a whole character, so
// an over-long answer never reaches a label whole.
constexpr size_t kShownMessageChars = 200;
std::string ForPlayer(const std::string& text) {
  // One pass takes a byte and the continuation bytes after it, so chars counts code points while
  // end counts bytes: 200 characters of three bytes each stop at 600. A text of exactly 200
  // characters comes back without the ellipsis.
  size_t chars = 0, end = 0;
  while (end < text.size() && chars < kShownMessageChars) {
    ++end;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    ++chars;
  }
  if (end >= text.size()) return text;
  return text.substr(0, end) + "…";
}

// UTF-8 to UTF-16LE bytes; throws on text that is not UTF-8.
std::string Utf16le(const std::string& s) {
  std::string out;
  // Low byte first: U+4E2D goes out as 2D 4E.
  auto put = [&](uint32_t u) {
    out += char(u & 0xFF);
    out += char((u >> 8) & 0xFF);
  };
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The number of continuation bytes the lead byte announces; -1 marks a byte that cannot start
    // a character. The test below also refuses a sequence that runs past the end of the text.
    int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || i + size_t(extra) >= s.size())
      throw std::runtime_error(fmt::format("the text is not UTF-8 (byte {})", i));
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // continuation bytes.
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + size_t(k)]);
      if ((cc & 0xC0) != 0x80)
        throw std::runtime_error(fmt::format("the text is not UTF-8 (byte {})", i + size_t(k)));
      cp = (cp << 6) | (cc & 0x3F);
    }
    i += size_t(extra) + 1;
    // The least code point that needs each length. It refuses overlong forms: C0 80 decodes to 0,
    // below 0x80. Surrogates are refused too, since they are not characters by themselves.
    static constexpr uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
      throw std::runtime_error(fmt::format("the text is not UTF-8 (code point {:X})", cp));
    if (cp >= 0x10000) {
      // A surrogate pair carries the 20 bits left after the subtraction: U+1F600 becomes 0xF600,
      // which gives D83D and DE00.
      cp -= 0x10000;
      put(0xD800 + (cp >> 10));
      put(0xDC00 + (cp & 0x3FF));
    } else {
      put(cp);
    }
  }
  return out;
}

void ReadString(const nlohmann::json& j, const char* key, std::string& field) {
  auto it = j.find(key);
  // A missing or null key leaves the field as it was, here its empty default; only a value of
  // another type is an error.
  if (it == j.end() || it->is_null()) return;
  if (!it->is_string()) throw std::runtime_error(fmt::format("\"{}\" is not a text", key));
  field = it->get<std::string>();
}

}  // namespace

std::string TapTapManager::Sha1Sign(const std::string& content, TextEncoding encoding) {
  try {
    std::string bytes = encoding == TextEncoding::Unicode ? Utf16le(content) : content;
    return sdk::net::HexUpper(sdk::net::Sha1(bytes));
  } catch (const std::exception& e) {
    return e.what();
  }
}

uint32_t TapTapManager::CheckCodeSeed(int64_t n, int32_t newRep) {
  // The shift count of a 64-bit value uses its low six bits.
  return uint32_t(uint64_t(n)) | uint32_t(uint64_t(n >> (uint32_t(newRep) & 63)));
}

std::string TapTapManager::CheckCode(int64_t t, int32_t& rep, int codeCount) {
  // The sum uses the counter before its step and the seed uses it after. With t = 1000 and rep =
  // 5, n is 1005, rep becomes 6, and the seed is 1005 | (1005 >> 6) = 1005 | 15 = 1007.
  int64_t n = t + rep;
  // Adding as unsigned lets the counter wrap at its largest value, where a signed addition would
  // be undefined.
  rep = int32_t(uint32_t(rep) + 1);
  std::mt19937 random(CheckCodeSeed(n, rep));
  std::string code;
  for (int i = 0; i < codeCount; ++i) {
    // The low bit of r picks the kind of character and the remainder picks which one: 27 is odd
    // and gives 'A' + 1 = 'B', 28 is even and gives '8'.
    uint32_t r = random() >> 1;  // a non-negative 32-bit integer
    code += (r & 1) ? char('A' + r % 26) : char('0' + r % 10);
  }
  return code;
}

std::string TapTapManager::GenerateCheckCode(int codeCount) {
  int64_t t = localTicks_();
  // The set holds nonces of a single clock value, so it is emptied when the clock moves and stays
  // small.
  if (t != nonceTick_) {
    nonceTick_ = t;
    noncesThisTick_.clear();
  }
  // For some counts the seed's shifted half is only a few bits, and the OR gives the seed of
  // the count before; a nonce of this tick that came already is drawn again with the next count.
  std::string code = CheckCode(t, rep, codeCount);
  // Each redraw advances rep, so 64 of them pass through every shift count once. The bound ends
  // the loop even if each draw repeats; the last one is then used.
  for (int i = 0; i < 64 && noncesThisTick_.count(code); ++i) code = CheckCode(t, rep, codeCount);
  noncesThisTick_.insert(code);
  return code;
}

std::string TapTapManager::ToJson(const KeyCodeDataRequest& r) {
  // A plain nlohmann::json would sort the keys by name; the ordered one keeps the order of these
  // assignments.
  nlohmann::ordered_json j;
  j["client_id"] = r.client_id;
  j["gift_code"] = r.gift_code;
  j["character_id"] = r.character_id;
  j["nonce_str"] = r.nonce_str;
  j["sign"] = r.sign;
  j["timestamp"] = r.timestamp;
  // Compact output with non-ASCII text left as UTF-8. Malformed bytes, which a pasted code may
  // hold, become U+FFFD; the default handler would throw.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

TapTapManager::KeyCodeDataResponse TapTapManager::ParseResponse(const std::string& body) {
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(body);
  } catch (const nlohmann::json::parse_error& e) {
    // The library's exception is not a std::runtime_error, so it is rethrown as one and callers
    // meet a single type.
    throw std::runtime_error(e.what());
  }
  if (!j.is_object()) throw std::runtime_error("the answer is not a JSON object");
  KeyCodeDataResponse r;
  ReadString(j, "activity_id", r.activity_id);
  ReadString(j, "nonce_str", r.nonce_str);
  ReadString(j, "timestamp", r.timestamp);
  ReadString(j, "content", r.content);
  ReadString(j, "sign", r.sign);
  // Without a verdict, success keeps its default of false.
  if (auto it = j.find("success"); it != j.end() && !it->is_null()) {
    if (!it->is_boolean()) throw std::runtime_error("\"success\" is not true or false");
    r.success = it->get<bool>();
  }
  return r;
}

std::pair<bool, std::string> TapTapManager::GiftCodeMessage(const sdk::net::HttpResult& result) {
  using sdk::net::HttpFailure;
  if (!result.response) {
    // The order of these tests decides the message: sent is looked at before the time-out, so a
    // time-out before the request went out is still told as not delivered.
    if (result.failure == HttpFailure::TooLarge) return {false, "服务器的答复无法读取"};
    if (!result.sent || result.failure == HttpFailure::NoConnection) return {false, "网络连接失败，兑换码没有送达"};
    if (result.failure == HttpFailure::TimedOut) return {false, "服务器没有及时答复"};
    return {false, "服务器的答复无法读取"};
  }
  return GiftCodeMessage(result.response);
}

std::pair<bool, std::string> TapTapManager::GiftCodeMessage(
    const std::optional<sdk::net::HttpResponse>& response) {
  if (!response) return {false, "网络连接失败，兑换码没有送达"};
  if (response->status < 200 || response->status > 299)
    return {false, "兑换失败：服务器出错 (HTTP " + std::to_string(response->status) + ")"};
  KeyCodeDataResponse answer;
  try {
    answer = ParseResponse(response->body);
  } catch (const std::exception&) {
    return {false, "服务器的答复无法读取"};
  }
  // The service's own words go first, for a refusal as well as a success; the fixed texts serve
  // only an empty content.
  if (!answer.content.empty()) return {answer.success, ForPlayer(answer.content)};
  return {answer.success, answer.success ? "兑换成功" : "兑换失败"};
}

void TapTapManager::SendKeyCode(const std::string& key, GiftCodeAnswer answer) {
  // The campaign service credits the code to a platform account: without one nothing is sent.
  if (!tapData || Trim(tapData->openid).empty()) {
    Log::Warning("SendKeyCode：尚未登录 TapTap，没有用户 id，兑换码没有发送");
    if (answer) answer(false, "请先登录 TapTap");
    return;
  }
  // One request at a time: taps while one runs send nothing more (each would hold a thread and a
  // connection until its time-out).
  if (giftCodeBusy()) {
    Log::Warning("SendKeyCode：上一个兑换码还在兑换中，这一次没有发送");
    if (answer) answer(false, "上一个兑换码还在兑换中，请稍候");
    return;
  }
  std::string nonce = GenerateCheckCode(5);
  int64_t t = localTicks_();
  // The signed text is the decimal clock value, the nonce and the client id with nothing between
  // them: 123, "B8D20" and "abc" give "123B8D20abc".
  std::string content = std::to_string(t) + nonce + ClientId;
  std::string sign = Sha1Sign(content, TextEncoding::UTF8);

  KeyCodeDataRequest request;
  request.client_id = Trim(ClientId);
  request.gift_code = Trim(key);
  request.character_id = Trim(tapData->openid);
  request.nonce_str = Trim(nonce);
  request.sign = Trim(sign);
  request.timestamp = "";
  giftBusy_ = true;
  SendServerRequest(request, [this, answer = std::move(answer)](const KeyCodeDataRequest& req,
                                                                const sdk::net::HttpResult& res) {
    // Cleared before the answer is passed on, so the callback may itself call SendKeyCode again.
    giftBusy_ = false;
    OnRequestFinished(req, res.response);
    if (answer) {
      auto [success, message] = GiftCodeMessage(res);
      answer(success, message);
    }
  });
}

int TapTapManager::HttpTimeoutMs() {
  return std::clamp(engine::Settings::GetInt("platform.http_timeout_ms", 10000), 1000, 60000);
}

void TapTapManager::SendServerRequest(const KeyCodeDataRequest& loginData, RequestHandler handler) {
  std::string json = ToJson(loginData);
  Log::Debug("http send postUrl : " + postUrl + " taptapUrl : " + taptapURL + " json : " + json +
             " 发送请求方法");

  sdk::net::HttpRequest request;
  request.method = "POST";
  request.url = postUrl;
  request.headers = {{"Content-Type", "application/json"}};
  request.body = json;
  request.keepAlive = false;
  request.timeoutMs = HttpTimeoutMs();
  // Connecting gets at most five seconds of the whole: a 10000 ms time-out allows 5000, a 1000 ms
  // one allows 1000.
  request.connectTimeoutMs = std::min(request.timeoutMs, 5000);
  request.caFile = engine::Settings::GetString("platform.ca_file");
  // OnDestroy drops alive_, after which the lock below fails and the handler, which holds a bare
  // this, is not called.
  std::weak_ptr<int> alive = alive_;
  http_->Send(std::move(request),
              [alive, loginData, handler = std::move(handler)](const sdk::net::HttpResult& r) {
                if (!alive.lock()) return;
                if (!r.response) Log::Warning("礼包码请求没有得到回复：" + r.error);
                if (handler) handler(loginData, r);
              });
}

void TapTapManager::OnRequestFinished(const KeyCodeDataRequest&,
                                      const std::optional<sdk::net::HttpResponse>& response) {
  // Everything from here on only writes to the log; the player's message is worked out separately
  // by GiftCodeMessage.
  Log::Debug(" msg => 有回复了  回复方法");
  if (!response) {
    Log::Debug(" msg => response == null  回复方法");
    return;
  }
  Log::Debug(" msg => Message " + ForLog(response->statusMessage) + " 回复方法");
  Log::Debug(" msg => json: " + ForLog(response->body) + "  回复方法");
  // Only a 2xx answer is the service's verdict; any other is an error page, whatever its body says.
  if (response->status < 200 || response->status > 299) {
    Log::Warning("礼包码请求失败：HTTP " + std::to_string(response->status) + " " +
                 ForLog(response->statusMessage));
    return;
  }
  KeyCodeDataResponse answer;
  try {
    answer = ParseResponse(response->body);
  } catch (const std::exception& e) {
    Log::Error(std::string("礼包码回复无法解析：") + e.what());
    return;
  }
  if (!answer.success) return;
  Log::Debug(fmt::format(
      " msg => success : {} timestamp : {} sign : {} nonce_str : {} activity_id :  {} content :  {} 回复方法",
      answer.success ? "True" : "False", ForLog(answer.timestamp), ForLog(answer.sign),
      ForLog(answer.nonce_str), ForLog(answer.activity_id), ForLog(answer.content)));
}

}  // namespace game
