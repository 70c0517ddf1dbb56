// Checks a game folder's data files against every rule the game's content must keep.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace holon::datcheck {

struct Violation {
  std::string file;  // relative to the game folder, e.g. "dat/item.dat"
  int line;  // 0-based line of the file, -1 for the file as a whole
  std::string rule;  // UTF-8
};

// Whether the pictures (cg/) and music (dat/*.mid) the data names are checked too.
enum class Media {
  Auto,  // when the folder has a cg folder
  On,  // always: a folder without cg is a fault
  Off,  // never: the data files only
};

// The level a player reaches at the last boss on the designed curve.
inline constexpr int kPlaythroughLevel = 60;

std::vector<Violation> check_game_folder(const std::filesystem::path& dir, Media media = Media::Auto);

// "dat/item.dat:17: rule" (line numbers shown 0-based, as the game counts them); a picture or
// piece of music as "cg/e12.bmp: rule".
std::string format(const Violation& v);

}  // namespace holon::datcheck
