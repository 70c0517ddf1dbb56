// A small but complete game folder for tests and screenshots: every data and save file the game
// reads, at full size, with placeholder names, and simple generated pictures. The output is the
// same, byte for byte, on every run.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace holon::testdata {

struct Options {
  // Leave save files that already exist alone (a player's game in the folder survives a rewrite).
  bool keep_saves = false;
  // Write the pictures only (the data comes from the content builder).
  bool pictures_only = false;
};

// Writes DIR/dat/* and DIR/cg/*, creating the folders. Throws std::runtime_error naming the
// file when one cannot be written.
void write_game_folder(const std::filesystem::path& dir, const Options& opt = {});

// The two halves: data, save, town and story files into `dat`; pictures into `cg`.
void write_data_files(const std::filesystem::path& dat, const Options& opt = {});
void write_pictures(const std::filesystem::path& cg);

// One file of the folder: its name and its lines (UTF-8; written as CP932 with CR LF).
struct TextFile {
  std::string name;
  std::vector<std::string> lines;
  bool save = false;  // a save file the game rewrites at exit
};

// Every text file of `dat`, in memory.
std::vector<TextFile> data_files();

// Writes one file of UTF-8 lines as CP932, each ending with CR LF (tools::write_text_files).
void write_lines(const std::filesystem::path& file, const std::vector<std::string>& utf8_lines);

}  // namespace holon::testdata
