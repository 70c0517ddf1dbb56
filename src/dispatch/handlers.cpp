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

struct Binding {
  const char* name;
  Handler fn;
};

// Controls of the main window and the operations their clicks run.
constexpr Binding kClicks[] = {
    {"Button40", Button40Click}, {"Button1", Button1Click}, {"Button9", Button9Click},
    {"Button2", Button2Click},   {"BitBtn7", BitBtn7Click},
    // Battle commands.
    {"BitBtn4", BitBtn4Click}, {"b5", b5Click}, {"BitBtn12", BitBtn12Click},
    // Exploration and street encounters.
    {"walk_b", walk_bClick}, {"check_b", check_bClick}, {"sasou_b", sasou_bClick}, {"sasou2", sasou2Click},
    {"sasou3", sasou3Click}, {"sasou4", sasou4Click}, {"BitBtn1", BitBtn1Click}, {"BitBtn2", BitBtn2Click},
    {"BitBtn3", BitBtn3Click}, {"BitBtn5", BitBtn5Click}, {"BitBtn6", BitBtn6Click},
    // The list panel's openers and CANCEL.
    {"b2", b2Click}, {"b3", b3Click}, {"b4", item_bClick}, {"item_b", item_bClick},
    {"Button11", Button11Click}, {"rea_b", rea_bClick}, {"wepon_b", wepon_bClick}, {"md_b", md_bClick},
    {"nakama_b", nakama_bClick}, {"tochi_b", tochi_bClick}, {"job_b", job_bClick},
    {"Button13", Button8Click}, {"Button8", Button8Click}, {"BitBtn10", BitBtn10Click},
    {"BitBtn8", BitBtn8Click}, {"BitBtn9", BitBtn9Click}, {"tochiya_b", tochiya_bClick},
    {"listMouseDown", listMouseDown}, {"ok_b", ok_bClick},
    // Travel, the boss and leaving the buildings.
    {"move_b", move_bClick}, {"boss_b", boss_bClick}, {"BitBtn11", BitBtn11Click},
    {"store_b", store_bClick},  // into the buildings
    // The story buttons of "STORY MODE".
    {"Button41", Button41Click}, {"Button42", Button42Click}, {"Button43", Button43Click},
    {"Button44", Button44Click}, {"Button45", Button45Click}, {"Button46", Button46Click},
    {"Button48", Button48Click}, {"Button49", Button49Click}, {"Button50", Button50Click},
    {"Button51", Button51Click}, {"Button52", Button52Click}, {"Button53", Button53Click},
};

// The story window's controls, its media player's end notice and its closing.
constexpr Binding kStoryClicks[] = {
    {"ok_b", story::ok_bClick},
    {"Button1", story::Button1Click},
    {"midNotify", story::midNotify},
    {"FormClose", story::FormClose},
};

constexpr Binding kStoryTimers[] = {
    {"Timer1", story::Timer1Timer},
};

constexpr Binding kTimers[] = {
    {"Timer1", Timer1Timer},
    {"Timer3", Timer3Timer},
    {"Timer4", Timer4Timer},
};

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
