// Where the synthesiser's sound goes: an audio driver of FluidSynth (PulseAudio, which PipeWire
// also serves, then ALSA), a "null" output that renders at a sound card's pace and discards the
// sound, or a test's own. The music player opens an output only while a piece plays and closes
// it when none does; an output renders by calling the synthesiser's render function from its
// own thread, and a lost output (the sound server went away) simply stops calling it.
#pragma once

#include <fluidsynth.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace holon::qt {

struct FluidLibrary;

// The synthesiser's rendering, in FluidSynth's form: `len` frames into `out` (and `fx`).
struct RenderFunction {
  int (*fn)(void* data, int len, int nfx, float* fx[], int nout, float* out[]) = nullptr;
  void* data = nullptr;
  int operator()(int len, int nfx, float* fx[], int nout, float* out[]) const {
    return fn(data, len, nfx, fx, nout, out);
  }
};

// An open output; closing it (the destructor) ends its calls to the render function.
class MusicOutput {
 public:
  virtual ~MusicOutput() = default;
};

// What an output is opened with. `settings` may be changed (the driver's name) by the opener,
// which runs on the player's own thread, never two at a time.
struct OutputRequest {
  const FluidLibrary* fl = nullptr;
  fluid_settings_t* settings = nullptr;
  double sample_rate = 44100;
  RenderFunction render;
};

// Opens an output, or returns nullptr with `why` set (UTF-8, for the log line).
using OutputOpener = std::function<std::unique_ptr<MusicOutput>(OutputRequest& request, std::string* why)>;

// The drivers tried in order; the first that opens is used. "null": rendered at a sound card's
// pace and discarded.
OutputOpener driver_outputs(std::vector<std::string> drivers);

}  // namespace holon::qt
