// holon-datcheck [--media | --no-media] GAME_FOLDER: lists every rule the folder's data, pictures
// and music break; exit 0 only when none. Pictures and music are checked when the folder has a
// cg folder, always with --media, never with --no-media.
#include <cstring>
#include <iostream>

#include "datcheck/datcheck.h"

int main(int argc, char** argv) {
  using holon::datcheck::Media;
  Media media = Media::Auto;
  const char* dir = nullptr;
  bool bad = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--media")) media = Media::On;
    else if (!std::strcmp(argv[i], "--no-media")) media = Media::Off;
    else if (argv[i][0] != '-' && !dir) dir = argv[i];
    else bad = true;
  }
  if (bad || !dir) {
    std::cerr << "usage: holon-datcheck [--media | --no-media] GAME_FOLDER\n";
    return 2;
  }
  const auto found = holon::datcheck::check_game_folder(dir, media);
  for (const auto& v : found) std::cout << holon::datcheck::format(v) << "\n";
  if (found.empty()) {
    std::cout << "holon-datcheck: " << dir << ": every rule holds\n";
    return 0;
  }
  std::cout << "holon-datcheck: " << found.size() << " violation(s)\n";
  return 1;
}
