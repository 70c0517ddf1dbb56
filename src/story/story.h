// The story viewer: story chapters and the staff roll in the second window.
#pragma once

#include <cstdint>

namespace holon {

struct Game;

// Opens story chapter `chapter` in the story window.
void open_story(Game& g, int32_t chapter);

}  // namespace holon
