/*
 * Works out where the game data and the player's files live, then gets the save folder ready. The
 * process's facts and the command line's choice go into locate_game_folders, and the folders it
 * returns feed make_save_folder and then seed_save_folder, which needs the folder to exist.
 * Problems these steps detect come back as UTF-8 text for the player, with an empty string meaning
 * success in the last two.
 */
#include "data/game_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <system_error>
#include <vector>

#include "data/game_files.h"
#include "data/save_set.h"
#include "form/game_error.h"
#include "text/sjis.h"

namespace holon {
namespace fs = std::filesystem;

namespace {

// The error_code overload turns a missing or unreachable path into false instead of an exception.
bool is_dir(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

// A folder the game can run from: it holds dat/ and cg/.
bool holds_game_data(const fs::path& dir) { return is_dir(dir / "dat") && is_dir(dir / "cg"); }

// A path as it was given, made absolute against the working folder and tidied.
fs::path absolute_path(const fs::path& p) {
  // If the working folder cannot be found, the path is kept as given. The tidying is purely
  // textual: "/a/x/../b" becomes "/a/b" without following links.
  std::error_code ec;
  fs::path a = fs::absolute(p, ec);
  return (ec ? p : a).lexically_normal();
}

std::string quoted(const fs::path& p) { return "「" + p.string() + "」"; }

// A whole regular file, or nullopt.
std::optional<std::string> read_whole(Files& disk, const fs::path& p) {
  if (!disk.stat(p).regular) return std::nullopt;
  return disk.read(p);
}

std::string no_data_text(const fs::path& dir) {
  return "ゲームのデータ（dat/ と cg/）が" + quoted(dir) + "にありません。";
}

}  // namespace

GameFolders GameFolders::portable(const fs::path& dir) { return {dir, dir / "dat", dir / kReportFile}; }

GameFolders GameFolders::split(const fs::path& data, const fs::path& saves) {
  return {data, saves, saves / kReportFile};
}

FolderSearch FolderSearch::from_process(const fs::path& program_dir, const fs::path& data_from_program) {
  FolderSearch s;
  s.program_dir = program_dir;
  s.data_from_program = data_from_program;
  // An unset variable leaves the optional empty, because building a string from a null pointer is
  // not allowed.
  if (const char* v = std::getenv("HOME")) s.home = v;
  if (const char* v = std::getenv("XDG_DATA_HOME")) s.xdg_data_home = v;
  s.writable = [](const fs::path& p) { return ::access(p.c_str(), W_OK) == 0; };
  return s;
}

std::optional<fs::path> player_data_folder(const FolderSearch& search) {
  // An empty or relative $XDG_DATA_HOME is ignored, as the base directory rules say.
  if (search.xdg_data_home && !search.xdg_data_home->empty() && search.xdg_data_home->front() == '/') {
    return fs::path(*search.xdg_data_home).lexically_normal() / "holon";
  }
  // With a relative $XDG_DATA_HOME and a home of /home/p, the result is
  // /home/p/.local/share/holon.
  if (search.home && !search.home->empty() && search.home->front() == '/') {
    return fs::path(*search.home).lexically_normal() / ".local" / "share" / "holon";
  }
  return std::nullopt;
}

std::variant<LocatedFolders, std::string> locate_game_folders(const FolderChoice& choice, const FolderSearch& search) {
  LocatedFolders found;
  fs::path data;
  bool beside_program = false;
  if (!choice.data_dir.empty()) {
    data = absolute_path(choice.data_dir);
    // A folder asked for by option must hold the data itself; the search does not move on to the
    // other places.
    if (!holds_game_data(data)) return no_data_text(data);
    found.mode = FolderMode::Chosen;
  } else if (holds_game_data(search.program_dir)) {
    data = search.program_dir;
    beside_program = true;
    found.mode = FolderMode::Portable;
  } else {
    // A program in /usr/bin with "../share/holon" gives /usr/share/holon.
    const fs::path installed = (search.program_dir / search.data_from_program).lexically_normal();
    if (!holds_game_data(installed)) {
      return "ゲームのデータ（dat/ と cg/）が見つかりません。探した場所:\n  " + search.program_dir.string() + "\n  " +
             installed.string() + "\n--data-dir でデータのフォルダを指定できます。";
    }
    data = installed;
    found.mode = FolderMode::Installed;
  }

  // An explicit save folder settles the matter before the write test, so a read-only program
  // folder causes no fallback and no notice.
  if (!choice.save_dir.empty()) {
    found.folders = GameFolders::split(data, absolute_path(choice.save_dir));
    return found;
  }
  // The folder beside the program keeps everything, as long as its save can be written there.
  if (beside_program) {
    // The test is on dat/ because portable mode keeps the save there. An unset writable function
    // counts as not writable.
    if (search.writable && search.writable(data / "dat")) {
      found.folders = GameFolders::portable(data);
      return found;
    }
    found.mode = FolderMode::Fallback;
  }
  // Chosen, installed and fallback starts all arrive here, so a chosen data folder never receives
  // the save unless --save-dir names it.
  const auto player = player_data_folder(search);
  if (!player) {
    return std::string(
        "セーブを置くフォルダが決められません（HOME も XDG_DATA_HOME も設定されていません）。\n"
        "--save-dir でセーブのフォルダを指定できます。");
  }
  found.folders = GameFolders::split(data, *player);
  if (found.mode == FolderMode::Fallback) {
    found.notice =
        "ゲームのフォルダに書き込めないため、セーブと投稿.txt は次のフォルダに置きます。\n\n"
        "書き込めないフォルダ: " +
        (data / "dat").string() + "\nセーブのフォルダ: " + player->string();
  }
  return found;
}

std::string make_save_folder(const GameFolders& f) {
  std::error_code ec;
  if (is_dir(f.saves)) return {};
  if (fs::exists(f.saves, ec)) return "セーブのフォルダ" + quoted(f.saves) + "がフォルダではありません。";
  // The parents are made as usual; the folder itself is the player's alone.
  if (f.saves.has_parent_path()) fs::create_directories(f.saves.parent_path(), ec);
  // EEXIST is tolerated because another process may have made the folder since the check above;
  // the is_dir test below still confirms that it is a folder.
  if (!ec && ::mkdir(f.saves.c_str(), 0700) != 0 && errno != EEXIST) {
    ec = std::error_code(errno, std::generic_category());
  }
  if (ec || !is_dir(f.saves)) {
    return "セーブのフォルダ" + quoted(f.saves) + "を作れません: " + ec.message();
  }
  return {};
}

std::string seed_save_folder(const GameFolders& f) {
  const fs::path fresh = f.data / "dat";
  std::error_code ec;
  // This compares the folders themselves, not their spelling, so a link to dat/ is also recognised
  // as the same place.
  if (fs::equivalent(fresh, f.saves, ec)) return {};
  const std::vector<std::string> names = save_file_names();
  if (fs::exists(f.saves / kSaveRecord, ec)) return {};
  for (const std::string& name : names) {
    // Even one file found stops the seeding, so a partial save is never overwritten with fresh
    // files.
    if (fs::exists(f.saves / name, ec)) return {};
  }
  DiskFiles disk;
  std::vector<SaveFile> files;
  // Every file is read into memory before anything is written, so an unreadable one leaves the
  // save folder untouched.
  for (const std::string& name : names) {
    auto bytes = read_whole(disk, fresh / name);
    if (!bytes) return "新しいセーブのファイル" + quoted(fresh / name) + "が読めません。";
    files.push_back({name, std::move(*bytes)});
  }
  try {
    commit_save_set(disk, f.saves, files);
  } catch (const GameError& e) {
    return "セーブのフォルダ" + quoted(f.saves) + "に最初のセーブを作れません: " + to_utf8(e.what());
  }
  return {};
}

}  // namespace holon
