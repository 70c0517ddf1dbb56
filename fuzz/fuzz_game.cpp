#include "fuzz_game.h"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

namespace holon::fuzz {
namespace fs = std::filesystem;
namespace {

constexpr const char* kPrefix = "holon-fuzz-";

// Removes the copies of processes that no longer run (a crash skips the destructor).
void remove_stale_copies(const fs::path& tmp) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(tmp, ec)) {
    // Only names this code makes: the prefix, a process id and a dash.
    const std::string name = e.path().filename().string();
    if (name.rfind(kPrefix, 0) != 0) continue;
    const char* digits = name.c_str() + std::char_traits<char>::length(kPrefix);
    char* end = nullptr;
    const long pid = std::strtol(digits, &end, 10);
    if (end == digits || *end != '-' || pid <= 0) continue;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
      std::error_code rm;
      fs::remove_all(e.path(), rm);
    }
  }
}

bool same(const struct stat& st, off_t size, const struct timespec& mtime, ino_t ino) {
  return st.st_size == size && st.st_mtim.tv_sec == mtime.tv_sec && st.st_mtim.tv_nsec == mtime.tv_nsec &&
         st.st_ino == ino;
}

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "holon fuzz: %s\n", what.c_str());
  std::abort();
}

}  // namespace

fs::path seed_game() {
  if (const char* env = std::getenv("HOLON_FUZZ_GAME"); env && *env) return env;
  return HOLON_FUZZ_SEED_GAME;
}

GameFolder::GameFolder() : seed_(seed_game()) {
  if (!fs::is_directory(seed_ / "dat")) fail("no game folder at " + seed_.string() + " (set HOLON_FUZZ_GAME)");
  const fs::path tmp = fs::temp_directory_path();
  remove_stale_copies(tmp);
  std::string templ = (tmp / (kPrefix + std::to_string(::getpid()) + "-XXXXXX")).string();
  if (!::mkdtemp(templ.data())) fail("cannot make a folder in " + tmp.string());
  dir_ = templ;
  for (const char* sub : {"dat", "cg"}) {
    fs::create_directories(dir_ / sub);
    if (!fs::is_directory(seed_ / sub)) continue;
    for (const auto& e : fs::directory_iterator(seed_ / sub)) {
      if (!e.is_regular_file()) continue;
      const fs::path rel = fs::path(sub) / e.path().filename();
      fs::copy_file(e.path(), dir_ / rel);
      remember(rel);
    }
  }
}

GameFolder::~GameFolder() {
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

void GameFolder::remember(const fs::path& rel) {
  struct stat st {};
  if (::stat((dir_ / rel).c_str(), &st) != 0) fail("cannot stat " + (dir_ / rel).string());
  seen_[rel.string()] = Seen{st.st_size, st.st_mtim, st.st_ino};
}

void GameFolder::put(const std::string& rel, std::string_view bytes) {
  {
    std::ofstream out(dir_ / rel, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) fail("cannot write " + (dir_ / rel).string());
  }
  put_.push_back(rel);
}

void GameFolder::restore_folder(const char* sub) {
  std::vector<std::string> present;
  for (const auto& e : fs::directory_iterator(dir_ / sub)) {
    const std::string rel = (fs::path(sub) / e.path().filename()).string();
    const auto it = seen_.find(rel);
    if (it == seen_.end()) {
      fs::remove_all(e.path());
      continue;
    }
    present.push_back(rel);
    struct stat st {};
    const bool forced = std::find(put_.begin(), put_.end(), rel) != put_.end();
    if (!forced && ::lstat(e.path().c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        same(st, it->second.size, it->second.mtime, it->second.ino)) {
      continue;
    }
    fs::remove_all(e.path());
    fs::copy_file(seed_ / rel, dir_ / rel);
    remember(rel);
  }
  // Files the run removed or renamed away come back.
  const std::string lead = std::string(sub) + "/";
  for (auto& [rel, seen] : seen_) {
    if (rel.rfind(lead, 0) != 0 || std::find(present.begin(), present.end(), rel) != present.end()) continue;
    fs::copy_file(seed_ / rel, dir_ / rel);
    remember(rel);
  }
}

void GameFolder::restore() {
  restore_folder("dat");
  // Nothing in the game writes pictures: cg/ is checked only when an input was put there.
  if (std::any_of(put_.begin(), put_.end(), [](const std::string& r) { return r.rfind("cg/", 0) == 0; })) {
    restore_folder("cg");
  }
  put_.clear();
}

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
  for (const Timer* t : f.timers) timers_.push_back(*t);
}

// Strings and rows are swapped with fresh copies, which frees what a run put there.
void FormState::restore(Form& f) const {
  std::string(caption_).swap(f.caption);
  f.width = width_;
  f.height = height_;
  f.visible = visible_;
  f.color = color_;
  f.font = font_;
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

ReusedGame::ReusedGame(const fs::path& dir, const GameState* start)
    : first_(host_, rng_, dir), game_(host_, rng_, dir), main_(first_.f), story_(first_.story) {
  if (start) first_.s = *start;
}

Game& ReusedGame::reset() {
  Game& g = game_;
  std::destroy_at(&g.s);
  std::construct_at(&g.s, first_.s);
  main_.restore(g.f);
  story_.restore(g.story);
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
  rng_.seed(1);
  return g;
}

Choice choose(const uint8_t* data, size_t size, size_t count) {
  if (size == 0) return Choice{0, {}};
  return Choice{data[0] % count, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1)};
}

}  // namespace holon::fuzz
