/*
 * Turns CSV text into records and faults in one pass over the bytes, and quotes single fields for
 * writing. Parse gathers bytes in `field`, moves it into `record` at a comma and the record into
 * the document at a line break. The quote flags decide whether those characters separate or are
 * content. Faults are noted beside the records and reading goes on.
 */
#include "game/data/Csv.h"

namespace game {

namespace csv {
namespace {

// Length of the valid UTF-8 sequence at `p`, or 0 when the bytes there are not one.
size_t Utf8Length(const unsigned char* p, const unsigned char* end) {
  unsigned c = p[0];
  if (c < 0x80) return 1;
  size_t n;
  unsigned min;
  if ((c & 0xE0) == 0xC0) n = 2, min = 0x80;
  else if ((c & 0xF0) == 0xE0) n = 3, min = 0x800;
  else if ((c & 0xF8) == 0xF0) n = 4, min = 0x10000;
  else return 0;
  if (size_t(end - p) < n) return 0;
  // The mask keeps the payload bits of the lead byte: E4 B8 AD starts with 4, then gives 0x138 and
  // 0x4E2D.
  unsigned cp = c & (0x7F >> n);
  for (size_t i = 1; i < n; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (p[i] & 0x3F);
  }
  // Refuses overlong forms (C0 80 would give 0, below 0x80), surrogates and values past the
  // Unicode range.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

Document Parse(std::string_view text) {
  Document doc;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  int line = 1;
  int badUtf8Line = 0;

  Record record;
  std::string field;
  bool fieldQuoted = false;  // the current field began with a quote
  bool inQuotes = false;
  bool afterQuote = false;   // a closing quote was read; only a separator may follow
  bool recordStarted = false;
  int quoteLine = 0;

  auto endField = [&] {
    record.fields.push_back(std::move(field));
    field.clear();
    fieldQuoted = inQuotes = afterQuote = false;
  };
  auto endRecord = [&] {
    // The last field has no comma after it, so it is closed here; "a,b," therefore gives three
    // fields, the last one empty.
    endField();
    doc.records.push_back(std::move(record));
    record = Record{};
    recordStarted = false;
  };

  while (p < end) {
    unsigned char c = *p;
    if (!recordStarted) {
      if (c == '\n' || c == '\r') {  // blank line
        p += (c == '\r' && p + 1 < end && p[1] == '\n') ? 2 : 1;
        ++line;
        continue;
      }
      recordStarted = true;
      record.line = line;
    }
    if (inQuotes) {
      if (c == '"') {
        // A doubled quote is one literal quote; a single one closes the field.
        if (p + 1 < end && p[1] == '"') {
          field.push_back('"');
          p += 2;
        } else {
          inQuotes = false;
          afterQuote = true;
          ++p;
        }
        continue;
      }
      if (c == '\n') ++line;
      // A lone CR counts as a line break; in CRLF only the LF counts, so the pair adds one line.
      if (c == '\r' && !(p + 1 < end && p[1] == '\n')) ++line;
    } else {
      if (c == ',') {
        endField();
        ++p;
        continue;
      }
      if (c == '\n' || c == '\r') {
        endRecord();
        p += (c == '\r' && p + 1 < end && p[1] == '\n') ? 2 : 1;
        ++line;
        continue;
      }
      if (c == '"') {
        if (field.empty() && !fieldQuoted && !afterQuote) {
          fieldQuoted = inQuotes = true;
          quoteLine = line;
          ++p;
          continue;
        }
        // The quote is still kept as text below: ab"c stays ab"c.
        doc.faults.push_back({line, "stray quote inside a field"});
      } else if (afterQuote) {
        doc.faults.push_back({line, "text after the closing quote of a field"});
        afterQuote = false;
      }
    }
    size_t n = Utf8Length(p, end);
    if (n == 0) {
      // One fault per line is enough, though each broken byte gets its own replacement character.
      if (badUtf8Line != line) doc.faults.push_back({line, "text is not valid UTF-8"});
      badUtf8Line = line;
      field.append("\xEF\xBF\xBD");  // U+FFFD stands in for the broken bytes
      ++p;
      continue;
    }
    field.append(reinterpret_cast<const char*>(p), n);
    p += n;
  }
  if (inQuotes) doc.faults.push_back({quoteLine, "quoted field is not closed"});
  // Closes a last record that has no line break after it, also one cut off inside quotes.
  if (recordStarted) endRecord();
  return doc;
}

std::string Escape(std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(field);
  std::string out = "\"";
  for (char c : field) {
    // Doubles each inner quote, which Parse folds back: a"b is written as "a""b".
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

}  // namespace csv

}  // namespace game
