#include "qt/music_player.h"

#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <fstream>
#include <future>
#include <mutex>
#include <thread>

#include "form/game_error.h"
#include "qt/fluid_library.h"

namespace holon::qt {
namespace {

// The synthesiser with its output; made and filled off the GUI thread. The output renders
// through render(), under `lock`: the GUI thread takes the same lock to make, stop and delete
// FluidSynth players, whose callbacks run inside the rendering.
struct Synth {
  std::unique_ptr<FluidLibrary> fl;  // null: the library could not be opened
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  fluid_audio_driver_t* driver = nullptr;
  bool sound_loaded = false;
  std::mutex lock;
  // The "null" output: a thread that renders at the pace of a sound card and discards it.
  std::thread null_output;
  std::atomic<bool> quit{false};

  Synth() = default;
  Synth(const Synth&) = delete;
  Synth& operator=(const Synth&) = delete;
  ~Synth() {
    quit = true;
    if (null_output.joinable()) null_output.join();
    if (driver) fl->delete_fluid_audio_driver(driver);
    if (synth) fl->delete_fluid_synth(synth);
    if (settings) fl->delete_fluid_settings(settings);
  }

  bool audible() const { return (driver || null_output.joinable()) && sound_loaded; }

  static int render(void* data, int len, int nfx, float* fx[], int nout, float* out[]) {
    auto* self = static_cast<Synth*>(data);
    std::lock_guard<std::mutex> hold(self->lock);
    return self->fl->fluid_synth_process(self->synth, len, nfx, fx, nout, out);
  }

  void run_null_output() {
    double rate = 44100;
    fl->fluid_settings_getnum(settings, "synth.sample-rate", &rate);
    constexpr int kFrames = 512;
    std::vector<float> left(kFrames), right(kFrames);
    const auto period = std::chrono::duration<double>(kFrames / rate);
    auto next = std::chrono::steady_clock::now();
    while (!quit) {
      std::fill(left.begin(), left.end(), 0.f);
      std::fill(right.begin(), right.end(), 0.f);
      float* out[2] = {left.data(), right.data()};
      render(this, kFrames, 0, nullptr, 2, out);
      next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(period);
      std::this_thread::sleep_until(next);
    }
  }
};

std::unique_ptr<Synth> make_synth(const MusicPlayer::Options& o) {
  auto s = std::make_unique<Synth>();
  std::string why;
  s->fl = FluidLibrary::open(&why);
  if (!s->fl) {
    std::fprintf(stderr, "holon: the music cannot play: %s\n", why.c_str());
    return s;
  }
  const FluidLibrary& fl = *s->fl;
  s->settings = fl.new_fluid_settings();
  if (!s->settings) return s;
  fl.fluid_settings_setnum(s->settings, "synth.gain", 0.5);
  fl.fluid_settings_setint(s->settings, "synth.lock-memory", 0);
  // A restart after a natural end keeps the last notes' release; a new piece resets on its own.
  fl.fluid_settings_setint(s->settings, "player.reset-synth", 0);
  for (const auto& [name, value] : o.settings) fl.fluid_settings_setstr(s->settings, name.c_str(), value.c_str());
  s->synth = fl.new_fluid_synth(s->settings);
  if (!s->synth) return s;
  // The output first: without one there is nothing to load the soundfont for.
  std::string fallback;  // FluidSynth's own choice, as the fresh settings hold it
  char* own = nullptr;
  if (fl.fluid_settings_dupstr(s->settings, "audio.driver", &own) == FLUID_OK && own) {
    fallback = own;
    fl.fluid_free(own);
  }
  for (const std::string& d : o.drivers) {
    if (d == "null") {
      s->null_output = std::thread([raw = s.get()] { raw->run_null_output(); });
      break;
    }
    const std::string name = d == "default" ? fallback : d;
    if (name.empty()) continue;
    fl.fluid_settings_setstr(s->settings, "audio.driver", name.c_str());
    s->driver = fl.new_fluid_audio_driver2(s->settings, &Synth::render, s.get());
    if (s->driver) break;
  }
  if (!s->driver && !s->null_output.joinable()) return s;
  s->sound_loaded = fl.fluid_synth_sfload(s->synth, o.soundfont.c_str(), 1) != FLUID_FAILED;
  return s;
}

// A Standard MIDI File in outline: the header chunk, then whole chunks, at least one track.
bool looks_like_midi(const std::vector<char>& b) {
  auto u32 = [&](size_t at) {
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) | (uint32_t(uint8_t(b[at + 2])) << 8) |
           uint32_t(uint8_t(b[at + 3]));
  };
  if (b.size() < 14 || std::string(b.data(), 4) != "MThd" || u32(4) < 6) return false;
  const int format = (uint8_t(b[8]) << 8) | uint8_t(b[9]);
  if (format > 2) return false;
  size_t at = 8 + u32(4);
  int tracks = 0;
  while (at + 8 <= b.size()) {
    const uint32_t len = u32(at + 4);
    if (len > b.size() - at - 8) return false;
    if (std::string(b.data() + at, 4) == "MTrk") ++tracks;
    at += 8 + len;
  }
  return tracks > 0 && at == b.size();
}

constexpr std::uintmax_t kMaxMidiBytes = 16u << 20;

}  // namespace

struct MusicPlayer::Impl {
  Options opt;
  std::future<std::unique_ptr<Synth>> loading;
  std::unique_ptr<Synth> synth;  // once set up
  std::vector<char> piece;       // the current piece's file, empty: none
  bool want_play = false;        // play asked for, waiting for the synthesiser
  bool deferred = false;         // no set-up until preload()
  fluid_player_t* player = nullptr;
  bool ended = false;
  std::function<void()> on_ended;
  std::function<void()> on_unheard;
  bool told_unheard = false;
  double level = 1.0;  // the player's volume, 0 (muted) to 1

  // The synthesiser's gain for the player's volume; at full volume the gain the music is made for.
  static constexpr double kFullGain = 0.5;
  void apply_level() {
    if (!synth || !synth->synth) return;
    std::lock_guard<std::mutex> hold(synth->lock);
    synth->fl->fluid_synth_set_gain(synth->synth, static_cast<float>(kFullGain * level));
  }
  QTimer timer;

  bool audible() const { return synth && synth->audible(); }

  void collect() {
    if (loading.valid() && loading.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
      synth = loading.get();
      apply_level();
    }
  }

  // Deletes the player between two rendered blocks; `silence` cuts its notes at once.
  void drop_player(bool silence) {
    if (!player) return;
    std::lock_guard<std::mutex> hold(synth->lock);
    synth->fl->fluid_player_stop(player);
    synth->fl->delete_fluid_player(player);
    player = nullptr;
    if (silence) synth->fl->fluid_synth_all_sounds_off(synth->synth, -1);
  }
  void stop_player() { drop_player(true); }

  void start_if_ready() {
    collect();
    if (!want_play || loading.valid() || (deferred && !synth)) return;
    want_play = false;
    if (piece.empty()) return;
    if (!audible()) {  // silent: the game goes on without music, and the player is told once
      if (!told_unheard && on_unheard) {
        told_unheard = true;
        on_unheard();
      }
      return;
    }
    std::lock_guard<std::mutex> hold(synth->lock);
    const FluidLibrary& fl = *synth->fl;
    player = fl.new_fluid_player(synth->synth);
    if (!player) return;
    if (fl.fluid_player_add_mem(player, piece.data(), piece.size()) != FLUID_OK || fl.fluid_player_play(player) != FLUID_OK) {
      fl.delete_fluid_player(player);
      player = nullptr;
    }
  }

  // The piece has played its last tick. The FluidSynth player reports DONE only after its
  // notes have died away and a grace period; waiting for that would break the loop's beat.
  // Under the lock: the rendering moves the player's tick and loads its tracks, unguarded.
  bool at_end() const {
    std::lock_guard<std::mutex> hold(synth->lock);
    const int total = synth->fl->fluid_player_get_total_ticks(player);
    return synth->fl->fluid_player_get_status(player) == FLUID_PLAYER_DONE ||
           (total > 0 && synth->fl->fluid_player_get_current_tick(player) >= total);
  }

  void poll() {
    start_if_ready();
    if (player && at_end()) {
      // Ended by itself: the last notes ring on; the hook may start it again.
      drop_player(false);
      ended = true;
    }
    if (ended && on_ended) on_ended();
    update_timer();
  }

  void update_timer() {
    const bool needed = loading.valid() || (want_play && !deferred) || player || (ended && on_ended);
    if (needed && !timer.isActive()) timer.start();
    if (!needed && timer.isActive()) timer.stop();
  }
};

MusicPlayer::MusicPlayer() : MusicPlayer(Options()) {}

MusicPlayer::MusicPlayer(Options options) : d_(std::make_unique<Impl>()) {
  d_->opt = std::move(options);
  d_->timer.setInterval(d_->opt.poll_ms);
  QObject::connect(&d_->timer, &QTimer::timeout, &d_->timer, [this] { d_->poll(); });
}

MusicPlayer::~MusicPlayer() {
  d_->timer.stop();
  d_->stop_player();
  if (d_->loading.valid()) d_->loading.wait();  // the set-up thread owns nothing of ours
}

void MusicPlayer::preload() {
  d_->deferred = false;
  if (d_->synth || d_->loading.valid()) return;
  d_->loading = std::async(std::launch::async, make_synth, d_->opt);
  d_->update_timer();
}

void MusicPlayer::defer_setup() {
  if (d_->synth || d_->loading.valid()) return;  // already set up: nothing to wait for
  d_->deferred = true;
  d_->update_timer();
}

void MusicPlayer::open(const std::filesystem::path& file) {
  d_->stop_player();
  d_->want_play = false;
  d_->ended = false;
  d_->piece.clear();
  d_->update_timer();
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec || !std::filesystem::is_regular_file(file, ec) || size > kMaxMidiBytes) throw err_cannot_open(file.string());
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes(static_cast<size_t>(size));
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !looks_like_midi(bytes)) {
    throw err_cannot_open(file.string());
  }
  d_->piece = std::move(bytes);
  if (!d_->deferred) preload();
}

void MusicPlayer::play() {
  d_->stop_player();
  d_->ended = false;
  if (d_->piece.empty()) {
    d_->update_timer();
    return;
  }
  if (!d_->deferred) preload();
  d_->want_play = true;
  d_->start_if_ready();
  d_->update_timer();
}

void MusicPlayer::stop() {
  d_->stop_player();
  d_->want_play = false;
  d_->ended = false;
  d_->update_timer();
}

bool MusicPlayer::take_ended() {
  const bool e = d_->ended;
  d_->ended = false;
  d_->update_timer();
  return e;
}

void MusicPlayer::set_on_ended(std::function<void()> fn) {
  d_->on_ended = std::move(fn);
  d_->update_timer();
}

void MusicPlayer::set_level(double level) {
  d_->level = std::clamp(level, 0.0, 1.0);
  d_->collect();
  d_->apply_level();
}

double MusicPlayer::level() const { return d_->level; }

double MusicPlayer::gain() const {
  d_->collect();
  if (!d_->synth || !d_->synth->synth) return -1;
  std::lock_guard<std::mutex> hold(d_->synth->lock);
  return d_->synth->fl->fluid_synth_get_gain(d_->synth->synth);
}

void MusicPlayer::set_on_unheard(std::function<void()> fn) { d_->on_unheard = std::move(fn); }

MusicPlayer::Engine MusicPlayer::engine() const {
  if (d_->loading.valid()) {
    d_->collect();
    if (d_->loading.valid()) return Engine::Loading;
  }
  if (!d_->synth) return Engine::Idle;
  if (!d_->synth->synth) return Engine::Failed;
  if (!d_->synth->driver && !d_->synth->null_output.joinable()) return Engine::Silent;
  return d_->synth->sound_loaded ? Engine::Audible : Engine::Failed;
}

bool MusicPlayer::playing() const { return d_->want_play || d_->player; }

}  // namespace holon::qt
