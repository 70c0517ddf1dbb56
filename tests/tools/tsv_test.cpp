// The content tools' reader of tab-separated tables and line sources.
#include <gtest/gtest.h>

#include "common/tsv.h"
#include "files.h"

namespace holon::tsv {
namespace {

// Runs each text through parse and compares the header, the rows and the source line each came
// from. Comment and blank lines give no row but still count, so a message about a row can point to
// the right place in the file.
TEST(Tsv, TablesReadHeaderAndRowsWithTheirLineNumbers) {
  using Rows = std::vector<std::pair<int, std::vector<std::string>>>;
  const struct {
    const char* name;
    std::string text;
    // Counted from 1; 0 means that no header was found.
    int header_line;
    std::vector<std::string> header;
    Rows rows;
  } kCases[] = {
      {"plain", "no\tname\n0\ta\n1\tb\n", 1, {"no", "name"}, {{2, {"0", "a"}}, {3, {"1", "b"}}}},
      {"comments and blank lines keep the numbering",
       "# table\n\nno\tname\n# row 0 follows\n0\ta\n\n\n1\tb",
       3,
       {"no", "name"},
       {{5, {"0", "a"}}, {8, {"1", "b"}}}},
      {"a short row is kept short", "no\tname\ttext\n0\ta\n", 1, {"no", "name", "text"}, {{2, {"0", "a"}}}},
      {"empty fields, also at the ends",
       "no\tname\ttext\n\ta\t\n1\t\t\n",
       1,
       {"no", "name", "text"},
       {{2, {"", "a", ""}}, {3, {"1", "", ""}}}},
      {"CR LF", "no\tname\r\n\r\n0\ta\r\n1\tb\r\n", 1, {"no", "name"}, {{3, {"0", "a"}}, {4, {"1", "b"}}}},
      {"a CR alone stays in its field", "no\tname\n0\ta\rb\n", 1, {"no", "name"}, {{2, {"0", "a\rb"}}}},
      {"a '#' after the first character is text",
       "no\tname\n0\t#1\n #\tx\n",
       1,
       {"no", "name"},
       {{2, {"0", "#1"}}, {3, {" #", "x"}}}},
      {"nothing but comments has no header", "# a\n\n#b\n", 0, {}, {}},
      {"empty", "", 0, {}, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const Table t = parse(c.text);
    EXPECT_EQ(t.header_line, c.header_line);
    EXPECT_EQ(t.header, c.header);
    Rows rows;
    // Plain pairs can be compared and printed by the test library without operators for the row
    // type.
    for (const auto& r : t.rows) rows.push_back({r.line, r.fields});
    EXPECT_EQ(rows, c.rows);
  }
}

// Indexes count from 0, and -1 tells that the header lacks the name.
TEST(Tsv, ColumnsAreFoundByName) {
  const Table t = parse("no\tname\tkind\tname\n");
  EXPECT_EQ(t.column("no"), 0);
  EXPECT_EQ(t.column("kind"), 2);
  EXPECT_EQ(t.column("name"), 3);  // the last of a repeated name
  EXPECT_EQ(t.column("cg"), -1);
}

TEST(Tsv, LinesKeepBlankOnesOnlyWhenAsked) {
  const std::string text = "STAFF\r\n\n# left out\nend\n";
  auto numbered = [](const std::vector<Line>& v) {
    std::vector<std::pair<int, std::string>> out;
    for (const auto& l : v) out.push_back({l.number, l.text});
    return out;
  };
  using Want = std::vector<std::pair<int, std::string>>;
  EXPECT_EQ(numbered(lines(text)), (Want{{1, "STAFF"}, {4, "end"}}));
  EXPECT_EQ(numbered(lines(text, true)), (Want{{1, "STAFF"}, {2, ""}, {4, "end"}}));
  // The line end of the last line adds no line; a blank line before it does.
  EXPECT_EQ(numbered(lines("a\n\n", true)), (Want{{1, "a"}, {2, ""}}));
  // An empty text is one empty field, not a list of none.
  EXPECT_EQ(split_tabs(""), std::vector<std::string>{""});
}

TEST(Tsv, ReadFileGivesTheBytesOrNothing) {
  test::TempDir dir;
  // The length is given because the text holds a NUL, at which a plain literal would be cut to
  // four bytes. The CR LF must also come back unchanged, so the reader may not translate line
  // ends.
  test::write_bytes(dir.path() / "t.tsv", std::string("no\r\n\0x", 6));
  EXPECT_EQ(read_file(dir.path() / "t.tsv"), std::string("no\r\n\0x", 6));
  EXPECT_EQ(read_file(dir.path() / "missing.tsv"), std::nullopt);
}

}  // namespace
}  // namespace holon::tsv
