#include "dispatch/handlers.h"

#include <algorithm>
#include <exception>
#include <iostream>

#include "battle/battle.h"
#include "core/core.h"
#include "core/game.h"
#include "explore/explore.h"
#include "form/game_error.h"
#include "lists/lists.h"
#include "story/story.h"
#include "text/sjis.h"
#include "title/title.h"
#include "town/town.h"

namespace holon {
namespace {

// A table row, with the handler's name spelled as in the source.
#define HOLON_BIND(name, fn) (Binding{name, #fn, fn})

// Controls of the main window and the operations their clicks run.
constexpr Binding kClicks[] = {
    HOLON_BIND("Button40", Button40Click),
    HOLON_BIND("Button1", Button1Click),
    HOLON_BIND("Button9", Button9Click),
    HOLON_BIND("Button2", Button2Click),
    HOLON_BIND("BitBtn7", BitBtn7Click),
    // Battle commands.
    HOLON_BIND("BitBtn4", BitBtn4Click),
    HOLON_BIND("b5", b5Click),
    HOLON_BIND("BitBtn12", BitBtn12Click),
    // Exploration and street encounters.
    HOLON_BIND("walk_b", walk_bClick),
    HOLON_BIND("check_b", check_bClick),
    HOLON_BIND("sasou_b", sasou_bClick),
    HOLON_BIND("sasou2", sasou2Click),
    HOLON_BIND("sasou3", sasou3Click),
    HOLON_BIND("sasou4", sasou4Click),
    HOLON_BIND("BitBtn1", BitBtn1Click),
    HOLON_BIND("BitBtn2", BitBtn2Click),
    HOLON_BIND("BitBtn3", BitBtn3Click),
    HOLON_BIND("BitBtn5", BitBtn5Click),
    HOLON_BIND("BitBtn6", BitBtn6Click),
    // The list panel's openers and CANCEL.
    HOLON_BIND("b2", b2Click),
    HOLON_BIND("b3", b3Click),
    HOLON_BIND("b4", item_bClick),
    HOLON_BIND("item_b", item_bClick),
    HOLON_BIND("Button11", Button11Click),
    HOLON_BIND("rea_b", rea_bClick),
    HOLON_BIND("wepon_b", wepon_bClick),
    HOLON_BIND("md_b", md_bClick),
    HOLON_BIND("nakama_b", nakama_bClick),
    HOLON_BIND("tochi_b", tochi_bClick),
    HOLON_BIND("job_b", job_bClick),
    HOLON_BIND("Button13", Button8Click),
    HOLON_BIND("Button8", Button8Click),
    HOLON_BIND("BitBtn10", BitBtn10Click),
    HOLON_BIND("BitBtn8", BitBtn8Click),
    HOLON_BIND("BitBtn9", BitBtn9Click),
    HOLON_BIND("tochiya_b", tochiya_bClick),
    HOLON_BIND("listMouseDown", listMouseDown),
    HOLON_BIND("ok_b", ok_bClick),
    // Travel, the boss and leaving the buildings.
    HOLON_BIND("move_b", move_bClick),
    HOLON_BIND("boss_b", boss_bClick),
    HOLON_BIND("BitBtn11", BitBtn11Click),
    HOLON_BIND("store_b", store_bClick),  // into the buildings
    // The story buttons of "STORY MODE".
    HOLON_BIND("Button41", Button41Click),
    HOLON_BIND("Button42", Button42Click),
    HOLON_BIND("Button43", Button43Click),
    HOLON_BIND("Button44", Button44Click),
    HOLON_BIND("Button45", Button45Click),
    HOLON_BIND("Button46", Button46Click),
    HOLON_BIND("Button48", Button48Click),
    HOLON_BIND("Button49", Button49Click),
    HOLON_BIND("Button50", Button50Click),
    HOLON_BIND("Button51", Button51Click),
    HOLON_BIND("Button52", Button52Click),
    HOLON_BIND("Button53", Button53Click),
};

constexpr Binding kStoryClicks[] = {
    HOLON_BIND("ok_b", story::ok_bClick),
    HOLON_BIND("Button1", story::Button1Click),
    HOLON_BIND("midNotify", story::midNotify),
    HOLON_BIND("FormClose", story::FormClose),
};

constexpr Binding kStoryTimers[] = {
    HOLON_BIND("Timer1", story::Timer1Timer),
};

constexpr Binding kTimers[] = {
    HOLON_BIND("Timer1", Timer1Timer),
    HOLON_BIND("Timer3", Timer3Timer),
    HOLON_BIND("Timer4", Timer4Timer),
};

#undef HOLON_BIND

template <size_t N>
Handler lookup(const Binding (&table)[N], std::string_view name) {
  for (const Binding& b : table) {
    if (name == b.name) return b.fn;
  }
  return nullptr;
}

}  // namespace

Handler find_click(std::string_view control) { return lookup(kClicks, control); }

// The story window's controls share names with the main window's (ok_b, Button1, Timer1): they
// are looked up apart.
Handler find_story_click(std::string_view control) { return lookup(kStoryClicks, control); }
Handler find_story_timer(std::string_view timer) { return lookup(kStoryTimers, timer); }
Handler find_timer(std::string_view timer) { return lookup(kTimers, timer); }

std::span<const Binding> click_table() { return kClicks; }
std::span<const Binding> story_click_table() { return kStoryClicks; }
std::span<const Binding> timer_table() { return kTimers; }
std::span<const Binding> story_timer_table() { return kStoryTimers; }

bool run_handler(Game& g, Handler fn) {
  if (g.busy || g.closed) return false;
  g.busy = true;
  ++g.runs;
  try {
    fn(g);
  } catch (const GameError& e) {
    // The box shows the framework's text; where it failed (file and line) goes to standard error.
    if (!e.where().empty()) std::cerr << "holon: " << e.where() << ": " << to_utf8(e.text()) << std::endl;
    g.host.error_box(e.text());
  } catch (const std::exception& e) {
    g.host.error_box(from_utf8(e.what()));
  } catch (...) {
    g.host.error_box(from_utf8("予期しないエラーが発生しました"));
  }
  g.busy = false;
  finish_pending(g);
  return true;
}

bool run_timer(Game& g, Handler fn) {
  if (fn == Timer4Timer) {
    // The score timer writes the score and its rank and nothing else: a run that leaves both as
    // they were changed nothing, and is not counted as a handler run.
    const int32_t point = g.s.point;
    const std::string rank = g.s.rank_name;
    const uint64_t before = g.runs;
    if (!run_handler(g, fn)) return false;
    if (g.runs != before + 1 || g.s.point != point || g.s.rank_name != rank) return true;
    g.runs = before;
    return false;
  }
  if (fn != Timer1Timer) return run_handler(g, fn);
  const bool in_a_row = g.steady_mark == g.runs;
  if (in_a_row && g.steady_runs >= 2) return false;
  if (!run_handler(g, fn)) return false;
  g.steady_runs = in_a_row ? g.steady_runs + 1 : 1;
  g.steady_mark = g.runs;
  return true;
}

bool press(Game& g, Control& c) {
  if (g.busy || g.closed || !c.clickable()) return false;
  // A control of a window that is not shown cannot be pressed.
  const bool in_story = std::find(g.story.controls.begin(), g.story.controls.end(), &c) != g.story.controls.end();
  if (!(in_story ? g.story.visible : g.f.visible)) return false;
  if (c.kind == Kind::ToggleButton) {
    auto& t = static_cast<ToggleButton&>(c);
    for (Control* o : g.f.controls) {
      if (o->kind == Kind::ToggleButton && o->parent == t.parent) {
        auto& other = static_cast<ToggleButton&>(*o);
        if (other.group == t.group) other.down = false;
      }
    }
    t.down = true;
  }
  if (Handler fn = in_story ? find_story_click(c.name) : find_click(c.name)) run_handler(g, fn);
  return true;
}

void request_close(Game& g) {
  if (g.closed) return;
  if (g.busy) {
    g.close_requested = true;
    return;
  }
  g.close_requested = false;
  run_handler(g, FormClose);
  g.closed = true;
}

void finish_pending(Game& g) {
  if (g.close_requested && !g.busy) request_close(g);
}

namespace {

// C0 controls (CR, LF, TAB, ESC, ...), DEL and the C1 controls U+0080..U+009F. A CR or LF in a
// name would split its line of my.dat.
bool has_control(std::string_view utf8) {
  for (size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x20 || c == 0x7F) return true;
    if (c == 0xC2 && i + 1 < utf8.size()) {
      const unsigned char d = static_cast<unsigned char>(utf8[i + 1]);
      if (d >= 0x80 && d <= 0x9F) return true;
    }
  }
  return false;
}

}  // namespace

bool type_text(Edit& e, std::string_view utf8, std::string* why) {
  auto cp = has_control(utf8) ? std::nullopt : try_from_utf8(utf8);
  if (!cp) {
    if (why) *why = from_utf8("その文字は名前に使えません");
    return false;
  }
  // Cut to the field's length in characters, never inside a two-byte character.
  if (e.max_length > 0 && sjis_length(*cp) > e.max_length) *cp = sjis_prefix(*cp, e.max_length);
  e.text = *cp;
  return true;
}

}  // namespace holon
