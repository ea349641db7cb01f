/*
 * Parses JSON text into a JsonValue tree, compares such trees and writes JSON text. ParseJson runs
 * a recursive descent Parser over the text, where one position moves forward through mutually
 * recursive functions and the first error stops the parse. Numbers keep their spelling as text and
 * are converted when compared or asked for as an integer. JsonWriter appends to its output
 * directly and places commas from a stack of flags, so its calls must come in the order of the
 * document, with a Begin and an End for each container.
 */
#include "sdk/saveslot/Json.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace saveslot {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// Writes one UTF-16 unit as four hex digits, so unit must not exceed 0xFFFF; larger code points
// have to be split into a pair first.
void AppendU(std::string& out, unsigned unit) {
  out += "\\u";
  out.push_back(kHex[(unit >> 12) & 0xF]);
  out.push_back(kHex[(unit >> 8) & 0xF]);
  out.push_back(kHex[(unit >> 4) & 0xF]);
  out.push_back(kHex[unit & 0xF]);
}

// Spreads the code point over the lead byte and continuation bytes of 6 bits each: 0x20AC becomes
// E2 82 AC. It does not reject surrogates, so callers replace those beforehand.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(char(cp));
  } else if (cp < 0x800) {
    out.push_back(char(0xC0 | (cp >> 6)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(char(0xE0 | (cp >> 12)));
    out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(char(0xF0 | (cp >> 18)));
    out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  }
}

// Decodes one UTF-8 sequence at text[i]; returns its length, or 0 when it is not valid.
size_t DecodeUtf8(std::string_view text, size_t i, uint32_t& cp) {
  auto c = static_cast<unsigned char>(text[i]);
  if (c < 0x80) {
    cp = c;
    return 1;
  }
  size_t n;
  // The smallest code point that needs this length; anything lower is an overlong spelling. C0 80
  // decodes to 0, which is below 0x80, and is refused.
  uint32_t min;
  if ((c & 0xE0) == 0xC0) n = 2, min = 0x80, cp = c & 0x1F;
  else if ((c & 0xF0) == 0xE0) n = 3, min = 0x800, cp = c & 0x0F;
  else if ((c & 0xF8) == 0xF0) n = 4, min = 0x10000, cp = c & 0x07;
  else return 0;
  if (text.size() - i < n) return 0;
  for (size_t k = 1; k < n; ++k) {
    auto b = static_cast<unsigned char>(text[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

// Each parsing function starts with pos_ on the first character of its item and, on success,
// leaves it just past the last. A false result is passed straight up, so what is in the output by
// then is incomplete.
class Parser {
 public:
  explicit Parser(std::string_view text) : s_(text) {}

  bool Run(JsonValue& out, std::string* error) {
    SkipSpace();
    bool ok = Value(out, 0);
    if (ok) {
      SkipSpace();
      if (pos_ != s_.size()) ok = Fail("text after the JSON value");
    }
    if (!ok && error) *error = error_ + " at byte " + std::to_string(errorAt_);
    return ok;
  }

 private:
  // Records the message and position of the first failure, and returns false so that callers can
  // fail in one statement.
  bool Fail(const char* what) {
    if (error_.empty()) {
      error_ = what;
      errorAt_ = pos_;
    }
    return false;
  }
  void SkipSpace() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r')) ++pos_;
  }
  bool Literal(std::string_view word) {
    // substr shortens at the end of the text, so a cut-off word such as "tru" simply does not
    // match.
    if (s_.substr(pos_, word.size()) != word) return Fail("unknown literal");
    pos_ += word.size();
    return true;
  }

  bool Value(JsonValue& v, int depth) {
    // The outermost value has depth 0 and each container adds one. The limit bounds the recursion,
    // and with it the stack that nested input can use.
    if (depth > kMaxJsonDepth) return Fail("nesting too deep");
    if (pos_ >= s_.size()) return Fail("unexpected end of text");
    // begin and end are byte offsets into the parsed text, with end one past the value: in
    // {"a":12} the number has begin 5 and end 7.
    v.begin = pos_;
    bool ok;
    switch (s_[pos_]) {
      case '{': ok = Object(v, depth); break;
      case '[': ok = Array(v, depth); break;
      case '"': v.kind = JsonValue::Kind::String; ok = String(v.text); break;
      case 't': v.kind = JsonValue::Kind::Bool; v.boolean = true; ok = Literal("true"); break;
      case 'f': v.kind = JsonValue::Kind::Bool; v.boolean = false; ok = Literal("false"); break;
      case 'n': v.kind = JsonValue::Kind::Null; ok = Literal("null"); break;
      // Any other character goes to Number, which reports it as unexpected when it cannot start a
      // number.
      default: ok = Number(v); break;
    }
    v.end = pos_;
    return ok;
  }

  bool Object(JsonValue& v, int depth) {
    v.kind = JsonValue::Kind::Object;
    ++pos_;
    SkipSpace();
    // The empty object is handled before the loop because the loop demands a name each time round.
    // This also makes a trailing comma an error, as in {"a":1,}.
    if (pos_ < s_.size() && s_[pos_] == '}') {
      ++pos_;
      return true;
    }
    while (true) {
      SkipSpace();
      if (pos_ >= s_.size() || s_[pos_] != '"') return Fail("expected a member name");
      std::string name;
      if (!String(name)) return false;
      SkipSpace();
      if (pos_ >= s_.size() || s_[pos_] != ':') return Fail("expected ':'");
      ++pos_;
      SkipSpace();
      JsonValue member;
      if (!Value(member, depth + 1)) return false;
      // Duplicate names are all kept, in document order; Find decides which of them counts.
      v.members.push_back({std::move(name), std::move(member)});
      SkipSpace();
      if (pos_ < s_.size() && s_[pos_] == ',') {
        ++pos_;
        continue;
      }
      if (pos_ < s_.size() && s_[pos_] == '}') {
        ++pos_;
        return true;
      }
      return Fail("expected ',' or '}'");
    }
  }

  bool Array(JsonValue& v, int depth) {
    v.kind = JsonValue::Kind::Array;
    ++pos_;
    SkipSpace();
    // As with objects, an empty array must be caught here, since the loop expects a value after
    // the bracket and after each comma.
    if (pos_ < s_.size() && s_[pos_] == ']') {
      ++pos_;
      return true;
    }
    while (true) {
      SkipSpace();
      JsonValue item;
      if (!Value(item, depth + 1)) return false;
      v.items.push_back(std::move(item));
      SkipSpace();
      if (pos_ < s_.size() && s_[pos_] == ',') {
        ++pos_;
        continue;
      }
      if (pos_ < s_.size() && s_[pos_] == ']') {
        ++pos_;
        return true;
      }
      return Fail("expected ',' or ']'");
    }
  }

  bool Hex4(uint32_t& unit) {
    if (s_.size() - pos_ < 4) return Fail("short \\u escape");
    unit = 0;
    for (int k = 0; k < 4; ++k) {
      char c = s_[pos_++];
      unit <<= 4;
      if (c >= '0' && c <= '9') unit |= uint32_t(c - '0');
      else if (c >= 'a' && c <= 'f') unit |= uint32_t(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') unit |= uint32_t(c - 'A' + 10);
      else return Fail("bad hex digit in \\u escape");
    }
    return true;
  }

  // Appends the decoded text to out, which must therefore arrive empty. Escapes are resolved here;
  // other characters are copied byte for byte once they prove to be valid UTF-8.
  bool String(std::string& out) {
    ++pos_;  // opening quote
    while (true) {
      if (pos_ >= s_.size()) return Fail("string is not closed");
      char c = s_[pos_];
      if (c == '"') {
        ++pos_;
        return true;
      }
      if (static_cast<unsigned char>(c) < 0x20) return Fail("control character in string");
      if (c != '\\') {
        uint32_t cp;
        size_t n = DecodeUtf8(s_, pos_, cp);
        if (n == 0) return Fail("text is not valid UTF-8");
        out.append(s_.substr(pos_, n));
        pos_ += n;
        continue;
      }
      ++pos_;
      if (pos_ >= s_.size()) return Fail("string is not closed");
      char e = s_[pos_++];
      switch (e) {
        case '"': out.push_back('"'); break;
        case '\\': out.push_back('\\'); break;
        case '/': out.push_back('/'); break;
        case 'b': out.push_back('\b'); break;
        case 'f': out.push_back('\f'); break;
        case 'n': out.push_back('\n'); break;
        case 'r': out.push_back('\r'); break;
        case 't': out.push_back('\t'); break;
        case 'u': {
          uint32_t unit;
          if (!Hex4(unit)) return false;
          if (unit >= 0xD800 && unit <= 0xDBFF && s_.substr(pos_, 2) == "\\u") {
            size_t save = pos_;
            pos_ += 2;
            uint32_t low;
            if (!Hex4(low)) return false;
            if (low >= 0xDC00 && low <= 0xDFFF) {
              // Each half carries 10 bits above 0x10000: D83D and DE00 give 0x10000 + 0xF400 +
              // 0x200 = 0x1F600.
              AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
              break;
            }
            pos_ = save;
          }
          // A lone surrogate has no UTF-8 form; it reads as the replacement character.
          AppendUtf8(out, (unit >= 0xD800 && unit <= 0xDFFF) ? 0xFFFD : unit);
          break;
        }
        default: return Fail("unknown escape in string");
      }
    }
  }

  // Checks the grammar and keeps the exact spelling instead of converting, so large or precise
  // numbers lose nothing in the tree.
  bool Number(JsonValue& v) {
    v.kind = JsonValue::Kind::Number;
    size_t start = pos_;
    if (pos_ < s_.size() && s_[pos_] == '-') ++pos_;
    auto digits = [&] {
      size_t from = pos_;
      while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') ++pos_;
      return pos_ - from;
    };
    // A leading zero ends the integer part. For "012" the number is "0", and the caller then
    // rejects the "12" that follows.
    if (pos_ < s_.size() && s_[pos_] == '0') ++pos_;
    else if (digits() == 0) return Fail("unexpected character");
    if (pos_ < s_.size() && s_[pos_] == '.') {
      ++pos_;
      if (digits() == 0) return Fail("digits expected after '.'");
    }
    if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
      ++pos_;
      if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) ++pos_;
      if (digits() == 0) return Fail("digits expected in exponent");
    }
    v.text = std::string(s_.substr(start, pos_ - start));
    return true;
  }

  std::string_view s_;
  size_t pos_ = 0;
  std::string error_;
  size_t errorAt_ = 0;
};

// Numbers with different spellings are compared as doubles, so 1, 1.0 and 10e-1 are equal.
bool NumberEqual(const std::string& a, const std::string& b) {
  if (a == b) return true;
  return std::strtod(a.c_str(), nullptr) == std::strtod(b.c_str(), nullptr);
}

}  // namespace

const JsonValue* JsonValue::Find(std::string_view name) const {
  // Searching from the back makes the last duplicate win: {"a":1,"a":2} gives 2. The pointer
  // refers into this value's own members and lasts no longer than they do.
  for (auto it = members.rbegin(); it != members.rend(); ++it)
    if (it->first == name) return &it->second;
  return nullptr;
}

bool JsonValue::AsInt32(int32_t& out) const {
  // Refuses a fraction or exponent even where the value is whole, so "1.0" and "1e3" are not
  // integers here.
  if (kind != Kind::Number || text.find_first_of(".eE") != std::string::npos) return false;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // from_chars reports a value outside the range, such as 2147483648, and then leaves out
  // unchanged.
  return ec == std::errc() && ptr == text.data() + text.size();
}

bool ParseJson(std::string_view text, JsonValue& out, std::string* error) {
  // Earlier content is dropped first, so after a failed parse out holds at most part of the new
  // text.
  out = JsonValue{};
  return Parser(text).Run(out, error);
}

// Element order counts in arrays but member order does not count in objects. The begin and end
// offsets are ignored, so differently spaced texts can be equal.
bool JsonEqual(const JsonValue& a, const JsonValue& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case JsonValue::Kind::Null: return true;
    case JsonValue::Kind::Bool: return a.boolean == b.boolean;
    case JsonValue::Kind::Number: return NumberEqual(a.text, b.text);
    case JsonValue::Kind::String: return a.text == b.text;
    case JsonValue::Kind::Array:
      if (a.items.size() != b.items.size()) return false;
      for (size_t i = 0; i < a.items.size(); ++i)
        if (!JsonEqual(a.items[i], b.items[i])) return false;
      return true;
    case JsonValue::Kind::Object: {
      // Compare the effective members (the last of each name).
      auto effective = [](const JsonValue& v) {
        std::vector<const JsonMember*> out;
        for (auto& m : v.members)
          if (v.Find(m.first) == &m.second) out.push_back(&m);
        return out;
      };
      auto ea = effective(a), eb = effective(b);
      // Names are unique in both lists, so with equal counts it is enough to find each member of a
      // in b; b can then have no extra one.
      if (ea.size() != eb.size()) return false;
      for (auto* m : ea) {
        const JsonValue* other = b.Find(m->first);
        if (!other || !JsonEqual(m->second, *other)) return false;
      }
      return true;
    }
  }
  return false;
}

void AppendJsonString(std::string& out, std::string_view utf8) {
  out.push_back('"');
  for (size_t i = 0; i < utf8.size();) {
    auto c = static_cast<unsigned char>(utf8[i]);
    if (c >= 0x20 && c <= 0x7E) {
      if (c == '"' || c == '\\') out.push_back('\\');
      out.push_back(char(c));
      ++i;
      continue;
    }
    switch (c) {
      case '\b': out += "\\b"; ++i; continue;
      case '\f': out += "\\f"; ++i; continue;
      case '\n': out += "\\n"; ++i; continue;
      case '\r': out += "\\r"; ++i; continue;
      case '\t': out += "\\t"; ++i; continue;
      default: break;
    }
    uint32_t cp;
    size_t n = DecodeUtf8(utf8, i, cp);
    // An invalid byte is written as the replacement character and skipped alone, so decoding
    // resumes at the very next byte.
    if (n == 0) {
      cp = 0xFFFD;
      n = 1;
    }
    // Above 0xFFFF a code point needs two units: 0x1F600 less 0x10000 is 0xF600, whose top 10 bits
    // give D83D and low 10 bits DE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      AppendU(out, 0xD800 + (cp >> 10));
      AppendU(out, 0xDC00 + (cp & 0x3FF));
    } else {
      AppendU(out, cp);
    }
    i += n;
  }
  out.push_back('"');
}

// Puts a comma before an item unless it is the first in its container or the value of a key. For
// {"a":1,"b":2}, Key "a" clears the first flag, the 1 only clears afterKey_, and Key "b" adds the
// comma.
void JsonWriter::BeforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!first_.empty()) {
    if (!first_.back()) out_.push_back(',');
    first_.back() = false;
  }
}

JsonWriter& JsonWriter::BeginObject() {
  // This must run before the push, because the comma depends on the enclosing container's flag and
  // not on the new one.
  BeforeValue();
  out_.push_back('{');
  first_.push_back(true);
  return *this;
}
JsonWriter& JsonWriter::EndObject() {
  out_.push_back('}');
  // Back to the enclosing container, whose flag was cleared at the Begin, so its next item gets a
  // comma. An End without an open container would pop an empty stack.
  first_.pop_back();
  return *this;
}
JsonWriter& JsonWriter::BeginArray() {
  BeforeValue();
  out_.push_back('[');
  first_.push_back(true);
  return *this;
}
JsonWriter& JsonWriter::EndArray() {
  out_.push_back(']');
  first_.pop_back();
  return *this;
}
JsonWriter& JsonWriter::Key(std::string_view name) {
  BeforeValue();
  AppendJsonString(out_, name);
  out_.push_back(':');
  // Tells the next value to go straight after the colon; a value must follow before another Key.
  afterKey_ = true;
  return *this;
}
JsonWriter& JsonWriter::String(std::string_view value) {
  BeforeValue();
  AppendJsonString(out_, value);
  return *this;
}
JsonWriter& JsonWriter::Int(int64_t value) {
  BeforeValue();
  // The longest int64_t takes 20 characters with its sign, so the conversion always fits and ec
  // needs no check.
  char buf[24];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
  out_.append(buf, ptr);
  return *this;
}
JsonWriter& JsonWriter::Bool(bool value) {
  BeforeValue();
  out_ += value ? "true" : "false";
  return *this;
}
JsonWriter& JsonWriter::Null() {
  BeforeValue();
  out_ += "null";
  return *this;
}
// The text is inserted unchecked, so it must be one complete JSON value, for example the bytes
// between a parsed value's begin and end.
JsonWriter& JsonWriter::Raw(std::string_view json) {
  BeforeValue();
  out_.append(json);
  return *this;
}

}  // namespace saveslot
