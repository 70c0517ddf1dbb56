// The four 32 x 32 frames k1..k4 of the "効果UP!!" effect, drawn by holon-art from content/art/
// into effect_frames.cpp (committed; tests/art checks it against the generator) and compiled in:
// rows top to bottom, one 0xRRGGBB value a pixel, the bottom-left pixel the transparent colour.
#pragma once

#include <cstdint>

namespace holon {

inline constexpr int kEffectFrameSize = 32;
extern const uint32_t kEffectFrames[4][kEffectFrameSize * kEffectFrameSize];

}  // namespace holon
