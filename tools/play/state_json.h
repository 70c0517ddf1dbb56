// The game state as JSON: every variable of the record under its own name.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace holon {

struct GameState;

// One line of JSON: integers as numbers, flags as true/false, texts in UTF-8, tables as arrays.
std::string state_json(const GameState& s);

// The names of the variables that hold other values in `a` than in `b`, in the record's order.
std::vector<std::string_view> state_differences(const GameState& a, const GameState& b);

// Where each dumped variable lies in GameState, so a check can tell that none is missing.
struct StateField {
  const char* name;
  size_t offset, size, align;
};
std::vector<StateField> state_fields();

}  // namespace holon
