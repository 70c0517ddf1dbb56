// Story chapters: pages of picture and typed text with music, in the story window, and the
// staff roll that scrolls the credits and the partners' portraits down it.
#include "story/story.h"

#include <string>

#include "core/core.h"
#include "core/game.h"
#include "text/sjis.h"

namespace holon {
namespace {

constexpr uint32_t kFuchsia = 0xFF00FF;

void black_picture(Game& g) { g.story.cg.canvas.fill(Rect{0, 0, 128, 128}, clr::kBlack); }

// The text fades from white to black in 26 steps.
void fade_text(Game& g, int ms) {
  for (int k = 0; k <= 250; k += 10) {
    const uint32_t v = static_cast<uint32_t>(255 - k);
    g.story.moji.font.color = (v << 16) | (v << 8) | v;
    g.host.repaint();
    g.host.pause(ms);
  }
}

// Where the whole characters of a CP932 text end within its first `n` bytes, scanning on from
// `from` (a character boundary at or below n): a lead byte is never left hanging at the end,
// since the typing advances two bytes a step and may split a character after a half-width one.
size_t whole_chars_end(const std::string& text, size_t from, size_t n) {
  size_t i = from;
  while (i < n) {
    const auto c = static_cast<unsigned char>(text[i]);
    const size_t len = is_sjis_lead(c) ? 2 : 1;
    if (i + len > n) break;
    i += len;
  }
  return i;
}

// Types a text into moji: step i shows its first min(2i, L) bytes (whole characters), then
// repaints and pauses. Each step appends only its new bytes, so a page costs time in
// proportion to its length.
void type_page(Game& g, const std::string& text, int ms) {
  std::string& shown = g.story.moji.caption;
  shown.clear();
  const size_t len = text.size();
  size_t end = 0;
  for (size_t i = 0; i <= (len + 1) / 2; ++i) {
    const size_t next = whole_chars_end(text, end, std::min(2 * i, len));
    shown.append(text, end, next - end);
    end = next;
    g.host.repaint();
    g.host.pause(ms);
  }
}

void start_roll(Game& g) {
  GameState& s = g.s;
  StoryForm& w = g.story;
  s.roll_count = 0;
  g.yado_list.clear();
  g.yado_list.load(g.files, g.dat("staff.dat"));
  for (int k = 0; k <= 100; ++k) s.staff_line[k] = g.yado_list.get(k);
  w.roll_box.left = 0;
  w.roll_box.top = 0;
  w.roll_box.visible = true;
  w.Timer1.enabled = true;
  w.staff_cg.canvas.fill(Rect{0, 0, 200, 500}, clr::kBlack);
  w.staff_cg.description.clear();
}

void open_chapter(Game& g, int32_t n) {
  GameState& s = g.s;
  g.f.visible = false;
  try {
    g.yado_list.clear();
    g.yado_list.load(g.files, g.dat("story" + dec(n) + ".dat"));
    for (int p = 0; p <= 100; ++p) {
      s.story_cmd[p] = g.yado_list.get(2 * p);
      s.story_text[p] = g.yado_list.get(2 * p + 1);
    }
  } catch (...) {
    g.f.visible = true;  // a chapter that cannot be read never leaves the player without a window
    throw;
  }
}

}  // namespace

void open_story(Game& g, int32_t n) {
  open_chapter(g, n);
  g.s.story_page = 0;
  black_picture(g);
  g.story.moji.font.color = clr::kWhite;
  g.story.ok_b.visible = true;  // whatever the last chapter left it at (a roll, a failed step)
  g.story.visible = true;
  story_step(g, 50);
}

void story_step(Game& g, int ms) {
  GameState& s = g.s;
  StoryForm& w = g.story;
  const std::string c = at(s.story_cmd, s.story_page);
  if (c == "roll") return start_roll(g);
  if (c == "end") {
    fade_text(g, 50);
    w.visible = false;
    g.f.visible = true;
    return;
  }
  if (s.story_page != 0) {
    fade_text(g, 3);
    w.moji.font.color = clr::kWhite;
  }
  if (c == "mid") {
    g.host.music_open(file_in(g, "dat", at(s.story_text, s.story_page) + ".mid"));
    g.host.music_play();
    s.story_page += 1;
  } else if (c == "midnot") {
    g.host.music_stop();
    s.story_page += 1;
  }
  const int32_t q = s.story_page;
  const std::string& cmd = at(s.story_cmd, q);
  if (cmd == "cls" || q == 0) black_picture(g);
  if (!cmd.empty() && cmd != "cls") w.cg.canvas.load(file_in(g, "cg", cmd + ".bmp"), g.pictures);
  type_page(g, at(s.story_text, q), ms);
  s.story_page += 1;
}

void Button41Click(Game& g) { open_story(g, 0); }
void Button42Click(Game& g) { open_story(g, 1); }
void Button43Click(Game& g) { open_story(g, 2); }
void Button44Click(Game& g) { open_story(g, 3); }
void Button45Click(Game& g) { open_story(g, 4); }
void Button46Click(Game& g) { open_story(g, 5); }
void Button48Click(Game& g) { open_story(g, 6); }
void Button49Click(Game& g) { open_story(g, 7); }
void Button50Click(Game& g) { open_story(g, 8); }
void Button51Click(Game& g) { open_story(g, 9); }
void Button52Click(Game& g) { open_story(g, 10); }
void Button53Click(Game& g) { open_story(g, 11); }

namespace story {

void ok_bClick(Game& g) {
  StoryForm& w = g.story;
  w.ok_b.visible = false;
  g.host.repaint();
  // NEXT comes back after the step, also after one that failed (its error is still reported),
  // unless the staff roll runs.
  struct ShowNext {
    StoryForm& w;
    ~ShowNext() {
      if (!w.Timer1.enabled) w.ok_b.visible = true;
    }
  } show_next{w};
  story_step(g, 40);
}

void Button1Click(Game& g) { story_step(g, 3); }

void midNotify(Game& g) { g.host.music_play(); }

void Timer1Timer(Game& g) {
  GameState& s = g.s;
  StoryForm& w = g.story;
  s.roll_count += 1;
  const int32_t t = s.roll_count;
  // Past line 100 (a staff file without "end") the roll stops as at an "end" line.
  if (t / 50 > 100 || at(s.staff_line, t / 50) == "end") {
    w.Timer1.enabled = false;
    return;
  }
  Canvas& roll = w.staff_cg.canvas;
  if (t % 50 == 0) {
    roll.draw_text(0, 1, to_utf8(at(s.staff_line, t / 50)), w.font.family, 10, true, true, kFuchsia, clr::kBlack);
    w.staff_cg.description = at(s.staff_line, t / 50);
  }
  if (t % 128 == 1 && t / 128 + 246 <= 263)
    w.cg.canvas.load(g.cgfile("nakama" + dec(t / 128 + 246) + ".bmp"), g.pictures);
  const int a = t % 128;
  roll.stretch_from(w.cg.canvas, Rect{0, 127 - a, 128, 128 - a}, Rect{250, 0, 378, 1});
  roll.stretch_from(roll, Rect{0, 0, 437, 124}, Rect{0, 1, 437, 125});
}

void FormClose(Game& g) {
  g.story.Timer1.enabled = false;
  g.story.roll_box.visible = false;
  g.story.visible = false;
  g.f.visible = true;
}

}  // namespace story
}  // namespace holon
