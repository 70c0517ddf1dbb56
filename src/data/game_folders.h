// Where the game's files live: the game data (read only) and the player's files (the save and the
// score report). Portable: all in one folder beside the program. Installed: the data under the
// install prefix, the player's files in the player's data folder.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>

namespace holon {

struct GameFolders {
  std::filesystem::path data;  // holds dat/ and cg/
  std::filesystem::path saves;  // the eight save files, the save's lock and commit record
  std::filesystem::path report;  // the score report file

  // Everything in one game folder: dir/dat, dir/cg, the save in dir/dat, the report beside them.
  static GameFolders portable(const std::filesystem::path& dir);
  // Data in `data`, the player's files (save and report) together in `saves`.
  static GameFolders split(const std::filesystem::path& data, const std::filesystem::path& saves);
};

// The file name of the score report.
inline constexpr const char* kReportFile = "投稿.txt";

enum class FolderMode {
  Portable,  // the folder beside the program, writable
  Installed,  // data under the install prefix, player's files in the player's data folder
  Fallback,  // the folder beside the program is read only: player's files in the player's folder
  Chosen,  // the data folder given on the command line
};

// The folders a start asks for by option (empty: not given).
struct FolderChoice {
  std::filesystem::path data_dir;
  std::filesystem::path save_dir;
};

// What the search looks at: the program's folder, where installed data lies relative to it, the
// environment, and a test of whether a folder can be written to.
struct FolderSearch {
  std::filesystem::path program_dir;
  std::filesystem::path data_from_program;  // e.g. "../share/holon"
  std::optional<std::string> home;  // $HOME
  std::optional<std::string> xdg_data_home;  // $XDG_DATA_HOME
  std::function<bool(const std::filesystem::path&)> writable;

  // From this process: /proc/self/exe's folder, the environment, access(2).
  static FolderSearch from_process(const std::filesystem::path& program_dir,
                                   const std::filesystem::path& data_from_program);
};

struct LocatedFolders {
  GameFolders folders;
  FolderMode mode = FolderMode::Portable;
  std::string notice;  // UTF-8: what the player is told once at start (the fallback), or empty
};

// Finds the folders; on failure a message (UTF-8) that says where it looked.
std::variant<LocatedFolders, std::string> locate_game_folders(const FolderChoice& choice, const FolderSearch& search);

// The player's own data folder for the game: $XDG_DATA_HOME/holon, else $HOME/.local/share/holon;
// nullopt when neither is usable (set, absolute).
std::optional<std::filesystem::path> player_data_folder(const FolderSearch& search);

// Makes the save folder if it is missing (private to the player: 0700).
// Returns a message (UTF-8) on failure, empty on success.
std::string make_save_folder(const GameFolders& f);

// When the save folder holds no save at all (none of the eight files and no commit record), fills
// it with the fresh save files of the data folder, as one save. A folder in portable mode is its
// own data and is left alone. Run with the save folder's lock held.
// Returns a message (UTF-8) on failure, empty on success.
std::string seed_save_folder(const GameFolders& f);

}  // namespace holon
