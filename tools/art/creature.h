// Creatures: enemies and other beings drawn from a body plan, colours and features.
#pragma once

#include <set>
#include <string>

#include "art/raster.h"
#include "art/recipes.h"

namespace holon::art {

// Everything that decides a creature's picture.
struct Look {
  std::string plan = "blob";  // body plan: blob beast bird bug humanoid machine plant mushroom ghost
                              // fish golem eye book crab ... (the full table is in plans.cpp)
  int variant = 0;  // a plan's sub-form (ears, wings, hats, ...)
  Rgb body = 0x88CC66, second = 0xEEDDAA, accent = 0xFFCC44, eye = 0x302030, ink = 0x1A1420;
  Rgb skin = 0xF6D2B0;  // faces of people
  double size = 18;  // half-extent of the main body in pixels
  double cx = 32, ground = 60;
  int element = 0;  // 0 none, 1 sun, 2 moon, 3 holy, 4 evil
  std::string eyes = "cute";  // dots cute angry sleepy glow hollow cyclops many
  std::string mouth = "smile";
  std::set<std::string> feats;  // crown horns halo spikes spots stripes sparkles aura wings tail ...
  uint64_t seed = 1;
};

// The look of enemy n (0..149): its name, element, land and slot decide the plan and features.
Look enemy_look(const Book& book, int n);
// A being described wholly by a recipe entry (plan, variant, colours, eyes, mouth, feats, size).
Look recipe_look(const Book& book, const Entry& e, int land);

// Draws the creature on a transparent 64 x 64 canvas (or w x h, centred the same way).
Canvas creature(const Look& look, int w = 64, int h = 64);

// Applies a recipe's look lines (plan, variant, body, second, accent, eye, skin, size, eyes,
// mouth, feats, at) onto a look; colours resolve against the palette.
void apply_look_lines(Look& look, const Entry& e, const Palette& pal);

}  // namespace holon::art
