// holon-play: drives a whole game headless from a script and prints what a player would see.
//
// Commands, one a line (blank lines and lines starting with '#' are ignored; in every command but
// `type`, a word starting with '#' starts a comment):
//   click NAME         press a control of the main window; a hidden or disabled one: "refused NAME";
//                      "story.NAME" is a control of the story window (story.ok_b = NEXT)
//   type NAME TEXT     set an edit field's text (UTF-8; the rest of the line, spaces included)
//   row N              select row N of `list` and release the mouse on it
//   yes | no           queue the answer to the next confirmation box (unqueued boxes get No)
//   tick NAME [COUNT]  fire a game timer COUNT times (default 1); story.Timer1 is the staff roll
//   close              close the main window
//   close story        close the story window (its close box); refused while it is not shown
//   dump               print the whole game state as one line of JSON
//   show NAME          print "NAME caption=... visible=0|1 enabled=0|1" (+ the control's own values)
// Output, one event a line, texts in UTF-8 with CR written \r, LF \n and backslash \\:
//   pause MS TEXT, box TEXT, confirm TEXT -> yes|no, error TEXT, hint TEXT, url TEXT as they
//   happen, and after each command "msg TEXT" when the message line shows a text other than the
//   last one printed (by a pause or a msg line). While the story window is open its typing and
//   fades are not printed as pauses; "story window shown|hidden" and "story TEXT" (the page
//   shown after a command) are. Problems with the script print "unknown ...".
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game.h"
#include "core/rng.h"
#include "data/game_folders.h"
#include "testing/recording_host.h"

namespace holon {

struct PlayOptions {
  std::filesystem::path dir;  // --dir: a game folder (dat/, cg/), as if the program lay in it
  std::filesystem::path data_dir;  // --data-dir: the game data alone, as the game's option
  std::filesystem::path save_dir;  // --save-dir: the player's files, as the game's option
  std::optional<GameFolders> folders;  // where the files are, once found; else all in `dir`
  std::optional<int64_t> seed;  // seconds for the generator's seeding; else the clock
  bool echo = false;  // print each command as "> command" before its events
};

// One game driven by script lines. Each line of output (without its line end) goes to `print`
// as it happens; `on_event`, if set, sees each host event before its line is printed.
class PlaySession {
 public:
  using Print = std::function<void(std::string_view line)>;
  PlaySession(const PlayOptions& opt, Print print);
  PlaySession(const PlaySession&) = delete;
  PlaySession& operator=(const PlaySession&) = delete;

  // Start-up: the form's creation, as the program runs it.
  void start();
  // One line of a script (a command, a comment or a blank line).
  void line(std::string_view raw);
  const Game& game() const { return g_; }
  Game& game() { return g_; }

  std::function<void(const HostEvent&)> on_event;

 private:
  void command(std::string_view cmd, const std::vector<std::string_view>& args);
  Control* control(std::string_view name);
  void click(std::string_view name);
  void type(std::string_view rest);
  void row(std::string_view arg);
  void tick(std::string_view name, std::string_view count_text);
  void close_story();
  void show(std::string_view name);
  void refused(std::string_view name);
  void print_event(const HostEvent& e);
  void report_msg();
  void print(std::string_view s) { print_(s); }

  Print print_;
  RecordingHost host_;
  SeededRng rng_;
  Game g_;
  bool echo_;
  std::string last_msg_;
  bool story_shown_ = false;
  std::string last_page_;
};

// Runs the script on a new game; returns the exit code (0).
int run_script(std::istream& in, std::ostream& out, const PlayOptions& opt);

// Parses the command line (without the program name at argv[0]); nullopt and a message on error.
std::optional<PlayOptions> parse_play_args(int argc, const char* const* argv, std::string* error);

// A CP932 text as the driver prints it: UTF-8 with CR, LF and backslash escaped.
std::string escape_text(std::string_view cp932);

}  // namespace holon
