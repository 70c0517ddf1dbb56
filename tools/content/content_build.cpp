/*
 * Turns the readable content sources into the line lists of the game's data files, and makes the
 * files of a new save. Each source goes through the same steps: read and number its lines, check
 * them, convert text to CP932, then lay the result out at the fixed length the game reads. The
 * first fault throws, so a caller gets a complete set or nothing. Only the save part touches the
 * disk for writing, in a scratch folder it removes again.
 */
#include "content/content_build.h"

#include <unistd.h>

#include <map>

#include "common/tsv.h"
#include "core/core.h"
#include "core/game.h"
#include "data/game_files.h"
#include "data/layouts.h"
#include "form/game_error.h"
#include "form/line_list.h"
#include "testing/recording_host.h"
#include "text/sjis.h"

namespace holon::content {
namespace {

namespace fs = std::filesystem;

// A source's lines (comments left out, blank lines too unless keep_blank), each with its
// 1-based number.
std::vector<tsv::Line> read_lines(const fs::path& file, const std::string& label, bool keep_blank) {
  const auto text = tsv::read_file(file);
  if (!text) throw SourceError(label, 0, "cannot be read");
  return tsv::lines(*text, keep_blank);
}

// A text of the game: every character must exist in CP932.
std::string game_text(const std::string& utf8, const std::string& label, int line) {
  auto cp = try_from_utf8(utf8);
  if (!cp) throw SourceError(label, line, "text has a character CP932 lacks: \"" + utf8 + "\"");
  return *cp;
}

std::string game_int(const std::string& text, const std::string& label, int line, const std::string& field) {
  try {
    // Printing the parsed value gives the data file one plain spelling of the number, whatever
    // spelling parse_int accepted.
    return std::to_string(parse_int(text));
  } catch (const GameError&) {
    throw SourceError(label, line, "field '" + field + "' is not an integer: \"" + text + "\"");
  }
}

DataFile build_table(const fs::path& src, const DatLayout& t) {
  const std::string label(t.source);
  const auto text = tsv::read_file(src / t.source);
  if (!text) throw SourceError(label, 0, "cannot be read");
  const tsv::Table table = tsv::parse(*text);
  if (table.header_line == 0) throw SourceError(label, 0, "has no header");
  std::string want = "no";
  for (const DatField& f : t.fields) (want += "\t") += f.name;
  // Fields are later taken by position, so the header must match in names, order and count; a
  // swapped pair of columns would otherwise fill the wrong lines.
  if (table.header != tsv::split_tabs(want)) {
    throw SourceError(label, table.header_line, "header must be \"" + want + "\"");
  }
  const size_t width = t.fields.size();
  // Records no source row names stay empty texts and zeros.
  std::vector<std::vector<std::string>> rec(static_cast<size_t>(t.records));
  for (auto& r : rec) {
    for (const DatField& f : t.fields) r.emplace_back(f.kind == FieldKind::Integer ? "0" : "");
  }
  std::map<int, int> seen;
  for (const tsv::Row& row : table.rows) {
    const auto& f = row.fields;
    const int line = row.line;
    // One more than the layout's fields, because each row starts with its record number.
    if (f.size() != width + 1) {
      throw SourceError(label, line,
                        "has " + std::to_string(f.size()) + " fields, the header " + std::to_string(width + 1));
    }
    int no = 0;
    try {
      no = parse_int(f[0]);
    } catch (const GameError&) {
      throw SourceError(label, line, "record number is not an integer: \"" + f[0] + "\"");
    }
    // Checked before the number is used as an index into rec.
    if (no < 0 || no >= t.records) {
      throw SourceError(label, line, "record " + f[0] + " is outside 0.." + std::to_string(t.records - 1));
    }
    if (auto it = seen.find(no); it != seen.end()) {
      throw SourceError(label, line, "record " + f[0] + " again (first on line " + std::to_string(it->second) + ")");
    }
    seen[no] = line;
    for (size_t k = 0; k < width; ++k) {
      rec[static_cast<size_t>(no)][k] = t.fields[k].kind == FieldKind::Integer
                                            ? game_int(f[k + 1], label, line, std::string(t.fields[k].name))
                                            : game_text(f[k + 1], label, line);
    }
  }
  DataFile out{std::string(t.file), {}};
  for (auto& r : rec) {
    for (auto& v : r) out.lines.push_back(std::move(v));
  }
  return out;
}

// Pages 0..100 of a chapter, two lines each, and also the lines of the staff roll.
constexpr int kPages = 101;

bool is_word(const std::string& d) { return d == "end" || d == "roll" || d == "mid" || d == "midnot"; }

// Each source line is one page, "directive | text", and becomes two lines of the file. Blank lines
// and comments are dropped before counting, so they take up no page.
DataFile build_story(const fs::path& src, int chapter) {
  const std::string name = "story" + std::to_string(chapter);
  const std::string label = "story/" + name + ".txt";
  auto lines = read_lines(src / "story" / (name + ".txt"), label, false);
  if (static_cast<int>(lines.size()) > kPages) {
    throw SourceError(label, lines[kPages].number, "more than " + std::to_string(kPages) + " pages");
  }
  DataFile out{name + ".dat", {}};
  std::string prev;
  bool closed = false;
  for (const auto& l : lines) {
    // Only the first separator splits, so a later " | " stays in the text. A line without one is a
    // directive with empty text.
    const size_t bar = l.text.find(" | ");
    std::string dir = bar == std::string::npos ? l.text : l.text.substr(0, bar);
    std::string text = bar == std::string::npos ? "" : l.text.substr(bar + 3);
    while (!dir.empty() && dir.back() == ' ') dir.pop_back();
    if (dir.empty()) throw SourceError(label, l.number, "page without a directive (use - to keep the picture)");
    // The flag is set at the bottom of the loop by an end or roll page, so this fires on the first
    // page that follows it.
    if (closed) throw SourceError(label, l.number, "page after the chapter's end");
    if ((prev == "mid" || prev == "midnot") && is_word(dir)) {
      throw SourceError(label, l.number, "the page after " + prev + " would load a picture named " + dir);
    }
    if (dir == "mid" && text.empty()) throw SourceError(label, l.number, "mid page without a piece name");
    if (dir != "-" && dir != "cls" && !is_word(dir)) {
      for (char c : dir) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) {
          throw SourceError(label, l.number, "picture name \"" + dir + "\" must be lower-case ASCII, digits or _");
        }
      }
    }
    out.lines.push_back(dir == "-" ? "" : dir);
    out.lines.push_back(game_text(text, label, l.number));
    closed = dir == "end" || dir == "roll";
    prev = dir;
  }
  if (!closed) throw SourceError(label, 0, "never reaches an end or roll page");
  // Pads with empty lines to 202, the length datcheck asks of a story file.
  out.lines.resize(kPages * 2);
  return out;
}

DataFile build_staff(const fs::path& src) {
  const std::string label = "story/staff.txt";
  auto lines = read_lines(src / "story" / "staff.txt", label, true);
  if (static_cast<int>(lines.size()) > kPages) {
    throw SourceError(label, lines[kPages].number, "more than " + std::to_string(kPages) + " lines");
  }
  DataFile out{"staff.dat", {}};
  bool ended = false;
  for (const auto& l : lines) {
    out.lines.push_back(game_text(l.text, label, l.number));
    ended = ended || (l.text == "end" && out.lines.size() > 1);
  }
  if (!ended) throw SourceError(label, 0, "has no end line after line 0");
  out.lines.resize(kPages);
  return out;
}

}  // namespace

std::vector<DataFile> build_data(const fs::path& src) {
  std::vector<DataFile> files;
  for (const DatLayout& t : kDatLayouts) files.push_back(build_table(src, t));
  for (int n = 0; n <= 11; ++n) files.push_back(build_story(src, n));
  files.push_back(build_staff(src));
  return files;
}

std::vector<DataFile> fresh_save() {
  // The game's own reset and save writer, run on a scratch folder, make the files.
  RecordingHost host;
  // The fixed seed makes draws during the reset come out the same on each run.
  SeededRng rng(0);
  // The process id keeps two runs at the same time out of each other's scratch folder.
  const fs::path tmp = fs::temp_directory_path() / ("holon-content-" + std::to_string(::getpid()));
  fs::create_directories(tmp / "dat");
  Game g(host, rng, tmp);
  reset_state(g.s);
  g.s.my_name = from_utf8("ソルベア");
  g.s.point = 0;
  std::vector<DataFile> out;
  // The scratch folder must go on failure too, so the handler removes it before passing the
  // exception on.
  try {
    write_save(g);
    for (const char* name : {"my.dat", "my_item.dat", "my_magic.dat", "my_extra.dat", "my_waza.dat", "map_clear.dat",
                             "my_item_a.dat", "my_job.dat"}) {
      LineList l;
      // Loaded back as lines without line ends, the form write_text_files expects.
      l.load(g.files, tmp / "dat" / name);
      out.push_back({name, l.lines()});
    }
  } catch (...) {
    fs::remove_all(tmp);
    throw;
  }
  fs::remove_all(tmp);
  return out;
}

}  // namespace holon::content
