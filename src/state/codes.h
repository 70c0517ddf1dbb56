// The code tables: status labels, element labels and job names (CP932).
#pragma once

#include <cstdint>
#include <string>

namespace holon {

// Label of a first status (0..6); empty for codes without a label.
const std::string& st1_label(int32_t code);
// Label of a second status for the player (0..12).
const std::string& st2_label_player(int32_t code);
// Label of a second status for the enemy: as the player's, but support (5) shows nothing.
const std::string& st2_label_enemy(int32_t code);
// Label of an element code 0..4; empty otherwise.
const std::string& element_label(int32_t code);
// Name of job 0..49 (33..49 empty); empty outside the table.
const std::string& job_name(int32_t index);

}  // namespace holon
