/*
 * Keeps a game folder and a game in memory and returns both to their starting state between runs.
 * GameFolder copies the seed's dat and cg into memory files once; put() then replaces single files
 * by relative path. ReusedGame builds two games on the same host, random source and files: first_
 * stays as the model, and reset() copies its state into game_. FormState does the windows' part,
 * captured from first_ and written onto game_. Folder and game are reset separately, so a target
 * has to do both.
 */
#include "fuzz_game.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

namespace holon::fuzz {
namespace fs = std::filesystem;
namespace {

// Where the game finds its folder: nothing on the disk is there.
constexpr const char* kMemoryRoot = "/holon-fuzz-memory/game";

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "holon fuzz: %s\n", what.c_str());
  std::abort();
}

// Calls fn(now, first) for every text of the record.
template <class Fn>
void each_text(GameState& now, const GameState& first, Fn fn) {
  for (auto m : {&GameState::my_name, &GameState::suki_name, &GameState::rank_name, &GameState::e_name,
                 &GameState::e_atk_kind}) {
    fn(now.*m, first.*m);
  }
  const auto all = [&](auto& a, const auto& b) {
    // Texts are paired by index and the bound comes from a alone, so b must be at least as long.
    for (size_t i = 0; i < a.size(); ++i) fn(a[i], b[i]);
  };
  all(now.enemy_name, first.enemy_name);
  all(now.enemy_cg, first.enemy_cg);
  all(now.magic_name, first.magic_name);
  all(now.magic_text, first.magic_text);
  all(now.magic_elem, first.magic_elem);
  all(now.extra_name, first.extra_name);
  all(now.extra_text, first.extra_text);
  all(now.extra_elem, first.extra_elem);
  all(now.item_name, first.item_name);
  all(now.item_text, first.item_text);
  all(now.map_name, first.map_name);
  all(now.map_text, first.map_text);
  all(now.yado_name, first.yado_name);
  all(now.yado_text, first.yado_text);
  all(now.book_name, first.book_name);
  all(now.book_text, first.book_text);
  all(now.book_need, first.book_need);
  all(now.story_cmd, first.story_cmd);
  all(now.story_text, first.story_text);
  all(now.staff_line, first.staff_line);
}

// Puts the record back by assignment, which keeps the texts' buffers: copying the record afresh
// allocates its few thousand long texts again, most of a run's time under the sanitizers. A text
// the run made longer holds a buffer the run allocated; that one is copied afresh, so a run still
// frees what it allocated. A text missing from each_text is still put back, by the assignment.
void put_back(GameState& now, const GameState& first) {
  now = first;
  // The capacity of an empty string is the room a string has without allocating. If that is 15, a
  // 3-byte text with capacity 15 is left alone, while a 40-byte text whose buffer grew to 100
  // during the run still has 100 after the assignment, differs from 40 and is replaced.
  const size_t short_capacity = std::string().capacity();
  each_text(now, first, [&](std::string& n, const std::string& f) {
    // A fresh copy's capacity: the text's length, or the room inside the string for a short one.
    if (n.capacity() != std::max(f.size(), short_capacity)) std::string(f).swap(n);
  });
}

}  // namespace

fs::path seed_game() {
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("HOLON_FUZZ_GAME"); env && *env) return env;
  return HOLON_FUZZ_SEED_GAME;
}

GameFolder::GameFolder() : dir_(kMemoryRoot) {
  const fs::path seed = seed_game();
  // Only dat is required; a seed without cg still gets an empty cg folder in memory below.
  if (!fs::is_directory(seed / "dat")) fail("no game folder at " + seed.string() + " (set HOLON_FUZZ_GAME)");
  try {
    for (const char* sub : {"dat", "cg"}) {
      files_.make_folders(dir_ / sub);
      if (fs::is_directory(seed / sub)) files_.copy_from_disk(seed / sub, dir_ / sub);
    }
  } catch (const std::exception& e) {
    fail(e.what());
  }
  // Marks the state that restore() goes back to, so it has to come after the copies.
  files_.keep();
}

void GameFolder::put(const std::string& rel, std::string_view bytes) { files_.put(dir_ / rel, bytes); }

FormState::FormState(const Form& f)
    : caption_(f.caption), width_(f.width), height_(f.height), visible_(f.visible), color_(f.color), font_(f.font) {
  for (const Control* c : f.controls) {
    ControlState st;
    st.left = c->left;
    st.top = c->top;
    st.width = c->width;
    st.height = c->height;
    st.caption = c->caption;
    st.visible = c->visible;
    st.enabled = c->enabled;
    st.color = c->color;
    st.transparent = c->transparent;
    st.font = c->font;
    st.hint = c->hint;
    // The kind selects the cast and the extra fields to save. Fields of other kinds keep their
    // defaults, and restore() switches on the same kind, so it doesn't read them. A new property
    // needs a line in both switches.
    switch (c->kind) {
      case Kind::Label: {
        const auto& l = static_cast<const Label&>(*c);
        st.align = l.align;
        st.wrap = l.wrap;
        break;
      }
      case Kind::ToggleButton: {
        const auto& t = static_cast<const ToggleButton&>(*c);
        st.group = t.group;
        st.down = t.down;
        break;
      }
      case Kind::Edit: {
        const auto& e = static_cast<const Edit&>(*c);
        st.text = e.text;
        st.max_length = e.max_length;
        break;
      }
      case Kind::Panel: st.border = static_cast<const Panel&>(*c).border; break;
      case Kind::Picture: {
        const auto& p = static_cast<const Picture&>(*c);
        st.canvas = p.canvas;
        st.stretch = p.stretch;
        break;
      }
      case Kind::ListBox: {
        const auto& l = static_cast<const ListBox&>(*c);
        st.rows = l.rows;
        st.selected = l.selected;
        break;
      }
      case Kind::Gauge: {
        const auto& g = static_cast<const Gauge&>(*c);
        st.value = g.value;
        st.max = g.max;
        st.fore = g.fore;
        st.back = g.back;
        break;
      }
      case Kind::Button: break;
    }
    controls_.push_back(std::move(st));
  }
  // Timers are copied whole, so their fields need no list here.
  for (const Timer* t : f.timers) timers_.push_back(*t);
}

// Strings and rows are swapped with fresh copies, which frees what a run put there.
void FormState::restore(Form& f) const {
  // The temporary leaves with the old buffer and frees it at the end of the statement; plain
  // assignment could keep a buffer the run had enlarged.
  std::string(caption_).swap(f.caption);
  f.width = width_;
  f.height = height_;
  f.visible = visible_;
  f.color = color_;
  f.font = font_;
  // Controls are matched by position, so the form must hold the same controls in the same order as
  // the one captured. ReusedGame meets this by capturing one Game's windows and restoring
  // another's.
  for (size_t i = 0; i < f.controls.size(); ++i) {
    Control* c = f.controls[i];
    const ControlState& st = controls_[i];
    c->left = st.left;
    c->top = st.top;
    c->width = st.width;
    c->height = st.height;
    std::string(st.caption).swap(c->caption);
    c->visible = st.visible;
    c->enabled = st.enabled;
    c->color = st.color;
    c->transparent = st.transparent;
    c->font = st.font;
    std::string(st.hint).swap(c->hint);
    switch (c->kind) {
      case Kind::Label: {
        auto& l = static_cast<Label&>(*c);
        l.align = st.align;
        l.wrap = st.wrap;
        break;
      }
      case Kind::ToggleButton: {
        auto& t = static_cast<ToggleButton&>(*c);
        t.group = st.group;
        t.down = st.down;
        break;
      }
      case Kind::Edit: {
        auto& e = static_cast<Edit&>(*c);
        std::string(st.text).swap(e.text);
        e.max_length = st.max_length;
        break;
      }
      case Kind::Panel: static_cast<Panel&>(*c).border = st.border; break;
      case Kind::Picture: {
        auto& p = static_cast<Picture&>(*c);
        p.canvas = st.canvas;
        p.stretch = st.stretch;
        break;
      }
      case Kind::ListBox: {
        auto& l = static_cast<ListBox&>(*c);
        // Swapping the whole vector releases the row array as well as the row texts.
        std::vector<std::string>(st.rows).swap(l.rows);
        l.selected = st.selected;
        break;
      }
      case Kind::Gauge: {
        auto& g = static_cast<Gauge&>(*c);
        g.value = st.value;
        g.max = st.max;
        g.fore = st.fore;
        g.back = st.back;
        break;
      }
      case Kind::Button: break;
    }
  }
  for (size_t i = 0; i < f.timers.size(); ++i) *f.timers[i] = timers_[i];
}

// Members are built in declaration order, so first_ is complete before main_ and story_ capture
// its windows.
ReusedGame::ReusedGame(GameFolder& folder, const GameState* start)
    : first_(host_, rng_, GameFolders::portable(folder.dir()), folder.files()),
      game_(host_, rng_, GameFolders::portable(folder.dir()), folder.files()),
      main_(first_.f),
      story_(first_.story) {
  // The given record goes into first_ only; the reset below carries it to game_, as later resets
  // do.
  if (start) first_.s = *start;
  reset();
}

Game& ReusedGame::reset() {
  Game& g = game_;
  put_back(g.s, first_.s);
  main_.restore(g.f);
  story_.restore(g.story);
  // Assigned from a fresh temporary copy, not from first_ directly, so that the list's old storage
  // can be given up instead of reused.
  g.data_list = LineList(first_.data_list);
  g.yado_list = LineList(first_.yado_list);
  g.saves = SaveLists(first_.saves);
  g.save_fault = nullptr;
  g.cg_sprite = first_.cg_sprite;
  g.fx_sprite = first_.fx_sprite;
  g.cg_sprite_key = first_.cg_sprite_key;
  g.busy = first_.busy;
  g.close_requested = first_.close_requested;
  g.closed = first_.closed;
  // The random source is shared and has advanced during the run; reseeding makes the same input
  // draw the same numbers again.
  rng_.seed(1);
  return g;
}

Choice choose(const uint8_t* data, size_t size, size_t count) {
  // An empty input has no byte to choose with, so it means file 0 with no content.
  if (size == 0) return Choice{0, {}};
  // With 5 files a first byte of 7 gives index 2, and a one-byte input gives empty content. count
  // must not be zero. The view points into data, so it is valid only as long as the input is.
  return Choice{data[0] % count, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1)};
}

}  // namespace holon::fuzz
