// The Qt front: one widget per model control, built from the forms' control trees; a sync step
// that mirrors the model into the widgets; clicks, edits, list rows, game timers and window
// closes turned into handler calls; and the Host of real play (pauses, dialogs, clock, shell).
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dispatch/handlers.h"
#include "form/controls.h"
#include "form/host.h"
#include "qt/accessible.h"
#include "qt/composition.h"
#include "qt/music_player.h"
#include "qt/pace.h"
#include "qt/settings.h"

class QKeyEvent;
class QLabel;
class QTimer;

namespace holon {
struct Game;
}

namespace holon::qt {

class QtFront;
class FormWindow;

// The application's title, shown on the dialogs.
inline constexpr const char* kAppTitle = "ホロン・ワークス";

// Maps the game's font faces to the installed Japanese fonts and sets the application font.
// Call once after the QApplication exists.
void install_fonts();
// Lists the installed fonts on another thread (after install_fonts): the windows are made
// meanwhile, and the first text laid out waits for the list if it is not complete yet.
std::future<void> list_fonts_ahead();

// The Host of real play. Attach the front before the game runs a handler.
class QtHost : public Host {
 public:
  void attach(QtFront* front) { front_ = front; }

  void repaint() override;  // sync, then paint the changed parts of the windows now
  void frame() override;  // repaint, then keep it on screen for one display frame
  void pause(int ms) override;  // repaint, then wait without handling input or game timers
  void message_box(const std::string& text) override;
  bool confirm(const std::string& text) override;
  void error_box(const std::string& text) override;
  void hint(const std::string& text) override;
  void open_url(const std::string& url) override;
  int64_t now_seconds() override;
  void music_open(const std::filesystem::path& file) override;
  void music_play() override;
  void music_stop() override;

  // The media player, made on first use; its synthesiser is set up in the background.
  MusicPlayer& music();
  // The player's set-up (soundfont, audio drivers); takes effect if set before the first use.
  void set_music_options(MusicPlayer::Options o) { music_options_ = std::move(o); }
  // Until release_music(), the game's pieces are only remembered: the synthesiser and its
  // soundfont are not set up while the window is still to be shown. The release sets them up
  // in the background, and a piece asked for meanwhile plays once they are ready.
  void hold_music();
  void release_music();

  static constexpr int kFrameMs = 16;

  // The message speed; Shift held is fast forward (the fastest pace) whatever it is.
  void set_message_speed(MessageSpeed s) { pace_.set_speed(s); }
  MessageSpeed message_speed() const { return pace_.speed(); }
  // Where fast forward is asked (tests); by default the Shift key of the active window.
  void set_fast_forward_source(std::function<bool()> held) { fast_forward_source_ = std::move(held); }
  bool fast_forward_held();
  // A pause's or frame's wait, and an animation timer's interval, at the pace now.
  int paced(int ms, bool message);
  int paced_timer(int ms);

 protected:
  // Waits ms milliseconds handling only events that are not user input (paints, exposes,
  // timers that find the game busy). Input is kept queued and delivered afterwards.
  virtual void wait(int ms);
  // The window a dialog belongs to: the main window, or the story window while it is open.
  QWidget* dialog_parent() const;
  QtFront* front_ = nullptr;

 private:
  MusicPlayer::Options music_options_;
  std::unique_ptr<MusicPlayer> music_;
  bool music_held_ = false;
  Pace pace_;
  std::function<bool()> fast_forward_source_;
  static constexpr int kHeldCheckMs = 20;
  QElapsedTimer held_checked_;
  bool held_ = false;
};

// What a window's clicks, list rows, timers and close request run.
struct FormBindings {
  std::function<void(Control&)> press;  // a click on a button or toggle button
  std::function<void(ListBox&, int row)> list_click;  // a mouse release on a row
  Handler (*timer)(std::string_view name) = nullptr;  // the handler of a game timer
  std::function<bool()> close;  // true: the window may close now
};

class QtFront {
 public:
  // Builds both windows from g.f and g.story (hidden). `host` must be g's host.
  QtFront(Game& g, QtHost& host);
  ~QtFront();
  QtFront(const QtFront&) = delete;
  QtFront& operator=(const QtFront&) = delete;

  // Runs the start-up handler, centres and shows the main window.
  void start();
  // Tells a screen reader the message line's new text: what was added to it, or all of it; with
  // `shown_again`, also a message shown again as it was. Once per message, never per repaint.
  void read_message(bool shown_again);
  // The S and R keys: the status panel as one message (the map, the heroine, money, the
  // partner, the score), and the message line again.
  void read_status();
  void read_message_again();
  // Where what a screen reader is told goes besides Qt's accessibility (tests).
  void set_on_announce(std::function<void(const QString&)> fn) { on_announce_ = std::move(fn); }
  // Presses a control as the game's own press does, whether or not its widget is in sight (the
  // test aid reaches the controls parked beyond the window's edge with it).
  void press_control(Control& c);
  // Mirrors the model into the widgets; touches only what changed since the last sync.
  void sync();
  // Paints at once what the last syncs changed.
  void paint_now();

  // The handler run when a piece of music ends by itself (the story window's midNotify, bound
  // by the front): at once when the game is idle, else as soon as it is.
  void set_music_notify(Handler fn);
  // The media player reports an end that waits to be delivered.
  void music_ended();
  // Called once when the game has closed (the windows are hidden by then).
  void set_on_finished(std::function<void()> fn) { on_finished_ = std::move(fn); }
  bool finished() const { return finished_; }

  // The window's settings: read from `file`, applied, and written back there whenever the player
  // changes them (the right-click menu, the M key). Without a file they are the defaults, kept
  // for this run only.
  void use_settings(std::filesystem::path file);
  // The music's soundfont: `option` (--soundfont; empty when not given), else the settings'
  // soundfont=, else $HOLON_SOUNDFONT, else the system's. Before start().
  void choose_soundfont(const std::string& option);
  const Settings& settings() const { return settings_; }
  void set_music_volume(int percent);
  // The window's whole-number scale (1..kMaxScale): pixel art is enlarged nearest-neighbour,
  // text is drawn at the larger size. choose_scale also keeps it in the settings.
  void set_scale(int scale, int most = kMaxScale);
  void choose_scale(int scale);
  // The message speed: 0 the game's own timing, 1 ×2, 2 ×4, 3 the fastest (kept in the settings).
  void choose_message_speed(int speed);
  // F11: the main window fills the screen, the game centred at the largest whole scale that
  // fits, black around; again: back to the chosen scale.
  void toggle_full_screen();
  bool full_screen() const { return full_screen_; }
  int scale() const { return scale_; }
  static constexpr int kMaxScale = 3;
  void set_music_muted(bool muted);

  // A line for the player over the bottom of the window in view, for a few seconds; never a
  // box, never in the game's way.
  void show_notice(const QString& text);
  // The notice shown now, or empty.
  QString notice() const;

  QWidget* main_window() const;
  QWidget* story_window() const;
  // The widget showing a control of either form, or nullptr.
  QWidget* widget(const Control& c) const;
  // The edit field the player typed into last (where hints are shown), or nullptr.
  QWidget* hint_anchor() const { return hint_anchor_; }
  Game& game() const { return g_; }

  // A control's widget with what it shows now, and a form's window (qt/front_parts.h).
  struct View;
  struct Window;

 private:
  void build(Window& w);
  void build_view(Window& w, Control& c);
  // Makes the deferred widgets (only `c`'s, when given) in their place, as if made in turn.
  void build_deferred(Window& w, const Control* c = nullptr);
  void sync_window(Window& w);
  void sync_view(Window& w, View& v);
  void keep_focus_in_view(Window& w);
  void flow_text_around_pictures(Window& w);
  void show_close_hint(Window& w);
  void show_settings_menu(Window& w, const QPoint& at);
  // A row of the list chosen, as a mouse release on it does.
  void click_row(ListBox& list, int row);
  // Keyboard play (keyboard.cpp).
  Panel* key_panel() const;
  std::map<const Control*, int> key_numbers() const;
  bool key_action(int key);
  bool something_waits() const;  // a chest or a stranger on the road, 無視する offered
  void tell_waiting_keys();
  bool on_main_key(QKeyEvent* e);
  bool on_main_key_release(QKeyEvent* e);
  void repeat_held_key();
  void show_key_hints(Window& w);
  static QString tooltip(const View& v);
  void apply_settings();
  void store_settings();
  void sync_timers(Window& w);
  void on_click(Window& w, Control& c);
  void on_edit(View& v, const QString& text);
  void on_timer(Window& w, Timer& t);
  bool on_close_main();
  bool on_close_story();
  // After any handler: mirror the model, and end the program when the game has closed.
  void after_handler();
  void name_picture();
  void show_reading_keys(Window& w);
  std::array<const Label*, 9> status_lines() const;  // what S reads, in order
  void finish();

  Game& g_;
  QtHost& host_;
  std::unique_ptr<Window> main_, story_;
  QPointer<QWidget> hint_anchor_;
  Compositions compositions_;
  std::string read_message_;  // the message line as a screen reader was last told it
  std::string read_story_;  // the story page likewise
  std::string read_roll_;  // the staff roll's last line likewise
  std::string cg_named_, roll_named_;  // CP932: what the pictures are named now
  std::function<void(const QString&)> on_announce_;
  std::map<QWidget*, Announcer*> announcers_;  // one a window, owned by it
  void announce(QWidget* where, const QString& text);
  void name_fields(Window& w);
  void name_gauges(Window& w);
  QPointer<QLabel> notice_;
  QPointer<QLabel> close_hint_;  // over the story window once its staff roll has stopped
  Settings settings_;
  int scale_ = 1;
  bool full_screen_ = false;
  QPoint origin_;  // where the game lies in the main window (full screen), else 0,0
  int largest_scale() const;
  int windowed_scale() const;
  QFont scaled_ui_font() const;  // the menus' and tooltips' font at the window's scale
  static constexpr int kUiFontPx = 12;
  void fit_full_screen();
  int held_key_ = 0;  // a key held down, pressed again at the game's pace
  QTimer* key_repeat_ = nullptr;
  static constexpr int kKeyRepeatDelayMs = 400, kKeyRepeatMs = 60;
  std::filesystem::path settings_file_;  // where the settings are kept; empty: nowhere
  std::function<void()> on_finished_;
  Handler music_notify_ = nullptr;
  bool started_ = false;
  bool finished_ = false;
  bool syncing_ = false;
};

}  // namespace holon::qt
