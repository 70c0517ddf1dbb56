// Scenes: backgrounds and story pictures drawn from a list of commands (`KEY ARGS...` lines of
// a recipe), back to front, on a 64 x 64 canvas. The commands are listed in content/art/README.md.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "art/raster.h"
#include "art/recipes.h"

namespace holon::art {

struct SceneCtx {
  Canvas& c;
  const Book& book;
  const Palette& pal;
  Dice dice;
  int land;
  int depth = 0;  // nesting of `map`/`place` commands

  Rgb colour(const Line& l, size_t i) const;  // required colour argument
  Rgb colour(const Line& l, size_t i, Rgb fallback) const;  // optional
  Rgb colour(const Line& l, size_t i, const std::string& palette_name, Rgb fallback) const;
};

using SceneCommand = std::function<void(SceneCtx&, const Line&)>;
using CommandTable = std::map<std::string, SceneCommand>;

// The commands, registered by the two halves of the scene module.
void add_land_commands(CommandTable& t);  // sky, light, terrain, weather
void add_prop_commands(CommandTable& t);  // buildings, furniture, things, figures, creatures
void add_sprite_commands(CommandTable& t);  // chests, clouds, drops, splashes: things on the key
void add_face_commands(CommandTable& t);  // portraits: backdrop, face
const CommandTable& scene_commands();

// Runs every line of the entry on the canvas; skips the keys in `skip` (a block's settings).
void run_scene(SceneCtx& ctx, const Entry& e);

// Lines that configure a block rather than draw.
bool is_setting(const std::string& key);

}  // namespace holon::art
