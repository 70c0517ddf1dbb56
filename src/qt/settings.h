// The player's settings of the window (music volume and mute, scale, full screen, message speed,
// soundfont), kept in one small file in the player's config folder. A missing or broken file means the defaults, never
// an error.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace holon::qt {

struct Settings {
  int volume = 100;  // music volume in per cent, 0..100
  bool muted = false;
  int scale = 0;  // the window's scale 1..3; 0: not chosen yet (the largest the screen has room for)
  std::string soundfont{};  // the player's own soundfont file; empty: the system's
  bool full_screen = false;
  int message_speed = 0;  // 0 the game's own timing, 1 x2, 2 x4, 3 the fastest (qt/pace.h)

  // The music level the settings give, 0..1.
  double music_level() const { return muted ? 0.0 : volume / 100.0; }
  bool operator==(const Settings&) const = default;
};

// $XDG_CONFIG_HOME/holon/settings.conf, else ~/.config/holon/settings.conf; nullopt without either.
std::optional<std::filesystem::path> settings_file();

// Reads the settings; each value that is missing or out of range keeps its default.
Settings load_settings(const std::filesystem::path& file);
// Writes the settings (a new file renamed over the old one); false when it cannot.
bool save_settings(const std::filesystem::path& file, const Settings& s);

}  // namespace holon::qt
