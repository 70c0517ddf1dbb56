#include "qt/music_player.h"

#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <thread>

#include "form/game_error.h"
#include "qt/fluid_library.h"
#include "qt/music_synth.h"
#include "qt/sound_probe.h"
#include "qt/soundfont.h"

namespace holon::qt {
namespace {

using Clock = std::chrono::steady_clock;

// A Standard MIDI File in outline: the header chunk, then whole chunks, at least one track.
bool looks_like_midi(const std::vector<char>& b) {
  auto u32 = [&](size_t at) {
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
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
// The synthesiser's gain at full volume: the level the music is made for.
constexpr double kFullGain = 0.5;
// The end of a piece is looked for after each block this long (frames): 1.5 ms at 44.1 kHz.
constexpr int kBlock = 64;

int64_t now_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

}  // namespace

// Everything the three threads share is under `lock`, but `last_render` (atomic) and the set-up
// result, written once before `setup` becomes Ready or Failed and read only after (its
// soundfont's loading, later, by the worker only).
struct MusicPlayer::Impl {
  Options opt;
  std::thread worker;
  mutable std::mutex lock;
  std::condition_variable wake;  // the worker's
  bool quit = false;

  enum class Setup { NotStarted, Loading, Ready, Failed } setup = Setup::NotStarted;
  std::unique_ptr<Synth> synth;
  // The soundfont is loaded (the first time an output opens): until then an output is given
  // silence and the piece waits at its start. Without an output it is never read.
  bool loaded = false;
  bool deferred = false;

  // The piece: the GUI thread starts and stops it, the output's thread plays it to its end.
  std::vector<char> piece;  // the current piece's file, empty: none
  bool want_play = false;  // play asked for, waiting for the synthesiser
  fluid_player_t* player = nullptr;
  bool running = false;  // the player is before its end
  bool restart_at_end = false;
  bool ended = false;  // ended by itself, not yet taken
  bool restarted = false;  // started again at its end; the game's play() is that restart
  double level = 1.0;

  // The output, opened and closed by the worker only.
  std::unique_ptr<MusicOutput> output;
  enum class Out { Closed, Open, Unavailable } out = Out::Closed;
  bool lost = false;  // unavailable since an open output was lost
  Clock::time_point linger_until{};
  Clock::time_point next_try{};
  std::atomic<int64_t> last_render{0};
  Clock::time_point asked_at{};  // when the output was wanted (debug timings)

  // Told to the GUI thread.
  std::vector<Notice> news;
  bool told_unheard = false;
  Clock::time_point last_told{};
  std::function<void()> on_ended;
  std::function<void(Notice)> on_notice;
  QTimer timer;  // offers a waiting end again; also the GUI thread's mailbox

  // --- on any thread, under `lock`

  // Wakes the GUI thread to deliver the news and the end.
  void post() {
    QMetaObject::invokeMethod(
        &timer, [this] { deliver(); }, Qt::QueuedConnection);
  }
  void tell(Notice n) {
    news.push_back(n);
    told_unheard = n != Notice::Back;
    last_told = Clock::now();
    post();
  }

  void drop_player(bool silence) {
    if (!player) return;
    synth->fl->fluid_player_stop(player);
    synth->fl->delete_fluid_player(player);
    player = nullptr;
    running = false;
    if (silence) synth->fl->fluid_synth_all_sounds_off(synth->synth, -1);
  }

  // A piece stopped or replaced keeps the output a moment: the next is usually asked for at once.
  void linger_briefly() { linger_until = std::max(linger_until, Clock::now() + std::chrono::milliseconds(300)); }

  // A new FluidSynth player on the piece, from its beginning; the last notes of the one before
  // ring on.
  bool start_player() {
    drop_player(false);
    const FluidLibrary& fl = *synth->fl;
    player = fl.new_fluid_player(synth->synth);
    if (!player) return false;
    if (fl.fluid_player_add_mem(player, piece.data(), piece.size()) != FLUID_OK ||
        fl.fluid_player_play(player) != FLUID_OK) {
      fl.delete_fluid_player(player);
      player = nullptr;
      return false;
    }
    running = true;
    return true;
  }

  // A piece asked for while music cannot be heard: said again, but not more often than retell_ms.
  void tell_unheard_again() {
    const bool now_unheard = setup == Setup::Failed || out == Out::Unavailable;
    if (now_unheard && told_unheard && Clock::now() - last_told >= std::chrono::milliseconds(opt.retell_ms)) {
      tell(setup == Setup::Failed ? Notice::NoSoundfont : lost ? Notice::Lost : Notice::NoOutput);
    }
  }

  // Starts the piece asked for once the synthesiser is ready.
  void start_if_ready() {
    if (!want_play) return;
    if (setup == Setup::Failed) {
      want_play = false;
      if (!told_unheard) tell(Notice::NoSoundfont);
      return;
    }
    if (setup != Setup::Ready) {
      wake.notify_one();  // the worker may be waiting for a piece before it looks for an output
      return;
    }
    want_play = false;
    if (!piece.empty() && start_player()) {
      if (out != Out::Open) asked_at = Clock::now();
      wake.notify_one();
    }
  }

  // --- the output's thread

  static int render(void* data, int len, int nfx, float* fx[], int nout, float* out[]) {
    auto* self = static_cast<Impl*>(data);
    self->last_render.store(now_ns(), std::memory_order_relaxed);
    std::lock_guard<std::mutex> hold(self->lock);
    if (!self->loaded) {
      for (int i = 0; i < nout; ++i) std::fill(out[i], out[i] + len, 0.f);
      for (int i = 0; i < nfx; ++i) std::fill(fx[i], fx[i] + len, 0.f);
      return FLUID_OK;
    }
    const FluidLibrary& fl = *self->synth->fl;
    constexpr int kMaxBuffers = 16;
    if (nfx > kMaxBuffers || nout > kMaxBuffers) {
      const int r = fl.fluid_synth_process(self->synth->synth, len, nfx, fx, nout, out);
      self->check_end();
      return r;
    }
    float* fxp[kMaxBuffers];
    float* outp[kMaxBuffers];
    // An output that asks for no effect buffers gets the reverb and the chorus mixed into its
    // own (FluidSynth renders no effects at all without buffers for them).
    const bool mix_effects = nfx == 0 && nout >= 2;
    for (int at = 0; at < len; at += kBlock) {
      const int n = std::min(kBlock, len - at);
      for (int i = 0; i < nfx; ++i) fxp[i] = fx[i] + at;
      for (int i = 0; i < nout; ++i) outp[i] = out[i] + at;
      int effects = nfx;
      if (mix_effects) {  // reverb left and right, chorus left and right
        fxp[0] = fxp[2] = outp[0];
        fxp[1] = fxp[3] = outp[1];
        effects = 4;
      }
      if (fl.fluid_synth_process(self->synth->synth, n, effects, fxp, nout, outp) != FLUID_OK) return FLUID_FAILED;
      self->check_end();
    }
    return FLUID_OK;
  }

  // The piece has played its last tick. The FluidSynth player reports DONE only after its
  // notes have died away and a grace period; waiting for that would break the loop's beat.
  // Done without a tick to play: the file could not be played, which never restarts it.
  void check_end() {
    if (!running) return;
    const FluidLibrary& fl = *synth->fl;
    const int total = fl.fluid_player_get_total_ticks(player);
    const bool done = fl.fluid_player_get_status(player) == FLUID_PLAYER_DONE;
    if (!done && !(total > 0 && fl.fluid_player_get_current_tick(player) >= total)) return;
    running = false;
    linger_until = Clock::now() + std::chrono::milliseconds(opt.linger_ms);
    if (total <= 0) return;
    restarted = restart_at_end && start_player();
    if (!ended) {
      ended = true;
      post();
    }
  }

  // --- the worker

  void run() {
    std::unique_lock<std::mutex> lk(lock);
    const std::filesystem::path soundfont = opt.soundfont;
    // A soundfont that is not one is told at once, heard or not.
    lk.unlock();
    std::string problem = soundfont_problem(soundfont);
    lk.lock();
    std::unique_ptr<Synth> made;
    if (problem.empty()) {
      wait_for_an_output(lk);
      if (quit) return;
      lk.unlock();
      made = make_synth(soundfont, opt.settings, kFullGain);
      lk.lock();
    } else {
      made = std::make_unique<Synth>();
      made->error = std::move(problem);
    }
    synth = std::move(made);
    setup = synth->ready() ? Setup::Ready : Setup::Failed;
    if (setup == Setup::Ready) {
      // The volume as it is now: it may have changed while the synthesiser was being made.
      if (level > 0) synth->fl->fluid_synth_set_gain(synth->synth, static_cast<float>(kFullGain * level));
    } else {
      std::fprintf(stderr, "holon: the music cannot be heard: %s\n", synth->error.c_str());
    }
    start_if_ready();
    while (!quit) step(lk);
    close_output(lk);
  }

  // Loads the soundfont with the lock free, so the output's thread (silence meanwhile) and the
  // GUI thread go on. A soundfont that cannot be read after all ends the music as one that
  // could not be read at the set-up does.
  void load(std::unique_lock<std::mutex>& lk) {
    lk.unlock();
    const bool ok = load_soundfont(*synth);
    lk.lock();
    if (ok) {
      loaded = true;
      return;
    }
    std::fprintf(stderr, "holon: the music cannot be heard: %s\n", synth->error.c_str());
    setup = Setup::Failed;
    drop_player(false);
    want_play = false;
    tell(Notice::NoSoundfont);
    close_output(lk);
  }

  // Until an output could open, nothing is set up. A piece asked for meanwhile is unheard (told
  // once, as an output that does not open is) and the probe is asked again every retry_ms.
  void wait_for_an_output(std::unique_lock<std::mutex>& lk) {
    while (!quit) {
      lk.unlock();
      const bool could = !opt.could_open || opt.could_open();
      lk.lock();
      if (could || quit) return;
      if (want_play && level > 0) {
        if (out != Out::Unavailable) {
          std::fprintf(stderr, "holon: the music cannot be heard: no sound server or device answers\n");
          tell(Notice::NoOutput);
        }
        out = Out::Unavailable;
        wake.wait_for(lk, std::chrono::milliseconds(opt.retry_ms));
      } else {
        wake.wait(lk);  // until a piece is asked for, or the music is unmuted
      }
    }
  }

  void close_output(std::unique_lock<std::mutex>& lk) {
    if (!output) return;
    auto o = std::move(output);
    out = Out::Closed;
    lk.unlock();
    o.reset();  // joins the output's thread, which may be waiting for the lock
    lk.lock();
    if (music_debug()) std::fprintf(stderr, "holon: music output closed\n");
  }

  void step(std::unique_lock<std::mutex>& lk) {
    const auto now = Clock::now();
    const bool want = setup == Setup::Ready && level > 0 && (running || now < linger_until);
    if (want && !output && now >= next_try) {
      OutputRequest req{synth->fl.get(), synth->settings, synth->sample_rate, {&Impl::render, this}};
      std::string why;
      lk.unlock();
      const auto began = Clock::now();
      auto o = opt.output(req, &why);
      lk.lock();
      if (o) {
        output = std::move(o);
        last_render.store(now_ns(), std::memory_order_relaxed);
        if (out == Out::Unavailable) tell(Notice::Back);
        out = Out::Open;
        lost = false;
        const auto opened = Clock::now();
        if (!loaded) load(lk);
        if (music_debug()) {
          using ms = std::chrono::duration<double, std::milli>;
          std::fprintf(
              stderr,
              "holon: music output opened in %.1f ms, soundfont ready %.1f ms later (%.1f ms after the piece)\n",
              ms(opened - began).count(), ms(Clock::now() - opened).count(), ms(Clock::now() - asked_at).count());
        }
      } else {
        if (out != Out::Unavailable) {
          std::fprintf(stderr, "holon: the music cannot be heard: %s\n", why.c_str());
          tell(Notice::NoOutput);
        }
        out = Out::Unavailable;
        next_try = Clock::now() + std::chrono::milliseconds(opt.retry_ms);
      }
      return;
    }
    if (!want && output) {
      close_output(lk);
      return;
    }
    const auto silent_for = std::chrono::nanoseconds(now_ns() - last_render.load(std::memory_order_relaxed));
    if (output && running && level > 0 && silent_for > std::chrono::milliseconds(opt.lost_after_ms)) {
      std::fprintf(stderr, "holon: the music's output was lost; it is tried again every few seconds\n");
      close_output(lk);
      out = Out::Unavailable;
      lost = true;
      tell(Notice::Lost);
      next_try = Clock::now() + std::chrono::milliseconds(opt.retry_ms);
      return;
    }
    if (quit) return;
    if (output) {
      wake.wait_for(lk, std::chrono::milliseconds(std::min(200, opt.lost_after_ms / 3 + 1)));
    } else if (want) {
      wake.wait_until(lk, next_try);
    } else {
      wake.wait(lk);
    }
  }

  // --- the GUI thread

  void start_setup() {
    if (setup != Setup::NotStarted) return;
    setup = Setup::Loading;
    worker = std::thread([this] { run(); });
  }

  void deliver() {
    std::vector<Notice> told;
    bool end = false;
    {
      std::lock_guard<std::mutex> hold(lock);
      told.swap(news);
      end = ended;
    }
    for (Notice n : told) {
      if (on_notice) on_notice(n);
    }
    if (end && on_ended) on_ended();
    update_timer();
  }

  void update_timer() {
    bool needed;
    {
      std::lock_guard<std::mutex> hold(lock);
      needed = ended && on_ended;
    }
    if (needed && !timer.isActive()) timer.start();
    if (!needed && timer.isActive()) timer.stop();
  }
};

MusicPlayer::MusicPlayer() : MusicPlayer(Options()) {}

MusicPlayer::MusicPlayer(Options options) : d_(std::make_unique<Impl>()) {
  d_->opt = std::move(options);
  if (d_->opt.soundfont.empty()) d_->opt.soundfont = choose_soundfont("", "", std::getenv("HOLON_SOUNDFONT")).path;
  if (!d_->opt.output) {
    d_->opt.output = driver_outputs(d_->opt.drivers);
    if (!d_->opt.could_open) d_->opt.could_open = [drivers = d_->opt.drivers] { return drivers_could_open(drivers); };
  }
  d_->timer.setInterval(d_->opt.poll_ms);
  QObject::connect(&d_->timer, &QTimer::timeout, &d_->timer, [this] { d_->deliver(); });
}

MusicPlayer::~MusicPlayer() {
  d_->timer.stop();
  {
    std::lock_guard<std::mutex> hold(d_->lock);
    d_->quit = true;
    d_->wake.notify_one();
  }
  if (d_->worker.joinable()) d_->worker.join();  // closes the output
  if (d_->synth && d_->synth->synth) d_->drop_player(true);
}

void MusicPlayer::preload() {
  std::lock_guard<std::mutex> hold(d_->lock);
  d_->deferred = false;
  d_->start_setup();
}

void MusicPlayer::defer_setup() {
  std::lock_guard<std::mutex> hold(d_->lock);
  if (d_->setup == Impl::Setup::NotStarted) d_->deferred = true;
}

void MusicPlayer::set_soundfont(const std::filesystem::path& file) {
  std::lock_guard<std::mutex> hold(d_->lock);
  if (d_->setup == Impl::Setup::NotStarted) d_->opt.soundfont = file;
}

const std::filesystem::path& MusicPlayer::soundfont() const { return d_->opt.soundfont; }

void MusicPlayer::open(const std::filesystem::path& file) {
  {
    std::lock_guard<std::mutex> hold(d_->lock);
    if (d_->player) d_->drop_player(true);
    d_->want_play = false;
    d_->ended = false;
    d_->restarted = false;
    d_->piece.clear();
    d_->linger_briefly();
  }
  d_->update_timer();
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec || !std::filesystem::is_regular_file(file, ec) || size > kMaxMidiBytes) throw err_cannot_open(file.string());
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes(static_cast<size_t>(size));
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !looks_like_midi(bytes)) {
    throw err_cannot_open(file.string());
  }
  std::lock_guard<std::mutex> hold(d_->lock);
  d_->piece = std::move(bytes);
  if (!d_->deferred) d_->start_setup();
}

void MusicPlayer::play() {
  {
    std::lock_guard<std::mutex> hold(d_->lock);
    if (d_->restarted) {  // the end's restart: already playing from the beginning
      d_->restarted = false;
      return;
    }
    if (d_->player) d_->drop_player(true);
    d_->ended = false;
    if (!d_->piece.empty()) {
      if (!d_->deferred) d_->start_setup();
      d_->want_play = true;
      d_->start_if_ready();
      d_->tell_unheard_again();
    }
  }
  d_->update_timer();
}

void MusicPlayer::stop() {
  {
    std::lock_guard<std::mutex> hold(d_->lock);
    if (d_->player) d_->drop_player(true);
    d_->want_play = false;
    d_->ended = false;
    d_->restarted = false;
    d_->linger_briefly();
    d_->wake.notify_one();  // nothing to render: the output closes after its linger
  }
  d_->update_timer();
}

bool MusicPlayer::take_ended() {
  bool e;
  {
    std::lock_guard<std::mutex> hold(d_->lock);
    e = d_->ended;
    d_->ended = false;
  }
  d_->update_timer();
  return e;
}

void MusicPlayer::end_handled() {
  std::lock_guard<std::mutex> hold(d_->lock);
  if (!d_->restarted) return;
  d_->restarted = false;
  d_->drop_player(true);
  d_->wake.notify_one();
}

void MusicPlayer::set_on_ended(std::function<void()> fn) {
  d_->on_ended = std::move(fn);
  d_->update_timer();
}

void MusicPlayer::set_restart_at_end(bool on) {
  std::lock_guard<std::mutex> hold(d_->lock);
  d_->restart_at_end = on;
}

void MusicPlayer::set_level(double level) {
  std::lock_guard<std::mutex> hold(d_->lock);
  d_->level = std::clamp(level, 0.0, 1.0);
  // Muted, nothing renders: the gain stays, so the notes held sound as before at the unmute.
  if (d_->setup == Impl::Setup::Ready && d_->level > 0) {
    d_->synth->fl->fluid_synth_set_gain(d_->synth->synth, static_cast<float>(kFullGain * d_->level));
  }
  d_->wake.notify_one();  // muted: the output closes; back: it opens again
}

double MusicPlayer::level() const {
  std::lock_guard<std::mutex> hold(d_->lock);
  return d_->level;
}

double MusicPlayer::gain() const {
  std::lock_guard<std::mutex> hold(d_->lock);
  if (d_->setup != Impl::Setup::Ready) return -1;
  return d_->synth->fl->fluid_synth_get_gain(d_->synth->synth);
}

void MusicPlayer::set_on_notice(std::function<void(Notice)> fn) { d_->on_notice = std::move(fn); }

MusicPlayer::Engine MusicPlayer::engine() const {
  std::lock_guard<std::mutex> hold(d_->lock);
  switch (d_->setup) {
    case Impl::Setup::NotStarted: return Engine::Idle;
    case Impl::Setup::Loading: return d_->out == Impl::Out::Unavailable ? Engine::Silent : Engine::Loading;
    case Impl::Setup::Failed: return Engine::Failed;
    case Impl::Setup::Ready: break;
  }
  switch (d_->out) {
    case Impl::Out::Open: return Engine::Audible;
    case Impl::Out::Unavailable: return Engine::Silent;
    case Impl::Out::Closed: break;
  }
  return Engine::Ready;
}

bool MusicPlayer::playing() const {
  std::lock_guard<std::mutex> hold(d_->lock);
  return d_->want_play || d_->running;
}

}  // namespace holon::qt
