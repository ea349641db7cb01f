#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Reader of the design tables' CSV text: UTF-8 (a leading byte-order mark is skipped), records
// separated by LF or CRLF, fields by commas, RFC 4180 quoting ("a,b", "say ""hi""", line breaks
// inside quotes). Blank lines are skipped. Reading never stops at a fault: each fault is
// reported with its line and the rest is read as well as it can be.
namespace csv {

struct Record {
  int line = 0;  // 1-based line where the record starts
  std::vector<std::string> fields;
};

struct Fault {
  int line = 0;
  std::string message;
};

struct Document {
  std::vector<Record> records;  // the first one is the header row
  std::vector<Fault> faults;
};

Document Parse(std::string_view text);

// Writes one field, quoted when it holds a comma, a quote or a line break.
std::string Escape(std::string_view field);

}  // namespace csv

}  // namespace game
