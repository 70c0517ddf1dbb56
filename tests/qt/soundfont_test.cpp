// Which soundfont the music plays with: the player's own choice first (the option, then the
// settings file, then the environment), taken as it is; else the first of the system's there.
#include "qt/soundfont.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace holon {
namespace {

namespace fs = std::filesystem;

TEST(Soundfont, AChoiceComesFirstThenTheSystemsInOrder) {
  const fs::path dir = fs::temp_directory_path() / ("holon-soundfont-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "folder.sf2");
  std::ofstream(dir / "second.sf3") << "x";
  std::ofstream(dir / "third.sf2") << "x";
  const std::vector<fs::path> system = {dir / "first-missing.sf2", dir / "folder.sf2", dir / "second.sf3",
                                        dir / "third.sf2"};
  const struct {
    const char *option, *setting, *env, *path, *chosen_by;
  } kCases[] = {
      {"/o.sf2", "/s.sf2", "/e.sf2", "/o.sf2", "--soundfont"},
      {"", "/s.sf2", "/e.sf2", "/s.sf2", "settings.conf"},
      {"", "", "/e.sf2", "/e.sf2", "HOLON_SOUNDFONT"},
      {"", "", nullptr, "second.sf3", ""},  // the first file there; a folder is not one
      {"", "", "", "second.sf3", ""},
      {"/missing.sf2", "", nullptr, "/missing.sf2", "--soundfont"},  // as it is: its notice names it
  };
  for (const auto& c : kCases) {
    const qt::SoundfontChoice got = qt::choose_soundfont(c.option, c.setting, c.env, system);
    const fs::path want = c.path[0] == '/' ? fs::path(c.path) : dir / c.path;
    EXPECT_EQ(got.path, want) << c.option << "|" << c.setting;
    EXPECT_EQ(got.chosen_by, c.chosen_by) << c.option << "|" << c.setting;
  }
  EXPECT_TRUE(qt::choose_soundfont("", "", nullptr, {dir / "none.sf2"}).path.empty());
  EXPECT_EQ(qt::system_soundfonts().front(), "/usr/share/sounds/sf2/default-GM.sf2");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace holon
