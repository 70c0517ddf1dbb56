// The recipe book: the readable files of content/art/ and the names the game data asks for.
//
// A recipe file is a list of blocks. A block starts with an unindented header line
// `KIND ID [words...]`; the indented lines below it are `KEY [ARGS...]`, kept in order.
// `#` starts a comment line; empty lines are ignored.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "art/raster.h"

namespace holon::art {

// A recipe or source fault: names the file and line.
class ArtError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Line {
  std::string key;
  std::vector<std::string> args;
  std::string where;  // "file:line" for messages
  [[noreturn]] void fail(const std::string& why) const;
  int num(size_t i, int fallback) const;  // argument i as an integer, or fallback when absent
  int num(size_t i) const;  // required
  const std::string& word(size_t i) const;  // required
  std::string word(size_t i, const std::string& fallback) const;
};

struct Entry {
  std::string kind, id;
  std::vector<std::string> head;  // header words after the id
  std::vector<Line> lines;
  std::string where;
  const Line* find(const std::string& key) const;  // first line with that key
  [[noreturn]] void fail(const std::string& why) const;
};

// Named colours of a land (lines whose arguments are all #RRGGBB).
struct Palette {
  std::map<std::string, std::vector<Rgb>> colours;
  // "#RRGGBB", "name" (its first colour) or "name.i" (its i-th colour, wrapping).
  std::optional<Rgb> resolve(const std::string& token) const;
  Rgb get(const std::string& name, int i = 0) const;  // a name the palette must hold
};

std::optional<Rgb> parse_colour(const std::string& token);

// An enemy as the data describes it (names may be missing while the table is being written).
struct EnemyInfo {
  int no = 0;
  std::string name;  // UTF-8, empty = unnamed
  int element = 0;
  std::string cg;  // picture file, e.g. "e12.bmp"; empty = none
};

// A picture directive of a story file.
struct StoryPicture {
  std::string name;  // directive, e.g. "s0_meadow"
  std::string where;  // first use, "story0.txt:3"
};

class Book {
 public:
  // Reads content/art/*.art and, when present, content/enemy.tsv and content/story/story*.txt.
  static Book load(const std::filesystem::path& content_dir);

  const Entry* find(const std::string& kind, const std::string& id) const;
  const Entry& get(const std::string& kind, const std::string& id) const;  // fails when missing
  std::vector<const Entry*> all(const std::string& kind) const;

  // A land's palette; lands declared `like N hue D` take N's colours turned round the hue circle.
  Palette palette(int land) const;

  const std::vector<EnemyInfo>& enemies() const { return enemies_; }  // always 150, by number
  const std::vector<StoryPicture>& story_pictures() const { return story_; }
  // Partner items (kinds 500..599) that content/item.tsv names, when it exists.
  const std::vector<int>& partner_items() const { return partners_; }

 private:
  Palette palette_at(int land, int depth) const;
  std::vector<Entry> entries_;
  std::map<std::pair<std::string, std::string>, size_t> index_;
  std::vector<EnemyInfo> enemies_;
  std::vector<StoryPicture> story_;
  std::vector<int> partners_;
};

// Parses one recipe file's text (exposed for tests).
std::vector<Entry> parse_recipes(const std::string& text, const std::string& file);

}  // namespace holon::art
