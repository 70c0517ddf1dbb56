// The pictures and music a game folder's data asks for, and the checks of those files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "datcheck/datcheck.h"

namespace holon::datcheck {

// How the game shows a picture, which fixes its size and whether it is drawn on the key colour.
enum class Look {
  Sprite,  // 64 x 64, zoomed in over the scene; the bottom-left pixel is the key colour
  Background,  // 64 x 64, stretched over the picture box
  Portrait,  // 128 x 128: partners, visitors, summons, story pictures
  Title,  // 573 x 433
};

// The transparent colour every sprite is drawn on.
inline constexpr uint32_t kKeyColour = 0xFF00FF;

struct MediaNeeds {
  struct Need {
    std::string file;  // relative to the game folder: "cg/e12.bmp", "dat/christ.mid"
    Look look;  // pictures only
    std::string by;  // where the data names it ("dat/enemy.dat:103"); empty for a fixed name
  };
  std::vector<Need> pictures, music;

  void picture(const std::string& utf8_name, Look look, const std::string& by = "") {
    pictures.push_back({"cg/" + utf8_name, look, by});
  }
  void piece(const std::string& utf8_base_name, const std::string& by) {
    music.push_back({"dat/" + utf8_base_name + ".mid", Look::Sprite, by});
  }
};

// The base name of the piece a music item of value v (0..21) plays.
const char* music_item_piece(int v);

// Adds the pictures the game loads by fixed names.
void add_fixed_pictures(MediaNeeds& needs);

// Checks each needed file once: present, loadable, 24-bit BMP where named .bmp, the size of its
// look, the key colour in a sprite's bottom-left pixel; MIDI files well formed.
void check_media(const std::filesystem::path& dir, const MediaNeeds& needs, std::vector<Violation>& out);

// What is wrong with a Standard MIDI File's bytes, empty when nothing.
std::string midi_fault(const std::string& bytes);

}  // namespace holon::datcheck
