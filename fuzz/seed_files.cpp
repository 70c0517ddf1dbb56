/*
 * Builds the file-name lists whose positions the seed maker and the fuzz targets share, so
 * reordering one changes which file an existing input replaces.
 */
#include "seed_files.h"

namespace holon::fuzz {

std::vector<std::string> master_files() { return {"enemy.dat", "magic.dat", "extra.dat", "item.dat", "map.dat"}; }

std::vector<std::string> save_files() {
  return {"my.dat",        "my_item.dat",   "my_magic.dat", "my_extra.dat", "my_waza.dat",
          "map_clear.dat", "my_item_a.dat", "my_job.dat",   "save.commit"};
}

// Same order as the openers array in the town target.
std::vector<std::string> town_files() { return {"yado.dat", "book.dat", "dougu.dat"}; }

std::vector<std::string> story_files() {
  std::vector<std::string> out;
  for (int n = 0; n <= 11; ++n) out.push_back("story" + std::to_string(n) + ".dat");
  // Lands at index 12, which the story target tests for.
  out.push_back("staff.dat");
  return out;
}

}  // namespace holon::fuzz
