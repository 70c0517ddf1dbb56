// What the fuzz targets share: the game's own folder held in memory, whose files an input
// replaces for one run, a host that takes no time and shows nothing, and the choice of a file by
// the input's first byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/game.h"
#include "form/controls.h"
#include "form/host.h"
#include "testing/memory_files.h"

namespace holon::fuzz {

// The game folder the copies start from: $HOLON_FUZZ_GAME, else the seed folder the fuzz build
// writes (HOLON_FUZZ_SEED_GAME).
std::filesystem::path seed_game();

// The seed game folder's dat/ and cg/, read into memory once, at a path that is not on the disk:
// the game reads and writes them through its file access, and a read that went to the disk would
// find nothing there.
class GameFolder {
 public:
  GameFolder();
  GameFolder(const GameFolder&) = delete;
  GameFolder& operator=(const GameFolder&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  Files& files() { return files_; }
  // Replaces the file at `rel` (e.g. "dat/my.dat") with `bytes` for this run.
  void put(const std::string& rel, std::string_view bytes);
  // Brings the folder back to its first state: files changed, added or removed during the run get
  // their seed content again. Call after every run, so one input never sees what another left.
  void restore() { files_.put_back(); }

 private:
  std::filesystem::path dir_;
  MemoryFiles files_;
};

// An outside world that takes no time, answers No and shows nothing.
class QuietHost : public Host {
 public:
  void repaint() override {}
  void frame() override {}
  void pause(int) override {}
  void message_box(const std::string&) override {}
  bool confirm(const std::string&) override { return false; }
  void error_box(const std::string&) override {}
  void open_url(const std::string&) override {}
  int64_t now_seconds() override { return 0; }
};

// The properties of every control and timer of a window, to put back later.
class FormState {
 public:
  explicit FormState(const Form& f);
  void restore(Form& f) const;

 private:
  struct ControlState {
    int left = 0, top = 0, width = 0, height = 0;
    std::string caption;
    bool visible = true, enabled = true;
    uint32_t color = 0;
    bool transparent = false;
    Font font;
    std::string hint;
    Align align = Align::Left;  // Label
    bool wrap = false;
    int group = 0;  // ToggleButton
    bool down = false;
    std::string text;  // Edit
    int max_length = 0;
    bool border = false;  // Panel
    Canvas canvas;  // Picture
    bool stretch = false;
    std::vector<std::string> rows;  // ListBox
    int selected = -1;
    int32_t value = 0, max = 0;  // Gauge
    uint32_t fore = 0, back = 0;
  };
  std::string caption_;
  int width_, height_;
  bool visible_;
  uint32_t color_;
  Font font_;
  std::vector<ControlState> controls_;
  std::vector<Timer> timers_;
};

// One game for the whole process, put back to its first state around every run: building a game
// (its windows, their controls and pictures) costs far more than most runs. Resets the record,
// both windows, the line lists, the scratch pictures, the run flags and the random source; a
// member added to Game must be reset here too. What a run allocated is freed when the game is put
// back: the windows and lists are replaced by fresh copies, the record's texts that grew too.
class ReusedGame {
 public:
  // `start` is the record every run starts from (a new record when null).
  explicit ReusedGame(GameFolder& folder, const GameState* start = nullptr);
  Game& reset();
  Game& game() { return game_; }

 private:
  QuietHost host_;
  SeededRng rng_{1};
  Game first_;  // never run: the state every run starts from
  Game game_;
  FormState main_, story_;
};

// One run on a reused game: the game as new while the object lives (it is put back after every
// run, and once when made), put back again when it goes. A run then frees everything it
// allocates, so libFuzzer's leak check (which looks again at any run that ends with more
// allocations than it began with) sees only real leaks.
class Run {
 public:
  explicit Run(ReusedGame& r) : reused_(r), game_(r.game()) {}
  ~Run() { reused_.reset(); }
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;
  Game& game() { return game_; }

 private:
  ReusedGame& reused_;
  Game& game_;
};

// An input that names one of `count` files by its first byte, followed by that file's bytes.
struct Choice {
  size_t index;  // which file, 0..count-1
  std::string_view bytes;  // the file's content
};
Choice choose(const uint8_t* data, size_t size, size_t count);

}  // namespace holon::fuzz
