// Which operation each control and timer runs, and how a handler is run.
#pragma once

#include <span>
#include <string_view>

namespace holon {

struct Game;
struct Control;
using Handler = void (*)(Game&);

// The click handler of a main-window control, or nullptr when it has none.
Handler find_click(std::string_view control);
// The click handler of a story-window control, or nullptr. "midNotify" is the end of a piece of
// music, "FormClose" the closing of the story window.
Handler find_story_click(std::string_view control);
// The handler of the story window's timer (Timer1), or nullptr.
Handler find_story_timer(std::string_view timer);
// The handler of a game timer (Timer1, Timer3, Timer4), or nullptr.
Handler find_timer(std::string_view timer);

// One row of a click or timer table: the control, timer or event, the handler's name as the
// source spells it (story::ok_bClick) and the handler.
struct Binding {
  const char* name;
  const char* handler;
  Handler fn;
};
// The tables themselves, in their order, for the tools that list them.
std::span<const Binding> click_table();
std::span<const Binding> story_click_table();
std::span<const Binding> timer_table();
std::span<const Binding> story_timer_table();

// Runs one handler as the framework does: marks the game busy, runs it, shows any error in the
// error box (the handler stops where it failed), clears the mark. Returns false when the game
// was already busy (the call is then not made: the caller delivers it later).
bool run_handler(Game& g, Handler fn);

// Runs a game timer's handler as run_handler does, but leaves out a run of the status timer
// (Timer1) that could change nothing: it has run twice in a row with no other handler between,
// and what it does depends on the game state alone. (Its texts come before its clamps, so the
// second run may still change a text; a third never does.) A run of the score timer (Timer4)
// that leaves the score as it was is no handler between. Returns whether the handler ran and
// may have changed something. The state is changed only by handlers; a change made outside one
// (a test's) is seen once a handler has run.
bool run_timer(Game& g, Handler fn);

// A press of a control by the player. Returns false (and does nothing) when the control or its
// window is hidden, the control is disabled, or the game is busy. Toggle buttons go down and
// raise the rest of their group; buttons run their click handler.
bool press(Game& g, Control& c);

// OK of the list panel: the action of the mode its caption names, on the chosen row.
void ok_bClick(Game& g);

// A request to close the main window: runs FormClose now, or after the running handler.
void request_close(Game& g);
// Called when a handler ends: carries out a close asked for meanwhile.
void finish_pending(Game& g);

struct Edit;
// Sets an edit field's text from typed UTF-8. Refuses (returns false, text unchanged, `why` set
// to a short CP932 hint) a text with a character CP932 lacks or a control character (C0, DEL,
// C1); cuts it to the field's length in characters.
bool type_text(Edit& e, std::string_view utf8, std::string* why);

}  // namespace holon
