// A small game folder written by the test, and a Game running on it with the recording host and
// a scripted random source.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "files.h"
#include "testing/recording_host.h"
#include "testing/scripted_rng.h"

namespace holon::test {

// Writes a complete valid game folder: the five master files, the eight save files of a fresh
// game, story0..11 (a title page, then the end), staff.dat, title.bmp and map0..30.bmp. Item i is named "item<i>" for i
// below 100 and from 380 on (380..399 partners, 400..449 weapons, 450..499 mantles); magic m "magic<m>", skill x
// "skill<x>", map m "map<m>".
void write_game_folder(const std::filesystem::path& dir);
// Writes a 64 x 64 BMP filled with one colour (0xRRGGBB), an optional second colour in its
// top-left w x h corner.
void write_bmp(const std::filesystem::path& file, uint32_t rgb, int w = 64, int h = 64);

struct Harness {
  Harness();
  // Runs start-up as the program does.
  void start();
  // Presses a control by name through the same path a click takes.
  bool click(const char* name);
  // "NEW GAME", the play style, a favourite person's name and "START TO WONDER", all confirmed.
  void new_game(const char* style = "cus1");
  std::vector<std::string> pauses() const;  // message line of every pause, as UTF-8
  std::vector<std::string> errors() const;  // error box texts, as UTF-8
  std::vector<std::string> boxes() const;  // message box texts, as UTF-8

  TempDir tmp;
  RecordingHost host;
  ScriptedRng rng;
  std::unique_ptr<Game> game;
  Game& g;
  GameState& s;
  MainForm& f;
};

struct GameFixture : ::testing::Test, Harness {};

std::string u8(const std::string& cp932);  // CP932 -> UTF-8 for comparisons
std::string sj(const char* utf8);  // UTF-8 -> CP932

}  // namespace holon::test
