// The events of the road roll of a walk.
#pragma once

#include <cstdint>

namespace holon {

struct Game;

// Runs the event of roll e (0..68) with main_com hidden and "トコトコ" just shown.
void road_event(Game& g, int32_t e);

}  // namespace holon
