#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A small JSON reader and writer of our own for saved texts. The writer is compact and escapes
// every character outside printable ASCII as \u with four uppercase hex digits (UTF-16 units), so
// the text is plain ASCII. The reader keeps object members in text order, validates UTF-8 and
// bounds nesting, and records where each value lies in the source.
namespace saveslot {

struct JsonMember;

struct JsonValue {
  enum class Kind { Null, Bool, Number, String, Array, Object };
  Kind kind = Kind::Null;
  bool boolean = false;
  std::string text;  // the string's value, or the number exactly as written
  std::vector<JsonValue> items;
  std::vector<JsonMember> members;  // in text order, repeats kept
  size_t begin = 0, end = 0;                               // [begin, end) in the source

  bool IsNull() const { return kind == Kind::Null; }
  // The last member of that name (as later members win), or null.
  const JsonValue* Find(std::string_view name) const;
  // An integer number within 32 bits (no fraction, no exponent).
  bool AsInt32(int32_t& out) const;
};

struct JsonMember {
  std::string first;  // the name
  JsonValue second;
};

inline constexpr int kMaxJsonDepth = 64;

// Parses one JSON value (surrounding white space allowed). False, with `error` naming the fault
// and its byte offset, when the text is not exactly one JSON value.
bool ParseJson(std::string_view text, JsonValue& out, std::string* error = nullptr);

// Structural equality; numbers compare by value, members by name regardless of order.
bool JsonEqual(const JsonValue& a, const JsonValue& b);

// Appends `utf8` as a JSON string literal (quotes included) by the escaping rule above. Bytes
// that are not valid UTF-8 are written as \uFFFD.
void AppendJsonString(std::string& out, std::string_view utf8);

// Compact writer: the caller emits values in order; commas are placed automatically.
class JsonWriter {
 public:
  explicit JsonWriter(std::string& out) : out_(out) {}
  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  JsonWriter& Key(std::string_view name);
  JsonWriter& String(std::string_view value);
  JsonWriter& Int(int64_t value);
  JsonWriter& Bool(bool value);
  JsonWriter& Null();
  // Inserts an already-written JSON value as is.
  JsonWriter& Raw(std::string_view json);

 private:
  void BeforeValue();
  std::string& out_;
  std::vector<bool> first_;  // per open container: no element written yet
  bool afterKey_ = false;
};

}  // namespace saveslot
