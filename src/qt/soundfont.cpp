/*
 * Settles on one soundfont path by trying the sources in a fixed order and stopping at the first
 * that yields one, so the disk is looked at only when the player has made no choice.
 */
#include "qt/soundfont.h"

#include <system_error>

namespace holon::qt {

const std::vector<std::filesystem::path>& system_soundfonts() {
  static const std::vector<std::filesystem::path> kPaths = {
      "/usr/share/sounds/sf2/default-GM.sf2",        "/usr/share/sounds/sf3/default-GM.sf3",
      "/usr/share/sounds/sf2/FluidR3_GM.sf2",        "/usr/share/sounds/sf3/MuseScore_General.sf3",
      "/usr/share/sounds/sf2/TimGM6mb.sf2",          "/usr/share/sounds/sf3/MuseScore_General_Lite.sf3",
      "/usr/share/sounds/sf2/MuseScore_General.sf2",
  };
  return kPaths;
}

SoundfontChoice choose_soundfont(const std::string& option, const std::string& setting, const char* env,
                                 const std::vector<std::filesystem::path>& system) {
  if (!option.empty()) return {option, "--soundfont"};
  if (!setting.empty()) return {setting, "settings.conf"};
  // A variable that is set but empty counts as not set.
  if (env && env[0]) return {env, "HOLON_SOUNDFONT"};
  for (const auto& p : system) {
    // With the error code, a path that cannot be examined is passed over instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) return {p, ""};
  }
  return {};
}

}  // namespace holon::qt
