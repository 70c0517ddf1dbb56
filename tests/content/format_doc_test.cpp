// content/FORMAT.md documents the layouts table of src/data/layouts.h: each table's data file,
// record numbers, header and integer fields.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "data/layouts.h"

namespace holon {
namespace {

// A file that cannot be opened comes back as an empty string, which AgreesWithTheLayouts refuses
// before it compares anything.
std::string read_doc() {
  std::ifstream in(HOLON_FORMAT_DOC, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Cells hold code spans, so backticks go with the spaces: " `no item price` " becomes "no item
// price". Only the ends are cut, and a cell of nothing else gives "".
std::string trim(const std::string& s) {
  const auto a = s.find_first_not_of(" `");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" `") - a + 1);
}

// The rows of the tables' table: the lines of "## Tables" that start with "| `", as trimmed cells.
std::vector<std::vector<std::string>> table_rows(const std::string& doc) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(doc);
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    // rfind(x, 0) == 0 is a prefix test. The next "## " heading closes the section, while a "### "
    // one leaves it open.
    if (line.rfind("## ", 0) == 0) inside = line.rfind("## Tables", 0) == 0;
    if (!inside || line.rfind("| `", 0) != 0) continue;
    std::vector<std::string> cells;
    // Dropping the first bar makes the source r[0]. The closing bar adds no cell, since getline
    // finds nothing after it.
    std::istringstream cs(line.substr(1));
    for (std::string c; std::getline(cs, c, '|');) cells.push_back(trim(c));
    rows.push_back(cells);
  }
  return rows;
}

// What the document says otherwise than the layouts table; empty when the two agree.
std::vector<std::string> disagreements(const std::string& doc) {
  std::vector<std::string> out;
  const auto rows = table_rows(doc);
  for (const DatLayout& d : kDatLayouts) {
    const std::string source(d.source);
    std::string header = "no", numbers;
    for (const DatField& f : d.fields) {
      (header += " ") += f.name;
      if (f.kind == FieldKind::Integer) ((numbers += numbers.empty() ? "" : " ") += f.name);
    }
    if (numbers.empty()) numbers = "none";
    // The cells stand in the order of the document's columns, so the whole row is compared at
    // once. Records count from 0: 51 of them give "0..50".
    const std::vector<std::string> want = {source, std::string(d.file), "0.." + std::to_string(d.records - 1), header,
                                           numbers};
    int found = 0;
    for (const auto& r : rows) {
      if (r.empty() || r[0] != source) continue;
      ++found;
      if (r != want) out.push_back(source + ": the document's row differs from the layout");
    }
    // Catches a missing row (0) and a repeated one (2), even when both copies are right.
    if (found != 1) out.push_back(source + ": " + std::to_string(found) + " rows in the document");
  }
  for (const auto& r : rows) {
    bool known = false;
    // r[0] needs no check here: table_rows() keeps lines that start with "| `", so a row has at
    // least one cell.
    for (const DatLayout& d : kDatLayouts) known = known || r[0] == d.source;
    if (!known) out.push_back(r[0] + ": a row of no layout");
  }
  return out;
}

TEST(FormatDoc, AgreesWithTheLayouts) {
  const std::string doc = read_doc();
  ASSERT_FALSE(doc.empty()) << HOLON_FORMAT_DOC;
  EXPECT_EQ(table_rows(doc).size(), std::size(kDatLayouts));
  EXPECT_EQ(disagreements(doc), std::vector<std::string>{});
}

// The comparison finds each kind of drift between the document and the table.
TEST(FormatDoc, FindsADocumentThatDrifted) {
  const std::string doc = read_doc();
  struct Case {
    const char* what;
    std::string from, to;
  } cases[] = {
      {"record count", "| 0..149 |", "| 0..159 |"},
      {"field order", "`no name text kind value`", "`no text name kind value`"},
      {"a number left out", "| `kind value` |", "| `kind` |"},
      {"a text called a number", "| `no title text need` | none |", "| `no title text need` | `need` |"},
      {"data file", "| `map.dat` |", "| `maps.dat` |"},
      {"a row missing", "| `dougu.tsv` | `dougu.dat` | 0..50 | `no item price` | `item price` |\n", ""},
      {"a row too many", "| `dougu.tsv`", "| `shop.tsv` | `shop.dat` | 0..9 | `no item` | `item` |\n| `dougu.tsv`"},
  };
  for (const Case& c : cases) {
    std::string drifted = doc;
    // Only the first match is changed. If the document no longer holds the text, the test stops
    // here instead of comparing an undamaged copy.
    const auto at = drifted.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.what;
    drifted.replace(at, c.from.size(), c.to);
    EXPECT_FALSE(disagreements(drifted).empty()) << c.what;
  }
}

}  // namespace
}  // namespace holon
