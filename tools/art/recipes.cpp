/*
 * Turns the text of a content folder into a checked, indexed recipe book for the drawing code to
 * query. Book::load parses the .art files into blocks of keyed lines, indexes the blocks by kind
 * and id, gives each enemy record default values, and then lets the optional game tables overwrite
 * them. Blocks and lines carry the file and line they came from, so a bad argument noticed long
 * after parsing can still be traced to its source. Palettes are not stored: each request builds
 * one from a land block, recursing when that land borrows from another.
 */
#include "art/recipes.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "common/tsv.h"
#include "data/layouts.h"

namespace holon::art {
namespace fs = std::filesystem;

void Line::fail(const std::string& why) const { throw ArtError(where + ": " + key + ": " + why); }

// The fallback stands in only for an absent argument; one that is present but malformed still
// fails in the required overload.
int Line::num(size_t i, int fallback) const {
  if (i >= args.size()) return fallback;
  return num(i);
}
int Line::num(size_t i) const {
  if (i >= args.size()) fail("argument " + std::to_string(i + 1) + " is missing");
  try {
    size_t used = 0;
    const int v = std::stoi(args[i], &used);
    // stoi stops at the first character it cannot use, so the length check rejects "12px" and
    // "3.5". Both trailing text and a failed conversion end at the throw below.
    if (used == args[i].size()) return v;
  } catch (const std::exception&) {
  }
  fail("argument " + std::to_string(i + 1) + " \"" + args[i] + "\" is not a whole number");
}
const std::string& Line::word(size_t i) const {
  if (i >= args.size()) fail("argument " + std::to_string(i + 1) + " is missing");
  return args[i];
}
// Returns a copy because the fallback may be a temporary, and a reference to it would dangle after
// the call.
std::string Line::word(size_t i, const std::string& fallback) const { return i < args.size() ? args[i] : fallback; }

// The result points into `lines`, so it is valid only while the entry lives and its lines are not
// added to or moved.
const Line* Entry::find(const std::string& key) const {
  for (const auto& l : lines)
    if (l.key == key) return &l;
  return nullptr;
}
void Entry::fail(const std::string& why) const { throw ArtError(where + ": " + kind + " " + id + ": " + why); }

std::optional<Rgb> parse_colour(const std::string& t) {
  if (t.size() != 7 || t[0] != '#') return std::nullopt;
  Rgb v = 0;
  for (size_t i = 1; i < 7; ++i) {
    const char c = t[i];
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return std::nullopt;
    // Each digit pushes the earlier ones up four bits, leaving red in the highest byte: "#FF8000"
    // becomes 0xFF8000.
    v = v * 16 + static_cast<Rgb>(d);
  }
  return v;
}

std::optional<Rgb> Palette::resolve(const std::string& token) const {
  if (auto c = parse_colour(token)) return c;
  std::string name = token;
  int idx = 0;
  if (const auto dot = token.find('.'); dot != std::string::npos) {
    name = token.substr(0, dot);
    try {
      idx = std::stoi(token.substr(dot + 1));
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
  const auto it = colours.find(name);
  // An empty list counts as unknown, which also keeps the modulus below from dividing by zero.
  if (it == colours.end() || it->second.empty()) return std::nullopt;
  const int n = static_cast<int>(it->second.size());
  // % keeps the sign of its left operand, so n is added to wrap negative indices as well: with 3
  // colours, 4 gives 1 and -1 gives 2.
  return it->second[((idx % n) + n) % n];
}

Rgb Palette::get(const std::string& name, int i) const {
  if (auto c = resolve(name + "." + std::to_string(i))) return *c;
  throw ArtError("palette has no colour \"" + name + "\"");
}

std::vector<Entry> parse_recipes(const std::string& text, const std::string& file) {
  std::vector<Entry> out;
  std::istringstream in(text);
  std::string raw;
  int no = 0;
  while (std::getline(in, raw)) {
    // Counted before blank and comment lines are skipped, so reported numbers match the file.
    ++no;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const auto first = raw.find_first_not_of(" \t");
    // A # opens a comment only as the first visible character; further along the line it may begin
    // a colour argument.
    if (first == std::string::npos || raw[first] == '#') continue;
    std::istringstream words(raw);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    const std::string where = file + ":" + std::to_string(no);
    if (first == 0) {
      if (w.size() < 2) throw ArtError(where + ": a block header needs a kind and a name");
      Entry e;
      e.kind = w[0];
      e.id = w[1];
      e.head.assign(w.begin() + 2, w.end());
      e.where = where;
      out.push_back(std::move(e));
    } else {
      if (out.empty()) throw ArtError(where + ": an indented line before any block header");
      Line l;
      l.key = w[0];
      l.args.assign(w.begin() + 1, w.end());
      l.where = where;
      out.back().lines.push_back(std::move(l));
    }
  }
  return out;
}

namespace {

std::string read_text(const fs::path& p) {
  auto text = tsv::read_file(p);
  if (!text) throw ArtError("cannot read " + p.string());
  return std::move(*text);
}

// Accepted names hold 1 to 64 characters, with no folder separator and no leading dot, so they
// name a plain file and not a path.
bool safe_file_name(const std::string& s) {
  if (s.empty() || s.size() > 64 || s[0] == '.') return false;
  return std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
  });
}

std::string trim(const std::string& s) {
  const auto a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  const auto b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// Field c of a row, trimmed; empty when the table has no such column (c < 0) or the row is short.
std::string cell(const tsv::Row& row, int c) {
  return c >= 0 && c < static_cast<int>(row.fields.size()) ? trim(row.fields[static_cast<size_t>(c)]) : std::string();
}

// enemy.tsv: `no name hp exp gold item learn element cg`, found by header names.
void read_enemies(const fs::path& file, std::vector<EnemyInfo>& enemies) {
  const tsv::Table t = tsv::parse(read_text(file));
  // With no header there are no columns to find, so the enemies keep the defaults set by
  // Book::load.
  if (t.header_line == 0) return;
  const int c_no = t.column("no"), c_name = t.column("name"), c_el = t.column("element"), c_cg = t.column("cg");
  const std::string name = file.filename().string();
  if (c_no < 0 || c_name < 0) {
    throw ArtError(name + ":" + std::to_string(t.header_line) + ": the header needs the fields no and name");
  }
  for (const tsv::Row& row : t.rows) {
    const std::string where = name + ":" + std::to_string(row.line);
    int n = -1, el = 0;
    try {
      n = std::stoi(cell(row, c_no));
      // An empty number makes stoi throw, but an empty or absent element leaves 0, which then
      // replaces the default taken from the land.
      if (!cell(row, c_el).empty()) el = std::stoi(cell(row, c_el));
    } catch (const std::exception&) {
      throw ArtError(where + ": no and element must be whole numbers");
    }
    if (n < 0 || n >= static_cast<int>(enemies.size())) {
      throw ArtError(where + ": enemy number out of 0.." + std::to_string(kEnemyRecords - 1));
    }
    EnemyInfo& e = enemies[n];
    e.name = cell(row, c_name);
    e.element = el;
    if (c_cg >= 0) {
      // Without a cg column the default picture name stays; with one, an empty cell clears it,
      // meaning no picture.
      e.cg = cell(row, c_cg);
      // The size test comes before substr because size() - 4 would wrap round on a shorter name.
      // Five characters means at least one before ".bmp".
      if (!e.cg.empty() && (!safe_file_name(e.cg) || e.cg.size() < 5 || e.cg.substr(e.cg.size() - 4) != ".bmp")) {
        throw ArtError(where + ": picture name \"" + e.cg + "\" must be letters, digits, _ - . and end with .bmp");
      }
    }
  }
}

// item.tsv: `no name text kind value`; the partner items are those of kinds 500..599.
void read_partners(const fs::path& file, std::vector<int>& out) {
  const tsv::Table t = tsv::parse(read_text(file));
  if (t.header_line == 0) return;
  const int c_no = t.column("no"), c_name = t.column("name"), c_kind = t.column("kind");
  const std::string name = file.filename().string();
  if (c_no < 0 || c_kind < 0) {
    throw ArtError(name + ":" + std::to_string(t.header_line) + ": the header needs the fields no and kind");
  }
  for (const tsv::Row& row : t.rows) {
    try {
      const int n = std::stoi(cell(row, c_no)), kind = cell(row, c_kind).empty() ? 0 : std::stoi(cell(row, c_kind));
      if (kind >= 500 && kind <= 599 && !cell(row, c_name).empty() && n >= 0 && n < kItemRecords) out.push_back(n);
    } catch (const std::exception&) {
      throw ArtError(name + ":" + std::to_string(row.line) + ": no and kind must be whole numbers");
    }
  }
  // Ordered by item number whatever the row order; repeated numbers stay.
  std::sort(out.begin(), out.end());
}

void read_story(const fs::path& dir, std::vector<StoryPicture>& out) {
  static const std::set<std::string> kWords = {"-", "cls", "mid", "midnot", "end", "roll"};
  std::vector<fs::path> files;
  for (const auto& de : fs::directory_iterator(dir)) {
    const std::string n = de.path().filename().string();
    if (n.rfind("story", 0) == 0 && de.path().extension() == ".txt") files.push_back(de.path());
  }
  // Directory order is unspecified, so sorting fixes both the picture order and which use counts
  // as the first. The sort is by text: story10.txt comes before story2.txt.
  std::sort(files.begin(), files.end());
  std::set<std::string> seen;
  for (const auto& p : files) {
    std::istringstream in(read_text(p));
    std::string raw;
    int no = 0;
    while (std::getline(in, raw)) {
      ++no;
      if (!raw.empty() && raw.back() == '\r') raw.pop_back();
      if (trim(raw).empty() || raw[0] == '#') continue;
      // Takes what precedes the first bar; with no bar, find returns npos and the whole line is
      // the directive.
      const std::string d = trim(raw.substr(0, raw.find('|')));
      if (kWords.count(d)) continue;
      const std::string where = p.filename().string() + ":" + std::to_string(no);
      if (!safe_file_name(d))
        throw ArtError(where + ": picture directive \"" + d + "\" must be letters, digits, _ and -");
      if (seen.insert(d).second) out.push_back({d, where});
    }
  }
}

}  // namespace

Book Book::load(const fs::path& content_dir) {
  Book b;
  const fs::path art = content_dir / "art";
  if (!fs::is_directory(art)) throw ArtError("no recipe folder " + art.string());
  std::vector<fs::path> files;
  for (const auto& de : fs::directory_iterator(art))
    if (de.path().extension() == ".art") files.push_back(de.path());
  std::sort(files.begin(), files.end());
  for (const auto& p : files) {
    for (auto& e : parse_recipes(read_text(p), p.filename().string())) {
      const auto key = std::make_pair(e.kind, e.id);
      if (b.index_.count(key)) throw ArtError(e.where + ": " + e.kind + " " + e.id + " is defined twice");
      // The index stores positions, not pointers, because entries_ may reallocate as it grows.
      // Keys must be unique across all the recipe files, not just within one.
      b.index_[key] = b.entries_.size();
      b.entries_.push_back(std::move(e));
    }
  }
  b.enemies_.resize(kEnemyRecords);
  for (int n = 0; n < kEnemyRecords; ++n) {
    b.enemies_[n].no = n;
    b.enemies_[n].cg = "e" + std::to_string(n) + ".bmp";
    // Until the table exists, each land's first element goes round its slots.
    const Entry* land = b.find("land", std::to_string(n / 10));
    const Line* els = land ? land->find("elements") : nullptr;
    // Ten enemies share a land: enemy 37 is slot 7 of land 3, and with three elements listed it
    // takes number 7 % 3 = 1. The empty check guards that modulus.
    if (els && !els->args.empty()) b.enemies_[n].element = els->num((n % 10) % els->args.size());
  }
  if (fs::exists(content_dir / "enemy.tsv")) read_enemies(content_dir / "enemy.tsv", b.enemies_);
  if (fs::is_directory(content_dir / "story")) read_story(content_dir / "story", b.story_);
  if (fs::exists(content_dir / "item.tsv")) read_partners(content_dir / "item.tsv", b.partners_);
  return b;
}

const Entry* Book::find(const std::string& kind, const std::string& id) const {
  const auto it = index_.find({kind, id});
  return it == index_.end() ? nullptr : &entries_[it->second];
}

const Entry& Book::get(const std::string& kind, const std::string& id) const {
  if (const Entry* e = find(kind, id)) return *e;
  throw ArtError("content/art: no recipe \"" + kind + " " + id + "\"");
}

// Entries come in load order: files sorted by path, then blocks as written. The pointers are valid
// as long as the book's entries are.
std::vector<const Entry*> Book::all(const std::string& kind) const {
  std::vector<const Entry*> out;
  for (const auto& e : entries_)
    if (e.kind == kind) out.push_back(&e);
  return out;
}

Palette Book::palette(int land) const { return palette_at(land, 0); }

Palette Book::palette_at(int land, int depth) const {
  const Entry& e = get("land", std::to_string(land));
  Palette p;
  if (const Line* like = e.find("like")) {
    // Stops a circular chain from recursing without end. Depths 0 to 8 may each borrow, so nine
    // links are followed and a tenth fails.
    if (depth > 8) like->fail("lands are like each other in a circle");
    p = palette_at(like->num(0), depth + 1);
    const int turn = like->num(1, 0);
    for (auto& [name, list] : p.colours)
      for (auto& c : list) c = hue_shift(c, turn);
  }
  // Runs after the borrowed colours have been turned, so the land's own lists replace borrowed
  // ones whole and keep the hue they were written with.
  for (const auto& l : e.lines) {
    if (l.args.empty()) continue;
    std::vector<Rgb> cs;
    for (const auto& a : l.args) {
      const auto c = parse_colour(a);
      if (!c) break;
      cs.push_back(*c);
    }
    // One argument that is not a colour rules out the whole line, which keeps settings such as
    // `elements` out of the palette.
    if (cs.size() == l.args.size()) p.colours[l.key] = cs;
  }
  return p;
}

}  // namespace holon::art
