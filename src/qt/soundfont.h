// Which General MIDI soundfont the music plays with. A player's own choice comes first: the
// option --soundfont, then the settings file's soundfont=, then $HOLON_SOUNDFONT; without one,
// the system's: Debian's default-GM alternatives, then the soundfont packages' own files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace holon::qt {

struct SoundfontChoice {
  std::filesystem::path path;  // empty: none of the system's is there
  std::string chosen_by;  // "--soundfont", "settings.conf", "HOLON_SOUNDFONT"; empty: the system's
};

// The system's soundfonts, most preferred first.
const std::vector<std::filesystem::path>& system_soundfonts();

// `option` and `setting` are empty when not given; `env` may be null. A choice is taken as it is,
// even when its file is missing (the player is then told that file cannot be read); otherwise
// the first of `system` that exists.
SoundfontChoice choose_soundfont(const std::string& option, const std::string& setting, const char* env,
                                 const std::vector<std::filesystem::path>& system = system_soundfonts());

}  // namespace holon::qt
