// The media player of real play: MIDI pieces through the FluidSynth library and a General MIDI
// soundfont. The synthesiser, the audio output and the soundfont are set up on a background
// thread (preload, or the first open), so nothing waits for them; a piece asked for before
// they are ready starts as soon as they are. Without an audio device the player stays silent
// and reports no error to the game. The end of a piece is seen by polling the FluidSynth player from a
// QTimer on the GUI thread.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace holon::qt {

class MusicPlayer {
 public:
  struct Options {
    std::string soundfont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
    // Audio drivers tried in order; the first that opens is used ("default": FluidSynth's own
    // choice; "null": rendered at a sound card's pace and discarded). None opens: silent.
    std::vector<std::string> drivers = {"pulseaudio", "default"};
    // Further FluidSynth settings, applied before the driver opens (name, value).
    std::vector<std::pair<std::string, std::string>> settings;
    int poll_ms = 15;
  };

  MusicPlayer();
  explicit MusicPlayer(Options options);
  ~MusicPlayer();
  MusicPlayer(const MusicPlayer&) = delete;
  MusicPlayer& operator=(const MusicPlayer&) = delete;

  // Starts setting up the synthesiser in the background, once; returns at once. Ends a
  // deferral: a piece asked for meanwhile starts once the synthesiser is ready.
  void preload();
  // Until preload(), open and play only remember the piece and set nothing up (the game's
  // window shows first).
  void defer_setup();
  // Stops the piece playing and makes `file` the current piece. Throws GameError
  // (err_cannot_open) when the file is missing or not a MIDI file; there is then no current piece.
  void open(const std::filesystem::path& file);
  // Plays the current piece from its beginning (nothing when there is none).
  void play();
  // Stops the piece; no end is reported for it.
  void stop();

  // True, once, after a piece ended by itself.
  bool take_ended();
  // Called on the GUI thread, at each poll, while an end waits to be taken.
  void set_on_ended(std::function<void()> fn);

  // The player's music volume, 0 (silent: pieces still play and end as ever) to 1 (full).
  void set_level(double level);
  double level() const;
  // The synthesiser's gain now (for tests), or -1 before it is set up.
  double gain() const;

  // Called once, on the GUI thread, at the first piece that cannot be heard (no audio device,
  // no soundfont), so the player can be told; the game goes on as if it played.
  void set_on_unheard(std::function<void()> fn);

  enum class Engine { Idle, Loading, Audible, Silent, Failed };
  Engine engine() const;
  // A piece is playing, or waits for the synthesiser to start it.
  bool playing() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace holon::qt
