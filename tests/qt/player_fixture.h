// The player tests' fixture: a scratch folder and short MIDI pieces written into it byte by byte,
// so the player's tests need nothing but the player (they also run in the ThreadSanitizer build).
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "qt/music_player.h"

namespace holon::test {

// Outputs a test drives, standing for a sound server: each renders on its own thread at a sound
// card's pace and records every block's loudness; the server can go away (kill: the open output
// stops rendering, as a lost connection's does) and refuse new outputs until it is back.
class FakeOutputs {
 public:
  struct Block {
    double at_s;  // seconds since the outputs were made
    float rms;
  };
  FakeOutputs();
  ~FakeOutputs();
  FakeOutputs(const FakeOutputs&) = delete;
  FakeOutputs& operator=(const FakeOutputs&) = delete;

  qt::OutputOpener opener();
  void kill();  // the open output goes quiet for good
  std::atomic<bool> refuse{false};
  std::atomic<int> opens{0};  // outputs opened
  std::atomic<int> tries{0};  // opens asked for, refused ones too
  std::atomic<int> open_now{0};  // outputs open now
  std::vector<Block> blocks() const;
  // The longest silence (seconds) between `from_s` and `to_s`: silent blocks, or none rendered.
  double longest_silence(double from_s, double to_s) const;
  double now_s() const;

  struct Shared;

 private:
  std::shared_ptr<Shared> s_;
};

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
