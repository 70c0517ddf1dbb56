/*
 * Turns a MIDI file into a WAV held first entirely in memory. render_midi checks both inputs, then
 * builds settings, synthesiser and player, each made from the one before, and pulls fixed blocks
 * of samples until the piece and its tail are done. It then measures the samples and hands them to
 * write_wav. The owning pointers are declared in that same order, so they are released in reverse,
 * the player before the synthesiser it uses.
 */
#include "music/render.h"

#include <fluidsynth.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

namespace holon::music {
namespace {

// The delete function is a template argument, so the deleter holds no state and a unique_ptr can
// be made from the bare pointer alone.
template <class T, auto Deleter>
struct Deleting {
  void operator()(T* p) const { Deleter(p); }
};
using Settings = std::unique_ptr<fluid_settings_t, Deleting<fluid_settings_t, delete_fluid_settings>>;
using Synth = std::unique_ptr<fluid_synth_t, Deleting<fluid_synth_t, delete_fluid_synth>>;
using Player = std::unique_ptr<fluid_player_t, Deleting<fluid_player_t, delete_fluid_player>>;

// Least significant byte first, as WAV wants: 44100 is 0xAC44, so with 4 bytes it goes out as 44
// AC 00 00.
void put_le(std::vector<char>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void write_wav(const std::filesystem::path& path, const std::vector<int16_t>& samples) {
  const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  std::vector<char> h;
  h.insert(h.end(), {'R', 'I', 'F', 'F'});
  // This size counts what follows the field itself: the other 36 bytes of the 44-byte header, then
  // the samples.
  put_le(h, 36 + data, 4);
  h.insert(h.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put_le(h, 16, 4);
  put_le(h, 1, 2);  // PCM
  put_le(h, 2, 2);  // stereo
  put_le(h, kSampleRate, 4);
  // Bytes per second: a frame is two channels of 2 bytes, so 44100 * 4 = 176400.
  put_le(h, kSampleRate * 4, 4);
  put_le(h, 4, 2);
  put_le(h, 16, 2);
  h.insert(h.end(), {'d', 'a', 't', 'a'});
  put_le(h, data, 4);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(h.data(), static_cast<std::streamsize>(h.size()));
  std::vector<char> body;
  body.reserve(data);
  for (int16_t s : samples) put_le(body, static_cast<uint16_t>(s), 2);
  out.write(body.data(), static_cast<std::streamsize>(body.size()));
  out.flush();
  // A stream's error state sticks, so one check after the flush covers the open and both writes.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

RenderResult render_midi(const std::filesystem::path& midi, const std::filesystem::path& wav,
                         const std::string& soundfont, double tail_seconds) {
  if (!fluid_is_midifile(midi.c_str())) throw std::runtime_error(midi.string() + " is not a MIDI file");
  if (!fluid_is_soundfont(soundfont.c_str())) throw std::runtime_error(soundfont + " is not a soundfont");

  Settings settings(new_fluid_settings());
  if (!settings) throw std::runtime_error("FluidSynth: no settings");
  fluid_settings_setnum(settings.get(), "synth.sample-rate", kSampleRate);
  fluid_settings_setnum(settings.get(), "synth.gain", 0.5);
  fluid_settings_setint(settings.get(), "synth.lock-memory", 0);
  // The player advances with the rendered samples, not with the wall clock.
  fluid_settings_setstr(settings.get(), "player.timing-source", "sample");
  Synth synth(new_fluid_synth(settings.get()));
  if (!synth) throw std::runtime_error("FluidSynth: no synthesiser");
  if (fluid_synth_sfload(synth.get(), soundfont.c_str(), 1) == FLUID_FAILED) {
    throw std::runtime_error("cannot load the soundfont " + soundfont);
  }
  Player player(new_fluid_player(synth.get()));
  if (!player || fluid_player_add(player.get(), midi.c_str()) != FLUID_OK ||
      fluid_player_play(player.get()) != FLUID_OK) {
    throw std::runtime_error("cannot play " + midi.string());
  }

  constexpr int kBlock = 512;
  constexpr size_t kMaxFrames = static_cast<size_t>(kSampleRate) * 60 * 30;  // never more than 30 minutes
  std::vector<int16_t> samples;
  int16_t block[2 * kBlock];
  auto render = [&] {
    // Both channels share one array: left starts at 0, right at 1, each with a step of 2, which
    // gives L R L R.
    fluid_synth_write_s16(synth.get(), kBlock, block, 0, 2, block, 1, 2);
    samples.insert(samples.end(), block, block + 2 * kBlock);
  };
  // The piece ends at its last tick. (The player itself reports its end only after the notes
  // have died away and a grace period, which would pad every render with silence.)
  auto at_end = [&] {
    // Without the test for total > 0, a total of 0 would end the piece at tick 0, before any block
    // was rendered.
    const int total = fluid_player_get_total_ticks(player.get());
    return fluid_player_get_status(player.get()) != FLUID_PLAYER_PLAYING ||
           (total > 0 && fluid_player_get_current_tick(player.get()) >= total);
  };
  while (!at_end()) {
    if (samples.size() / 2 >= kMaxFrames) throw std::runtime_error(midi.string() + " plays longer than 30 minutes");
    render();
  }
  const size_t tail = static_cast<size_t>(std::max(tail_seconds, 0.0) * kSampleRate);
  // The tail is rounded up to whole blocks: 1 second is 44100 frames, so 87 blocks or 44544 frames
  // are added.
  for (size_t done = 0; done < tail; done += kBlock) render();

  RenderResult r;
  r.seconds = static_cast<double>(samples.size() / 2) / kSampleRate;
  double sum = 0;
  int peak = 0;
  for (int16_t s : samples) {
    sum += static_cast<double>(s) * s;
    // As an int, -32768 has the absolute value 32768, which gives a peak of exactly 1.0.
    peak = std::max(peak, std::abs(static_cast<int>(s)));
  }
  if (!samples.empty()) r.rms = std::sqrt(sum / static_cast<double>(samples.size())) / 32768.0;
  r.peak = peak / 32768.0;
  write_wav(wav, samples);
  return r;
}

}  // namespace holon::music
