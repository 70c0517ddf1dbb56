// The player tests' fixture: a scratch folder and short MIDI pieces written into it byte by byte,
// so the player's tests need nothing but the player (they also run in the ThreadSanitizer build).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "qt/music_player.h"

namespace holon::test {

// One fixture for the suite `Player` in every file of it (GoogleTest wants one class a suite).
class Player : public ::testing::Test {
 protected:
  Player();
  ~Player() override;

  // Sound is rendered at the pace of a sound card, and discarded.
  static qt::MusicPlayer::Options null_output();
  // Writes NAME.mid: melody, chords and drums at 120 bpm for `seconds` seconds (two beats a second).
  std::filesystem::path piece(const std::string& name, int seconds) const;
  // A piece of one second.
  std::filesystem::path one_second(const std::string& name = "tune") const { return piece(name, 1); }

  std::filesystem::path dir;
};

}  // namespace holon::test
