// The music sources of a folder: every NAME.mus, read and parsed.
#pragma once

#include <filesystem>
#include <vector>

#include "music/song.h"

namespace holon::music {

// One source file; the piece is named after the file. Throws SourceError.
Song load_song(const std::filesystem::path& file);
// Every *.mus of a folder, sorted by name. Throws SourceError (also for an empty folder).
std::vector<Song> load_songs(const std::filesystem::path& dir);
// Writes NAME.mid for each piece into `out` (created if missing), each replaced whole
// (write_file_atomic). Throws std::runtime_error when a file cannot be written.
void write_songs(const std::vector<Song>& songs, const std::filesystem::path& out);

}  // namespace holon::music
