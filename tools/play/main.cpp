// holon-play (--dir GAME_FOLDER | --data-dir DATA_FOLDER) [--save-dir SAVE_FOLDER] [--seed N] [--echo] < script
#include <iostream>
#include <variant>

#include "data/game_folders.h"
#include "data/save_set.h"
#include "play/driver.h"
#include "text/sjis.h"

namespace {

int refuse(const std::string& text_utf8) {
  std::cerr << "holon-play: " << text_utf8 << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto opt = holon::parse_play_args(argc - 1, argv + 1, &error);
  if (!opt) {
    std::cerr << "holon-play: " << error << "\n"
              << "usage: holon-play (--dir GAME_FOLDER | --data-dir DATA_FOLDER) [--save-dir SAVE_FOLDER] [--seed N] "
                 "[--echo] < script\n";
    return 2;
  }
  // The folders are found as the game finds them, with --dir standing for the program's folder.
  const auto search = holon::FolderSearch::from_process(opt->dir.empty() ? "/nonexistent" : opt->dir, ".");
  const auto located = holon::locate_game_folders({opt->data_dir, opt->save_dir}, search);
  if (const auto* e = std::get_if<std::string>(&located)) return refuse(*e);
  const auto& where = std::get<holon::LocatedFolders>(located);
  if (const std::string e = holon::make_save_folder(where.folders); !e.empty()) return refuse(e);
  // Like the game, one run at a time on a save folder.
  const auto lock = holon::SaveLock::acquire(where.folders.saves);
  if (!lock) return refuse(holon::to_utf8(holon::save_in_use_text(where.folders.saves)));
  if (const std::string e = holon::seed_save_folder(where.folders); !e.empty()) return refuse(e);
  if (!where.notice.empty()) std::cerr << "holon-play: " << where.notice << "\n";
  opt->folders = where.folders;
  return holon::run_script(std::cin, std::cout, *opt);
}
