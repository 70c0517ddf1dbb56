// The files each fuzz target replaces, in the order of the input's first byte. The seed maker
// writes one seed per file from the game folder, that byte first.
#pragma once

#include <string>
#include <vector>

namespace holon::fuzz {

std::vector<std::string> master_files();  // dat/: enemy, magic, extra, item, map
// dat/: the eight save files, then the commit record of an interrupted save: the record, and
// after a NUL byte (when there is one) a new my.dat waiting beside the old one as my.dat.new.
std::vector<std::string> save_files();
std::vector<std::string> town_files();  // dat/: yado, book, dougu
std::vector<std::string> story_files();  // dat/: story0..story11, then staff.dat

}  // namespace holon::fuzz
