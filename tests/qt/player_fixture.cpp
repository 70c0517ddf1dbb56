/*
 * Simulates a sound output for the player and writes the MIDI files it plays. An opener hands out
 * outputs, each running a thread that calls the given render function block by block and logs the
 * loudness in state shared with the test. The silence measurement later reads a copy of that log.
 * Pieces are built as events at absolute ticks, sorted by time, then written out with the distance
 * from one event to the next.
 */
#include "player_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <thread>
#include <vector>

namespace holon::test {
namespace {

constexpr int kDivision = 480;  // ticks a quarter note

struct Event {
  int tick;
  std::vector<uint8_t> bytes;
};

// Highest byte first, as MIDI files want it: 480 in two bytes becomes 01 e0.
void put_number(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(uint8_t(v >> (8 * i)));
}

// Seven bits go in each byte, the highest group first, with the top bit set on all but the last:
// 480 is 3 * 128 + 96 and becomes 83 60. The do loop makes a zero still write one byte.
void put_varlen(std::vector<uint8_t>& out, uint32_t v) {
  uint8_t groups[5];
  int n = 0;
  do {
    groups[n++] = uint8_t(v & 0x7f);
    v >>= 7;
  } while (v);
  while (n > 1) out.push_back(groups[--n] | 0x80);
  out.push_back(groups[0]);
}

void note(std::vector<Event>& ev, int channel, int key, int from, int length) {
  ev.push_back({from, {uint8_t(0x90 | channel), uint8_t(key), 96}});
  ev.push_back({from + length, {uint8_t(0x80 | channel), uint8_t(key), 0}});
}

}  // namespace

struct FakeOutputs::Shared {
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  mutable std::mutex lock;
  std::vector<Block> blocks;
  std::atomic<int> generation{0};  // a kill silences every output of an earlier generation
  double now_s() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); }
};

namespace {

class FakeOutput : public qt::MusicOutput {
 public:
  // The thread starts in the body, once every member it reads is initialised. The counter is held
  // by reference, so the FakeOutputs must outlive its outputs.
  FakeOutput(std::shared_ptr<FakeOutputs::Shared> s, qt::RenderFunction render, double rate, std::atomic<int>& open_now)
      : s_(std::move(s)), open_now_(open_now), born_(s_->generation.load()) {
    ++open_now_;
    thread_ = std::thread([this, render, rate] { run(render, rate); });
  }
  // Joining first means that render is no longer being called when the count drops; the wait can
  // last about a block.
  ~FakeOutput() override {
    quit_ = true;
    thread_.join();
    --open_now_;
  }

 private:
  void run(qt::RenderFunction render, double rate) {
    constexpr int kFrames = 512;
    std::vector<float> left(kFrames), right(kFrames);
    const auto period = std::chrono::duration<double>(kFrames / rate);
    auto next = std::chrono::steady_clock::now();
    while (!quit_) {
      // Stepping from the last deadline, not from the present time, keeps render time from adding
      // up as drift.
      next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(period);
      std::this_thread::sleep_until(next);
      if (s_->generation.load() != born_) continue;  // lost: renders nothing more
      // Cleared each round, so a render that adds to the buffers or leaves them alone does not
      // repeat the block before.
      std::fill(left.begin(), left.end(), 0.f);
      std::fill(right.begin(), right.end(), 0.f);
      float* out[2] = {left.data(), right.data()};
      render(kFrames, 0, nullptr, 2, out);
      double sum = 0;
      for (float v : left) sum += double(v) * v;
      // Taken only after rendering, so a test reading the log does not hold up the render call.
      std::lock_guard<std::mutex> hold(s_->lock);
      s_->blocks.push_back({s_->now_s(), float(std::sqrt(sum / kFrames))});
    }
  }

  std::shared_ptr<FakeOutputs::Shared> s_;
  std::atomic<int>& open_now_;
  const int born_;
  std::atomic<bool> quit_{false};
  std::thread thread_;
};

}  // namespace

FakeOutputs::FakeOutputs() : s_(std::make_shared<Shared>()) {}
FakeOutputs::~FakeOutputs() = default;

qt::OutputOpener FakeOutputs::opener() {
  return [this](qt::OutputRequest& r, std::string* why) -> std::unique_ptr<qt::MusicOutput> {
    ++tries;
    if (refuse) {
      *why = "the fake server is away";
      return nullptr;
    }
    ++opens;
    return std::make_unique<FakeOutput>(s_, r.render, r.sample_rate, open_now);
  };
}

// Outputs opened afterwards take the new number as their own and do render.
void FakeOutputs::kill() { ++s_->generation; }

std::vector<FakeOutputs::Block> FakeOutputs::blocks() const {
  std::lock_guard<std::mutex> hold(s_->lock);
  return s_->blocks;
}

// Takes the larger of two measures: the gap between neighbouring blocks, less 0.02 s for normal
// pacing (blocks at 1.00 and 1.50 give 0.48), and the span from the first to the latest block of a
// quiet run. A since of -1 means no quiet run is open.
double FakeOutputs::longest_silence(double from_s, double to_s) const {
  double longest = 0, since = -1, last = -1;
  for (const Block& b : blocks()) {
    if (b.at_s < from_s || b.at_s > to_s) continue;
    if (last >= 0) longest = std::max(longest, b.at_s - last - 0.02);  // nothing rendered between
    last = b.at_s;
    if (b.rms < 1e-5f) {
      if (since < 0) since = b.at_s;
      longest = std::max(longest, b.at_s - since);
    } else {
      since = -1;
    }
  }
  return longest;
}

double FakeOutputs::now_s() const { return s_->now_s(); }

Player::Player() {
  static int serial = 0;
  // The process id separates test programs running at once, the serial the fixtures within one.
  dir = std::filesystem::temp_directory_path() /
        ("holon-player-test-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
}

Player::~Player() {
  // With an error code the removal reports failure without throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

qt::MusicPlayer::Options Player::null_output() {
  qt::MusicPlayer::Options o;
  o.drivers = {"null"};
  return o;
}

std::filesystem::path Player::piece(const std::string& name, int seconds) const {
  const int beats = 2 * seconds;  // 120 bpm
  std::vector<Event> ev;
  ev.push_back({0, {0xff, 0x51, 3, 0x07, 0xa1, 0x20}});  // 500000 microseconds a beat
  ev.push_back({0, {0xc0, 73}});  // melody: flute
  ev.push_back({0, {0xc1, 48}});  // chords: strings
  ev.push_back({0, {0xb0, 91, 127}});  // the melody in a hall (reverb)
  ev.push_back({0, {0xb1, 93, 100}});  // the chords with chorus
  static constexpr int kMelody[] = {72, 76, 79, 84, 83, 81, 79, 77};
  for (int b = 0; b < beats; ++b) {
    const int at = b * kDivision;
    note(ev, 0, kMelody[b % 8], at, kDivision);
    if (b % 4 == 0) {
      // A chord lasts four beats but is cut at the end of the piece: with 6 beats, the one at beat
      // 4 lasts 2.
      for (int key : {48, 52, 55}) note(ev, 1, key, at, std::min(4, beats - b) * kDivision);
    }
    note(ev, 9, b % 2 ? 38 : 36, at, kDivision / 4);  // kick and snare
    note(ev, 9, 42, at + kDivision / 2, kDivision / 4);  // hi-hat off the beat
  }
  // Added last, so the stable sort leaves it behind the note ends that share its tick.
  ev.push_back({beats * kDivision, {0xff, 0x2f, 0}});  // end of track
  // In time; at one tick in the order written: a note's end comes before the next note on its key.
  std::stable_sort(ev.begin(), ev.end(), [](const Event& a, const Event& b) { return a.tick < b.tick; });

  std::vector<uint8_t> track;
  int now = 0;
  for (const Event& e : ev) {
    put_varlen(track, uint32_t(e.tick - now));
    now = e.tick;
    track.insert(track.end(), e.bytes.begin(), e.bytes.end());
  }
  std::vector<uint8_t> file = {'M', 'T', 'h', 'd'};
  put_number(file, 6, 4);
  put_number(file, 0, 2);  // format 0: one track
  put_number(file, 1, 2);
  put_number(file, kDivision, 2);
  file.insert(file.end(), {'M', 'T', 'r', 'k'});
  // The length precedes the data, which is why the track is built in its own buffer first.
  put_number(file, uint32_t(track.size()), 4);
  file.insert(file.end(), track.begin(), track.end());

  const auto path = dir / (name + ".mid");
  // The temporary stream closes at the end of this statement, so the file is written out before
  // its path is returned.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
  return path;
}

}  // namespace holon::test
