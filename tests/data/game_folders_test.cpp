// Where the game finds its data and keeps the player's files, the first fill of a new player's
// save folder, and the program's command line.
#include <sys/stat.h>

#include <set>
#include <variant>

#include "app/command_line.h"
#include "data/game_files.h"
#include "data/game_folders.h"
#include "data/save_set.h"
#include "fixture.h"

namespace holon {
namespace {

namespace fs = std::filesystem;
using test::read_bytes;
using test::TempDir;
using test::write_bytes;

// Two empty folders are enough to pass for game data in these tests: the search finds a folder set
// up this way though it holds no file. Missing parents are made too, so callers need not create
// `dir` first.
void make_game_data(const fs::path& dir) {
  fs::create_directories(dir / "dat");
  fs::create_directories(dir / "cg");
}

// The path functions only compute names under the temporary folder and create nothing, so each
// test decides what exists before it searches.
struct Layout {
  TempDir tmp;
  fs::path root() const { return tmp.path(); }
  fs::path portable() const { return root() / "portable"; }
  fs::path prefix() const { return root() / "usr"; }
  fs::path home() const { return root() / "home"; }
  // A search from `program_dir`, where only the folders in `read_only` cannot be written.
  FolderSearch search(const fs::path& program_dir, std::set<fs::path> read_only = {}) const {
    FolderSearch s;
    s.program_dir = program_dir;
    // Relative to the program's folder: from usr/bin it leads to usr/share/holon. The tests
    // compare paths element by element, so the search has to return it with the ".." resolved.
    s.data_from_program = "../share/holon";
    s.home = home().string();
    // The answer comes from the set and not from the disk, so a read-only folder can be played
    // even when the tests run as root. The set is captured by value because the function outlives
    // this call. Only an exact path matches: listing portable/dat leaves portable itself writable.
    s.writable = [read_only](const fs::path& p) { return read_only.count(p) == 0; };
    return s;
  }
};

// Portable and installed data both exist throughout, so the program's folder, the options and the
// read-only set decide what a case finds. The last case starts in the root, which holds no dat or
// cg itself, so its folders can come only from the options.
TEST(GameFolders, AreFoundBesideTheProgramUnderThePrefixOrWhereTheOptionsSay) {
  Layout l;
  make_game_data(l.portable());
  make_game_data(l.prefix() / "share" / "holon");
  fs::create_directories(l.prefix() / "bin");
  const fs::path installed = l.prefix() / "share" / "holon";
  const fs::path player = l.home() / ".local" / "share" / "holon";

  // `mode` tells where the data came from: choosing just the save folder leaves it Portable.
  // `folders` lists data, saves and report in that order.
  const struct {
    const char* name;
    FolderChoice choice;
    FolderSearch search;
    FolderMode mode;
    GameFolders folders;
    bool notice;
  } kCases[] = {
      {"portable", {}, l.search(l.portable()), FolderMode::Portable, GameFolders::portable(l.portable()), false},
      {"portable folder read only",
       {},
       l.search(l.portable(), {l.portable() / "dat"}),
       FolderMode::Fallback,
       {l.portable(), player, player / "投稿.txt"},
       true},
      // Installed data is never written, even where the player could write it (as here).
      {"installed",
       {},
       l.search(l.prefix() / "bin"),
       FolderMode::Installed,
       {installed, player, player / "投稿.txt"},
       false},
      {"data folder chosen",
       {l.portable(), {}},
       l.search(l.prefix() / "bin"),
       FolderMode::Chosen,
       {l.portable(), player, player / "投稿.txt"},
       false},
      {"save folder chosen",
       {{}, l.root() / "s"},
       l.search(l.portable()),
       FolderMode::Portable,
       {l.portable(), l.root() / "s", l.root() / "s" / "投稿.txt"},
       false},
      {"both chosen",
       {installed, l.root() / "s"},
       l.search(l.root()),
       FolderMode::Chosen,
       {installed, l.root() / "s", l.root() / "s" / "投稿.txt"},
       false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto found = locate_game_folders(c.choice, c.search);
    // The string alternative carries the reason for a failed search. The assertion has to stop the
    // test here, as the std::get below would throw on it.
    ASSERT_TRUE(std::holds_alternative<LocatedFolders>(found)) << std::get<std::string>(found);
    const auto& f = std::get<LocatedFolders>(found);
    EXPECT_EQ(f.mode, c.mode);
    EXPECT_EQ(f.folders.data, c.folders.data);
    EXPECT_EQ(f.folders.saves, c.folders.saves);
    EXPECT_EQ(f.folders.report, c.folders.report);
    EXPECT_EQ(!f.notice.empty(), c.notice) << f.notice;
    // A notice has to name the folder that the saves go to instead.
    if (c.notice) {
      EXPECT_NE(f.notice.find(player.string()), std::string::npos) << f.notice;
    }
  }
}

// An absolute XDG folder wins over home, and a relative path in either counts as not set. With
// neither usable the result is empty, not some default. A trailing slash adds no empty element:
// "/x/data/" gives /x/data/holon.
TEST(GameFolders, ThePlayersFolderFollowsXdgDataHomeThenHome) {
  const struct {
    std::optional<std::string> home, xdg;
    std::optional<fs::path> folder;
  } kCases[] = {
      {"/h", std::nullopt, fs::path("/h/.local/share/holon")},
      {"/h", "/x/data/", fs::path("/x/data/holon")},
      {"/h", "", fs::path("/h/.local/share/holon")},  // empty: not set
      {"/h", "rel/data", fs::path("/h/.local/share/holon")},  // relative: ignored
      {std::nullopt, "/x", fs::path("/x/holon")},
      {std::nullopt, std::nullopt, std::nullopt},
      {"relative", std::nullopt, std::nullopt},
  };
  for (const auto& c : kCases) {
    FolderSearch s;
    s.home = c.home;
    s.xdg_data_home = c.xdg;
    EXPECT_EQ(player_data_folder(s), c.folder) << c.home.value_or("-") << " " << c.xdg.value_or("-");
  }
}

TEST(GameFolders, AStartWithoutDataOrPlayersFolderSaysWhereItLooked) {
  Layout l;
  fs::create_directories(l.prefix() / "bin");
  // Only bin exists so far, so the search fails, and its message must show the resolved share
  // folder.
  auto found = locate_game_folders({}, l.search(l.prefix() / "bin"));
  ASSERT_TRUE(std::holds_alternative<std::string>(found));
  EXPECT_NE(std::get<std::string>(found).find((l.prefix() / "share" / "holon").string()), std::string::npos);

  found = locate_game_folders({l.root() / "nothing", {}}, l.search(l.prefix() / "bin"));
  ASSERT_TRUE(std::holds_alternative<std::string>(found));
  EXPECT_NE(std::get<std::string>(found).find("nothing"), std::string::npos);

  // Installed, but no home to keep the save in.
  make_game_data(l.prefix() / "share" / "holon");
  FolderSearch homeless = l.search(l.prefix() / "bin");
  // The data is found this time, but without a home there is no place for the saves, so the
  // message must name the option that supplies one.
  homeless.home.reset();
  found = locate_game_folders({}, homeless);
  ASSERT_TRUE(std::holds_alternative<std::string>(found));
  EXPECT_NE(std::get<std::string>(found).find("--save-dir"), std::string::npos);
}

// The fresh save of a game folder, a file a name.
void write_fresh_save(const fs::path& data) {
  // Each file holds its own name, so a copy under the wrong name would show. Callers make the dat
  // folder first.
  for (const std::string& name : save_file_names()) write_bytes(data / "dat" / name, "fresh " + name + "\r\n");
}

TEST(SaveFolder, ANewPlayersFolderIsMadePrivateAndFilledFromTheFreshSave) {
  TempDir tmp;
  const GameFolders f = GameFolders::split(tmp.path() / "data", tmp.path() / "home" / "share" / "holon");
  make_game_data(f.data);
  write_fresh_save(f.data);
  // An empty string means success. The parents of the save folder are missing as well, so this
  // call has to make the whole path before seeding can copy into it.
  ASSERT_EQ(make_save_folder(f), "");
  // The mask keeps the nine permission bits, so the mode must be exactly 0700.
  EXPECT_EQ(fs::status(f.saves).permissions() & fs::perms::all, fs::perms::owner_all);
  ASSERT_EQ(seed_save_folder(f), "");
  for (const std::string& name : save_file_names()) EXPECT_EQ(read_bytes(f.saves / name), "fresh " + name + "\r\n");
  EXPECT_FALSE(fs::exists(f.saves / kSaveRecord));

  // A folder holding a save, or any part of one, or an unfinished one, is never filled again.
  write_bytes(f.saves / "my.dat", "played\r\n");
  ASSERT_EQ(seed_save_folder(f), "");
  EXPECT_EQ(read_bytes(f.saves / "my.dat"), "played\r\n");
  // With my_job.dat as the only file left, the folder still counts as holding a save: seeding
  // succeeds and adds nothing.
  for (const std::string& name : save_file_names()) {
    if (name != "my_job.dat") fs::remove(f.saves / name);
  }
  ASSERT_EQ(seed_save_folder(f), "");
  EXPECT_FALSE(fs::exists(f.saves / "my.dat"));
  fs::remove(f.saves / "my_job.dat");
  // No save file is left by now, so the record alone has to keep the folder from being filled.
  write_bytes(f.saves / kSaveRecord, "holon-save 1\n");
  ASSERT_EQ(seed_save_folder(f), "");
  EXPECT_FALSE(fs::exists(f.saves / "my.dat"));
}

TEST(SaveFolder, APortableFolderIsItsOwnSave) {
  TempDir tmp;
  const GameFolders f = GameFolders::portable(tmp.path());
  make_game_data(f.data);
  ASSERT_EQ(make_save_folder(f), "");
  EXPECT_EQ(seed_save_folder(f), "");  // nothing to copy from: the save is the folder's own
  // The data folder has dat and cg in it, so an empty save folder also shows that the two are not
  // the same path.
  EXPECT_TRUE(fs::is_empty(f.saves));
}

TEST(SaveFolder, FaultsAreReportedAndLeaveNothingHalfMade) {
  TempDir tmp;
  const fs::path data = tmp.path() / "data";
  make_game_data(data);
  write_fresh_save(data);
  // The other fresh files stay in place, so seeding could copy some of them before it meets the
  // gap. It has to name the missing file and still leave the save folder empty.
  fs::remove(data / "dat" / "my_waza.dat");
  const GameFolders missing_fresh = GameFolders::split(data, tmp.path() / "saves");
  ASSERT_EQ(make_save_folder(missing_fresh), "");
  EXPECT_NE(seed_save_folder(missing_fresh).find("my_waza.dat"), std::string::npos);
  EXPECT_TRUE(fs::is_empty(missing_fresh.saves));  // no partial save

  write_bytes(tmp.path() / "file", "x");
  // A plain file stands first at the save folder's own path, then in the middle of it. Neither can
  // become a folder, even for root, so the failure does not hang on permissions.
  for (const fs::path& saves : {tmp.path() / "file", tmp.path() / "file" / "below"}) {
    const std::string e = make_save_folder(GameFolders::split(data, saves));
    EXPECT_NE(e.find(saves.string()), std::string::npos) << e;
  }
}

TEST(CommandLine, ReadsTheFolderAndSoundfontOptionsAndLeavesQtsOwn) {
  using A = CommandLine::Action;
  // The first bad argument decides: "--bogus" before "--help" is still an error. Help wins over a
  // later "--version", and folder options after "--version" are still read. An option without its
  // value and one with an empty value after "=" are both errors.
  const struct {
    // The arguments come without the program's name, so the parser must treat the first entry as
    // an option already.
    std::vector<const char*> args;
    A action;
    const char* data_dir;
    const char* save_dir;
    const char* error;  // a part of the message
    const char* soundfont = "";
  } kCases[] = {
      {{}, A::Run, "", "", ""},
      {{"--data-dir", "/d", "--save-dir", "/s"}, A::Run, "/d", "/s", ""},
      {{"--data-dir=/d", "--save-dir=s"}, A::Run, "/d", "s", ""},
      {{"-platform", "offscreen", "--style=fusion", "-reverse", "--save-dir", "/s"}, A::Run, "", "/s", ""},
      {{"--help"}, A::Help, "", "", ""},
      {{"--version", "--data-dir", "/d"}, A::Version, "/d", "", ""},
      {{"--help", "--version"}, A::Help, "", "", ""},
      {{"--bogus"}, A::Error, "", "", "--bogus"},
      {{"-data-dir", "/d"}, A::Error, "", "", "-data-dir"},
      {{"--help=yes"}, A::Error, "", "", "--help"},
      {{"game"}, A::Error, "", "", "game"},
      {{"--data-dir"}, A::Error, "", "", "--data-dir"},
      {{"--save-dir="}, A::Error, "", "", "--save-dir"},
      {{"-platform"}, A::Error, "", "", "-platform"},
      {{"--bogus", "--help"}, A::Error, "", "", "--bogus"},
      {{"--soundfont", "/x/gm.sf3", "--save-dir", "/s"}, A::Run, "", "/s", "", "/x/gm.sf3"},
      {{"--soundfont=my font.sf2"}, A::Run, "", "", "", "my font.sf2"},
      {{"--soundfont"}, A::Error, "", "", "--soundfont"},
      {{"--soundfont="}, A::Error, "", "", "--soundfont"},
  };
  for (const auto& c : kCases) {
    // For the empty row the count is 0 and the pointer may be null, so the parser must not read
    // through it.
    const CommandLine cl = parse_command_line(static_cast<int>(c.args.size()), c.args.data());
    const std::string what = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(cl.action, c.action) << what;
    // After an error only the message is checked, so these rows promise nothing about the folders
    // or the soundfont.
    if (c.action == A::Error) {
      EXPECT_NE(cl.error.find(c.error), std::string::npos) << cl.error;
    } else {
      EXPECT_EQ(cl.folders.data_dir, c.data_dir) << what;
      EXPECT_EQ(cl.folders.save_dir, c.save_dir) << what;
      EXPECT_EQ(cl.soundfont, c.soundfont) << what;
    }
  }
}

}  // namespace
}  // namespace holon
