// A scratch folder for the music tests, and small pieces written into it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "music/song.h"

namespace holon::test {

class MusicFolder : public ::testing::Test {
 protected:
  MusicFolder();
  ~MusicFolder() override;

  // A piece from a source text; "tempo 120", "meter 4/4" and "form A" come first.
  static music::Song song(const std::string& name, const std::string& text);
  // Writes NAME.mid into the folder.
  std::filesystem::path write(const music::Song& s) const;
  std::filesystem::path write(const std::string& name, const std::string& text) const {
    return write(song(name, text));
  }

  std::filesystem::path dir;
};

// A short tune: melody, chords and drums for `bars` bars of 4/4 at 120 bpm (2 s a bar).
std::string short_tune(int bars);

}  // namespace holon::test
