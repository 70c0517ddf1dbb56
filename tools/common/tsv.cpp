/*
 * Reads text sources and cuts them into numbered lines, then into tab-separated fields. A parsed
 * table is made in one pass over the kept lines, whose numbers still count the dropped ones, so a
 * caller can point at the right place in the file. Row widths are not compared with the header
 * here; callers do that.
 */
#include "common/tsv.h"

#include <fstream>
#include <iterator>

namespace holon::tsv {

std::optional<std::string> read_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<Line> lines(std::string_view text, bool keep_blank) {
  std::vector<Line> out;
  int number = 0;
  // The <= gives text ending in LF one more round with an empty last piece, which the filter
  // drops; empty text likewise yields no lines.
  for (size_t pos = 0; pos <= text.size();) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++number;
    const bool last = end == text.size();
    if (!(last && line.empty()) && !(!line.empty() && line[0] == '#') && (keep_blank || !line.empty())) {
      out.push_back({number, std::string(line)});
    }
    pos = end + 1;
  }
  return out;
}

std::vector<std::string> split_tabs(std::string_view line) {
  std::vector<std::string> out;
  // Empty fields are kept: a, tab, tab, b gives three fields, and an empty line gives one.
  for (size_t pos = 0;;) {
    const size_t tab = line.find('\t', pos);
    out.emplace_back(line.substr(pos, tab == std::string_view::npos ? std::string_view::npos : tab - pos));
    if (tab == std::string_view::npos) return out;
    pos = tab + 1;
  }
}

int Table::column(std::string_view name) const {
  for (size_t i = header.size(); i-- > 0;)
    if (header[i] == name) return static_cast<int>(i);
  return -1;
}

Table parse(std::string_view text) {
  Table t;
  for (auto& l : lines(text)) {
    // Line numbers start at 1, so 0 can mean that no header was met yet.
    if (t.header_line == 0) {
      t.header_line = l.number;
      t.header = split_tabs(l.text);
    } else {
      t.rows.push_back({l.number, split_tabs(l.text)});
    }
  }
  return t;
}

}  // namespace holon::tsv
