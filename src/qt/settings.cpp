/*
 * Turns the settings into lines of key=value text and back. Loading starts from the defaults and
 * overwrites a field only when its line parses and is in range, so a damaged line costs that one
 * setting and no other. Saving writes the whole set anew, so comments and unknown keys in the old
 * file do not survive it. The two key lists must stay in step: a key written but not read would be
 * lost at the next start.
 */
#include "qt/settings.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>

#include "form/atomic_write.h"

namespace holon::qt {
namespace fs = std::filesystem;

namespace {

std::optional<int> whole_number(std::string_view v) {
  int n = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  // The whole text must be the number: "75" gives 75, while "75%", " 75" and an empty value give
  // nullopt.
  if (ec != std::errc() || end != v.data() + v.size()) return std::nullopt;
  return n;
}

}  // namespace

std::optional<fs::path> settings_file() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative path counts as unset and falls through to HOME, so the file's place never depends
  // on the working directory.
  if (config && config[0] == '/') return fs::path(config) / "holon" / "settings.conf";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return fs::path(home) / ".config" / "holon" / "settings.conf";
  return std::nullopt;
}

Settings load_settings(const fs::path& file) {
  Settings s;
  std::ifstream in(file);
  std::string line;
  // A settings file is a few short lines; anything longer is not ours.
  for (int n = 0; n < 100 && std::getline(in, line); ++n) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto eq = line.find('=');
    if (line.empty() || line[0] == '#' || eq == std::string::npos) continue;
    const std::string_view key = std::string_view(line).substr(0, eq);
    if (key == "soundfont") {
      // Taken before the number check, which a path would fail. The split is at the first '=', so
      // "soundfont=/a=b.sf2" keeps "/a=b.sf2".
      s.soundfont = line.substr(eq + 1);
      continue;
    }
    const auto value = whole_number(std::string_view(line).substr(eq + 1));
    if (!value) continue;
    // "volume=150" is passed over, leaving the default or an earlier line's value; of several good
    // lines the last wins.
    if (key == "volume" && *value >= 0 && *value <= 100) s.volume = *value;
    if (key == "muted" && (*value == 0 || *value == 1)) s.muted = *value == 1;
    if (key == "scale" && *value >= 0 && *value <= 3) s.scale = *value;
    if (key == "full_screen" && (*value == 0 || *value == 1)) s.full_screen = *value == 1;
    if (key == "message_speed" && *value >= 0 && *value <= 3) s.message_speed = *value;
  }
  return s;
}

bool save_settings(const fs::path& file, const Settings& s) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  std::ostringstream out;
  out << "# holon: the window's settings\n"
      << "volume=" << s.volume << "\n"
      << "muted=" << (s.muted ? 1 : 0) << "\n"
      << "scale=" << s.scale << "\n"
      << "full_screen=" << (s.full_screen ? 1 : 0) << "\n"
      << "message_speed=" << s.message_speed << "\n";
  // A file name cannot hold a line break here; one that does is not kept.
  if (!s.soundfont.empty() && s.soundfont.find_first_of("\r\n") == std::string::npos) {
    out << "soundfont=" << s.soundfont << "\n";
  }
  return write_file_atomic(file, out.str());
}

}  // namespace holon::qt
