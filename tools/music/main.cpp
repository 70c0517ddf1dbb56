// holon-music --src MUSIC_DIR --out DAT_DIR [--quiet]
// Writes DAT_DIR/NAME.mid for every MUSIC_DIR/NAME.mus and lists each piece with its length.
// A source fault stops it with file, line and reason, and writes nothing.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "music/gm.h"
#include "music/sources.h"

int main(int argc, char** argv) {
  std::filesystem::path src, out;
  bool quiet = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--src") && i + 1 < argc) {
      src = argv[++i];
    } else if (!std::strcmp(argv[i], "--out") && i + 1 < argc) {
      out = argv[++i];
    } else if (!std::strcmp(argv[i], "--quiet")) {
      quiet = true;
    } else {
      src.clear();
      break;
    }
  }
  if (src.empty() || out.empty()) {
    std::cerr << "usage: holon-music --src MUSIC_DIR --out DAT_DIR [--quiet]\n";
    return 2;
  }
  try {
    const auto songs = holon::music::load_songs(src);
    holon::music::write_songs(songs, out);
    if (!quiet) {
      for (const auto& s : songs) {
        std::printf("%-12s %6.1f s  %3d bpm %d/%d  %zu parts  %s\n", (s.name + ".mid").c_str(), s.seconds(), s.tempo,
                    s.meter_num, s.meter_den, s.parts.size(), s.title.c_str());
      }
    }
  } catch (const std::exception& e) {
    std::cerr << "holon-music: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
