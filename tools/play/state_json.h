// The game state as JSON: every variable of the record under its own name.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace holon {

struct GameState;

// One line of JSON: integers as numbers, flags as true/false, texts in UTF-8, tables as arrays.
std::string state_json(const GameState& s);

// Where each dumped variable lies in GameState, so a check can tell that none is missing.
struct StateField {
  const char* name;
  size_t offset, size, align;
};
std::vector<StateField> state_fields();

}  // namespace holon
