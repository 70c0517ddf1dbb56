// The readable sources of content/ as the content tools read them: UTF-8 text split at LF (a CR
// before it dropped), lines numbered from 1, a line starting with '#' a comment. A table is
// tab-separated: its first line that is neither comment nor blank names the fields, every later
// one is a row. The reader never throws; each tool words its own faults.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace holon::tsv {

// A source line without its line end, and its 1-based number in the file.
struct Line {
  int number;
  std::string text;
};

// The bytes of a file; nullopt when it cannot be opened.
std::optional<std::string> read_file(const std::filesystem::path& file);

// The lines of a text, comments left out, blank lines too unless keep_blank. An empty last piece
// (the text ends with its line end) is no line.
std::vector<Line> lines(std::string_view text, bool keep_blank = false);

// The fields of a line split at every tab; a line without tabs is one field.
std::vector<std::string> split_tabs(std::string_view line);

struct Row {
  int line;  // 1-based number in the file
  std::vector<std::string> fields;
};

struct Table {
  int header_line = 0;  // 0 when the text has no header (nothing but comments and blank lines)
  std::vector<std::string> header;
  std::vector<Row> rows;
  // The index of the header field `name` (the last one when the name is repeated); -1 when none.
  int column(std::string_view name) const;
};

Table parse(std::string_view text);

}  // namespace holon::tsv
