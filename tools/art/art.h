// holon-art: every picture of the game folder's cg/, drawn from the recipes of content/art/.
#pragma once

#include <QImage>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "art/recipes.h"

namespace holon::art {

// What a picture is for, which decides its size and whether it is drawn on the key colour.
enum class Use {
  Sprite,  // 64 x 64 on the key colour (bottom-left pixel), zoomed in over the background
  Background,  // 64 x 64, no transparency
  Portrait,  // 128 x 128, no transparency
  Title,  // 573 x 433
  Effect,  // 32 x 32 on the key colour (the built-in "効果UP!!" frames)
};

struct Picture {
  std::string file;  // e.g. "e12.bmp"
  Use use;
  std::string kind;  // recipe family: title map place event tochi enemy special partner person summon story effect
  std::string id;  // recipe id or number within the family
};

int width_of(Use u);
int height_of(Use u);

// Every picture to draw, in a fixed order; each file name once.
std::vector<Picture> picture_list(const Book& book);

// Draws one picture at its final size. Throws ArtError naming the recipe at fault.
QImage render(const Book& book, const Picture& pic);

// Draws every picture into dir (created if needed); prints one line a failure to `err`.
// Returns the number of pictures written.
int write_all(const Book& book, const std::filesystem::path& dir);

// One labelled review sheet of every picture in a cg folder (sprites shown over a checker).
// Each picture is scaled by a whole factor to fit a cell of `cell` pixels.
QImage contact_sheet(const std::filesystem::path& cg_dir, const std::string& only_prefix = "", int cell = 128);

// The four 32 x 32 frames of the "効果UP!!" effect as C++ source (0xRRGGBB rows, key colour
// in the bottom-left pixel): src/core/effect_frames.cpp, committed; a test keeps it equal.
std::string effect_source(const Book& book);

// The program's icon (the heroine's face on a transparent ground) at a desktop size: 16, 24,
// 32, 48, 64, 128 or 256 pixels, each a whole multiple of a small drawing.
std::vector<int> icon_sizes();
QImage icon_picture(int size);
// Every size as DIR/NxN/apps/NAME.png (the icon theme layout); returns the number written.
int write_icons(const std::filesystem::path& dir, const std::string& name);

}  // namespace holon::art
