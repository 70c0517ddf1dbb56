// General MIDI names: the 128 melodic programs and the percussion keys of channel 10, as the
// music sources spell them (lower case, words joined by '_').
#pragma once

#include <string_view>

namespace holon::music {

// The program number 0..127 of an instrument name, or -1.
int gm_program(std::string_view name);
// The percussion key of a drum name (kick, snare, hat, ...), or -1.
int gm_drum(std::string_view name);

}  // namespace holon::music
