/*
 * Writes the player record as JSON text and reads it back. Reading parses the text into a value
 * tree, then hands each root member to Reader::Member, which fills a newly constructed record; the
 * first unacceptable member ends the read, and the caller's pointer is replaced only once all have
 * passed. HoldsPlayerRecord runs the same read and adds stricter tests on top. The member names
 * are spelled out separately in the writer, the reader and kMembers, so a new field has to be
 * added in each.
 */
#include "game/player/PlayerJson.h"

#include "sdk/saveslot/Json.h"

namespace game {

using saveslot::JsonValue;
using saveslot::JsonWriter;

namespace {

// The callback must write exactly one JSON value for the key just written. Entries come out in the
// map's own order.
template <class V, class Fn>
void WriteMap(JsonWriter& w, const OrderedMap<std::string, V>& map, Fn&& value) {
  w.BeginObject();
  for (auto& [key, v] : map) {
    w.Key(key);
    value(v);
  }
  w.EndObject();
}

void WriteHurdle(JsonWriter& w, const Hurdlelife& h) {
  w.BeginObject();
  w.Key("首次达到一星").Bool(h.首次达到一星);
  w.Key("首次达到二星").Bool(h.首次达到二星);
  w.Key("首次达到三星").Bool(h.首次达到三星);
  w.EndObject();
}

// Fills a record from parsed values. Each method returns false on a value it cannot accept, after
// noting it in the error text, and its callers pass that false straight up.
class Reader {
 public:
  std::string error;

  bool Fail(std::string_view member, const char* expected) {
    // The first message is kept, and it names the innermost key: a string under "7" in backpackDic
    // reports member "7", not backpackDic.
    if (error.empty()) error = "member \"" + std::string(member) + "\" is not " + expected;
    return false;
  }

  bool Bool(std::string_view name, const JsonValue& v, bool& out) {
    if (v.kind != JsonValue::Kind::Bool) return Fail(name, "true or false");
    out = v.boolean;
    return true;
  }
  bool Int(std::string_view name, const JsonValue& v, int32_t& out) {
    if (!v.AsInt32(out)) return Fail(name, "a 32-bit integer");
    return true;
  }
  bool String(std::string_view name, const JsonValue& v, std::string& out) {
    if (v.kind != JsonValue::Kind::String) return Fail(name, "a string");
    out = v.text;
    return true;
  }
  // A map member: an object whose values each pass `read`; null reads as an empty map.
  template <class V, class Fn>
  bool Map(std::string_view name, const JsonValue& v, OrderedMap<std::string, V>& out, Fn&& read) {
    // Cleared first, so that null gives an empty map and old entries never mix with the ones read.
    out.clear();
    if (v.IsNull()) return true;
    if (v.kind != JsonValue::Kind::Object) return Fail(name, "an object");
    out.reserve(v.members.size());
    for (auto& [key, value] : v.members) {
      V item{};
      if (!read(key, value, item)) return false;
      // Should a key occur twice among the members, the later value replaces the earlier one.
      out.insert_or_assign(key, std::move(item));
    }
    return true;
  }
  bool Hurdle(std::string_view name, const JsonValue& v, Hurdlelife& out) {
    if (v.IsNull()) return true;  // a level with nothing recorded: no star reward paid yet
    if (v.kind != JsonValue::Kind::Object) return Fail(name, "an object");
    for (auto& [key, value] : v.members) {
      // A matching key with a good value falls through to the other two tests, which it cannot
      // match. Other keys are skipped, and flags not mentioned stay as they were.
      if (key == "首次达到一星" && !Bool(key, value, out.首次达到一星)) return false;
      if (key == "首次达到二星" && !Bool(key, value, out.首次达到二星)) return false;
      if (key == "首次达到三星" && !Bool(key, value, out.首次达到三星)) return false;
    }
    return true;
  }

  // Dispatches on the exact member name. Null is handled case by case: the identifier, the maps
  // and adsFirst accept it, while isSignID and changetime refuse it.
  bool Member(const std::string& name, const JsonValue& v, PlayerData& d) {
    auto boolValue = [this](const std::string& k, const JsonValue& x, bool& o) { return Bool(k, x, o); };
    auto intValue = [this](const std::string& k, const JsonValue& x, int32_t& o) { return Int(k, x, o); };
    // A null identifier leaves the fresh one, rather than making the whole record unreadable.
    if (name == "id") return v.IsNull() || String(name, v, d.id);
    if (name == "isSignID") return Bool(name, v, d.isSignID);
    if (name == "ExpCur") return Int(name, v, d.ExpCur);
    if (name == "hurdleCur") return Int(name, v, d.hurdleCur);
    if (name == "worktype") return Int(name, v, d.worktype);
    if (name == "achivementDic") return Map(name, v, d.achivementDic, boolValue);
    if (name == "pokedexDic") return Map(name, v, d.pokedexDic, boolValue);
    if (name == "uiOpenFirst") {
      if (v.IsNull()) {
        d.uiOpenFirst.reset();
        return true;
      }
      // Absent and empty are different states: null resets the optional, while {} leaves an empty
      // map in it. The writer keeps the difference by writing null or {}.
      d.uiOpenFirst.emplace();
      return Map(name, v, *d.uiOpenFirst, boolValue);
    }
    if (name == "adsFirst") {
      d.adsFirst.clear();
      if (v.IsNull()) return true;
      if (v.kind != JsonValue::Kind::Array) return Fail(name, "an array");
      d.adsFirst.reserve(v.items.size());
      for (auto& item : v.items) {
        int32_t kind = 0;
        if (!Int(name, item, kind)) return false;
        d.adsFirst.push_back(kind);
      }
      return true;
    }
    if (name == "actionDic") return Map(name, v, d.actionDic, intValue);
    if (name == "backpackDic") return Map(name, v, d.backpackDic, intValue);
    if (name == "hurdleDic")
      return Map(name, v, d.hurdleDic,
                 [this](const std::string& k, const JsonValue& x, Hurdlelife& o) { return Hurdle(k, x, o); });
    if (name == "changetime") {
      if (v.kind != JsonValue::Kind::String || !LocalDateTime::Parse(v.text, d.changetime))
        return Fail(name, "a date and time (MM/dd/yyyy HH:mm:ss)");
      return true;
    }
    return true;  // a member the record does not have
  }
};

}  // namespace

std::string PlayerDataToJson(const PlayerData& d) {
  std::string out;
  // Only a size estimate to spare reallocations. Ten items, five counters and two levels reserve
  // 256 + 24 * 15 + 120 * 2 = 856 bytes; a longer text still grows the string.
  out.reserve(256 + 24 * (d.backpackDic.size() + d.actionDic.size()) + 120 * d.hurdleDic.size());
  JsonWriter w(out);
  w.BeginObject();
  w.Key("id").String(d.id);
  w.Key("isSignID").Bool(d.isSignID);
  w.Key("ExpCur").Int(d.ExpCur);
  w.Key("hurdleCur").Int(d.hurdleCur);
  w.Key("worktype").Int(d.worktype);
  w.Key("achivementDic");
  WriteMap(w, d.achivementDic, [&](bool v) { w.Bool(v); });
  w.Key("pokedexDic");
  WriteMap(w, d.pokedexDic, [&](bool v) { w.Bool(v); });
  w.Key("uiOpenFirst");
  // The key is already written, so one value has to follow in either case.
  if (d.uiOpenFirst) WriteMap(w, *d.uiOpenFirst, [&](bool v) { w.Bool(v); });
  else w.Null();
  w.Key("adsFirst").BeginArray();
  for (int32_t kind : d.adsFirst) w.Int(kind);
  w.EndArray();
  w.Key("actionDic");
  WriteMap(w, d.actionDic, [&](int32_t v) { w.Int(v); });
  w.Key("backpackDic");
  WriteMap(w, d.backpackDic, [&](int32_t v) { w.Int(v); });
  w.Key("hurdleDic");
  WriteMap(w, d.hurdleDic, [&](const Hurdlelife& h) { WriteHurdle(w, h); });
  w.Key("changetime").String(d.changetime.ToInvariantString());
  w.EndObject();
  return out;
}

PlayerTextKind PlayerDataFromJson(std::string_view text, std::unique_ptr<PlayerData>& out, std::string* error) {
  // Starts true, so an empty text counts as blank too. Blank text is caught before parsing so that
  // it is reported as Nothing, not Invalid.
  bool blank = true;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') blank = false;
  if (blank) return PlayerTextKind::Nothing;

  JsonValue root;
  std::string parseError;
  if (!saveslot::ParseJson(text, root, &parseError)) {
    if (error) *error = parseError;
    return PlayerTextKind::Invalid;
  }
  if (root.IsNull()) return PlayerTextKind::Nothing;
  if (root.kind != JsonValue::Kind::Object) {
    if (error) *error = "the record is not a JSON object";
    return PlayerTextKind::Invalid;
  }
  // Built aside, so a fault halfway through discards the partial record and leaves the caller's
  // pointer as it was.
  auto record = std::make_unique<PlayerData>();
  Reader reader;
  for (auto& [name, value] : root.members) {
    if (!reader.Member(name, value, *record)) {
      if (error) *error = reader.error;
      return PlayerTextKind::Invalid;
    }
  }
  out = std::move(record);
  return PlayerTextKind::Record;
}

bool HoldsPlayerRecord(std::string_view text, std::string* why) {
  auto no = [&](std::string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  std::unique_ptr<PlayerData> record;
  std::string error;
  switch (PlayerDataFromJson(text, record, &error)) {
    case PlayerTextKind::Nothing:
      return no("the record is empty");
    case PlayerTextKind::Invalid:
      return no(error);
    case PlayerTextKind::Record:
      break;
  }
  // A record that was read cannot show which members the text held, since absent ones carry the
  // constructor's values. The text is parsed again to look at the names themselves.
  JsonValue root;
  if (!saveslot::ParseJson(text, root, nullptr)) return no("the record is not JSON");
  static constexpr std::string_view kMembers[] = {"id",        "isSignID",  "ExpCur",      "hurdleCur",
                                                  "worktype",  "achivementDic", "pokedexDic", "uiOpenFirst",
                                                  "adsFirst",  "actionDic", "backpackDic", "hurdleDic",
                                                  "changetime"};
  bool any = false;
  for (auto& [name, value] : root.members)
    for (std::string_view m : kMembers) any = any || name == m;
  if (!any) return no("the record holds none of a player's members");
  // An absent or null identifier passes, as the reader then keeps the constructor's one. Otherwise
  // the value is text, because the read above accepts only a string or null here.
  if (const JsonValue* id = root.Find("id"); id && !id->IsNull()) {
    bool blank = true;
    // One other character is enough to make the identifier count; an empty string never enters the
    // loop and stays blank.
    for (char c : id->text) blank = blank && (c == ' ' || c == '\t' || c == '\r' || c == '\n');
    if (blank) return no("the record's id is blank");
  }
  return true;
}

}  // namespace game
