// The media player of real play: MIDI pieces through the FluidSynth library and a General MIDI
// soundfont. Three threads share it: the GUI thread calls it; the player's own thread sets up
// the synthesiser and opens an output only while a piece plays, closing it when none does, so
// the title, a stop and a mute cost nothing; the output's thread renders. The soundfont is read
// when an output first opens (its samples as the pieces need them): where no sound can be heard
// its tens of megabytes are never taken. When the output is lost (the sound server
// went away) the player says so, tries again every few seconds and carries on where the piece
// was. A piece's end is seen while rendering; with restart_at_end the piece starts again there
// and then, whatever the GUI thread is doing, and the end is still reported to the game.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "qt/music_output.h"

namespace holon::qt {

class MusicPlayer {
 public:
  struct Options {
    // Empty: the system's soundfont, or $HOLON_SOUNDFONT (soundfont.h).
    std::filesystem::path soundfont;
    // Audio drivers tried in order ("null": rendered at a sound card's pace and discarded);
    // none opens: silent. `output`, when set, opens the output instead.
    std::vector<std::string> drivers = {"pulseaudio", "alsa"};
    OutputOpener output;
    // Whether an output could open, asked cheaply (without the synthesiser's library) before
    // anything is set up, and again every retry_ms while a piece waits: no set-up, not even the
    // library, while it says no. Empty: always could. Made for `drivers` when `output` is not set.
    std::function<bool()> could_open;
    // FluidSynth settings applied before the synthesiser is made (name, value as text). The
    // defaults: a buffer sized for a desktop's sound server (about 46 ms), and the
    // soundfont's samples read only as the pieces use them.
    std::vector<std::pair<std::string, std::string>> settings = {
        {"audio.period-size", "2048"},
        {"audio.periods", "2"},
        {"synth.dynamic-sample-loading", "1"},
        {"audio.pulseaudio.media-role", "game"},
    };
    int poll_ms = 15;  // how often an end waiting for the game is offered again
    // An open output that renders nothing for this long is lost. A server's first write may
    // wait for its sink to wake (a second or two on an idle one): far shorter than that it is not.
    int lost_after_ms = 3000;
    int retry_ms = 2000;  // a lost or missing output is tried again this often
    int linger_ms = 1500;  // the output stays open this long after the last piece (its last notes)
    int retell_ms = 60000;  // a piece asked for while unheard is told again after this long
  };

  // What the player tells the window.
  enum class Notice {
    NoOutput,  // no sound server or device answers
    NoSoundfont,  // the soundfont (soundfont()) cannot be read, or there is none
    Lost,  // the output was lost while a piece played
    Back,  // an output opened again after one was lost or missing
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
  // The soundfont to set up with; no effect once the set-up has begun.
  void set_soundfont(const std::filesystem::path& file);
  const std::filesystem::path& soundfont() const;

  // Stops the piece playing and makes `file` the current piece. Throws GameError
  // (err_cannot_open) when the file is missing or not a MIDI file; there is then no current piece.
  void open(const std::filesystem::path& file);
  // Plays the current piece from its beginning (nothing when there is none). Right after an
  // end that restart_at_end has already started again, it is that restart.
  void play();
  // Stops the piece; no end is reported for it.
  void stop();

  // True, once, after a piece ended by itself.
  bool take_ended();
  // After the end taken has been handled: a restart that the handling did not ask for (no
  // play()) is stopped, so the piece stays ended.
  void end_handled();
  // Called on the GUI thread while an end waits to be taken (again at each poll).
  void set_on_ended(std::function<void()> fn);
  // A piece that ends by itself starts again from its beginning at once, before the end is
  // reported (the game's handler of the end then plays it again: see play()).
  void set_restart_at_end(bool on);

  // The player's music volume, 0 (muted: the piece waits where it is, nothing renders) to 1.
  void set_level(double level);
  double level() const;
  // The synthesiser's gain now (for tests), or -1 before it is set up.
  double gain() const;

  // Called on the GUI thread to tell the player something: when music first cannot be heard,
  // when the output is lost and when it is back, and at a piece asked for while music cannot
  // be heard (not more than once a minute: Options::retell_ms).
  void set_on_notice(std::function<void(Notice)> fn);

  enum class Engine {
    Idle,  // not set up
    Loading,  // being set up, or waiting for an output that could open
    Ready,  // set up; no output open (nothing plays)
    Audible,  // an output is open
    Silent,  // no output could be opened at the last try, or none could before the set-up
    Failed,  // no synthesiser or no soundfont
  };
  Engine engine() const;
  // A piece is playing, or waits to start (for the synthesiser or an output), or is paused by a mute.
  bool playing() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> d_;
};

}  // namespace holon::qt
