// The game context: state, forms, the outside world and chance. Handlers are free functions
// taking Game&.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "core/main_form.h"
#include "core/rng.h"
#include "core/story_form.h"
#include "data/game_files.h"
#include "data/game_folders.h"
#include "form/canvas.h"
#include "form/files.h"
#include "form/host.h"
#include "form/line_list.h"
#include "state/game_state.h"

namespace holon {

struct Game {
  // The game reads and writes its files on the disk, or through `given` (which must outlive it).
  Game(Host& h, Rng& r, GameFolders where) : Game(h, r, std::move(where), nullptr) {}
  Game(Host& h, Rng& r, GameFolders where, Files& given) : Game(h, r, std::move(where), &given) {}
  // A portable game folder: data, save and report all in `game_dir`.
  Game(Host& h, Rng& r, const std::filesystem::path& game_dir) : Game(h, r, GameFolders::portable(game_dir)) {}
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  GameState s;
  MainForm f;
  StoryForm story;
  Host& host;
  Rng& rng;
  GameFolders folders;  // where the data, the save and the report live

 private:
  DiskFiles disk_;

 public:
  Files& files;  // every file the rules read or write: the disk, or what the game was given

  LineList data_list;  // the master data loader's list
  LineList yado_list;  // town files, the score report and the story viewer
  SaveLists saves;
  // Tests: fails a step of the save's file writes with an errno (see commit_save_set).
  std::function<int(std::string_view step)> save_fault;
  PictureCache pictures{files};  // decoded pictures, read again only when their file changed
  Canvas cg_sprite;  // the last picture show_cg drew, with its transparent colour
  Canvas fx_sprite;  // scratch bitmap of the screen effects
  uint32_t cg_sprite_key = 0;

  // Run control (see run_handler).
  bool busy = false;
  bool close_requested = false;  // a close asked for while busy, carried out afterwards
  bool closed = false;  // FormClose has run
  uint64_t runs = 0;  // handlers run so far
  // The status timer's runs in a row with no other handler between them (see run_timer).
  uint64_t steady_mark = ~uint64_t{0};  // `runs` after its last run
  int steady_runs = 0;

  std::filesystem::path dat(const std::string& file_utf8) const { return folders.data / "dat" / file_utf8; }
  std::filesystem::path cgfile(const std::string& file_utf8) const { return folders.data / "cg" / file_utf8; }

 private:
  Game(Host& h, Rng& r, GameFolders where, Files* given)
      : host(h), rng(r), folders(std::move(where)), files(given ? *given : disk_) {}
};

}  // namespace holon
