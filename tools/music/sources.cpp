/*
 * Connects the song parser and the MIDI writer to the disk. load_songs collects the paths of a
 * folder and passes each to load_song, and write_songs turns the parsed pieces into files. The
 * first failure throws and ends the whole run.
 */
#include "music/sources.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "form/atomic_write.h"

namespace holon::music {

Song load_song(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw SourceError("cannot read " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  return parse_song(text.str(), file.stem().string());
}

std::vector<Song> load_songs(const std::filesystem::path& dir) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
    if (e.is_regular_file() && e.path().extension() == ".mus") files.push_back(e.path());
  }
  // A folder that cannot be opened gives an empty loop, so this test comes before the one for no
  // files, which would otherwise hide the real reason.
  if (ec) throw SourceError("cannot read the folder " + dir.string() + ": " + ec.message());
  if (files.empty()) throw SourceError("no .mus sources in " + dir.string());
  // Directory iteration has no fixed order; sorting makes the result repeatable.
  std::sort(files.begin(), files.end());
  std::vector<Song> songs;
  for (const auto& f : files) songs.push_back(load_song(f));
  return songs;
}

void write_songs(const std::vector<Song>& songs, const std::filesystem::path& out) {
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  if (ec) throw std::runtime_error("cannot create " + out.string() + ": " + ec.message());
  // Pieces written before a failure stay on disk.
  for (const Song& s : songs) {
    const auto bytes = write_smf(s);
    const auto file = out / (s.name + ".mid");
    if (!write_file_atomic(file, std::string(bytes.begin(), bytes.end()), Durability::Replace)) {
      throw std::runtime_error("cannot write " + file.string() + ": " + std::strerror(errno));
    }
  }
}

}  // namespace holon::music
