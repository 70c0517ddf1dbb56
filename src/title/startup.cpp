#include "core/core.h"
#include "core/game.h"
#include "data/game_files.h"
#include "form/game_error.h"
#include "text/sjis.h"
#include "title/title.h"

namespace holon {
namespace {

// Runs one step whose failure must not leave the player stuck (a missing title or map picture):
// the error box shows it and the handler goes on.
template <class F>
void step(Game& g, F&& fn) {
  try {
    fn();
  } catch (const GameError& e) {
    g.host.error_box(e.text());
  }
}

// Runs a load for a start or a continue. A failed load puts everything back as it was (state,
// save lists, title screen, save_flag false) before the error reaches the error box, so the title
// screen returns and closing the window cannot overwrite the saves with half a load.
void load_or_restore(Game& g, void (*load)(Game&)) {
  GameState before = g.s;
  SaveLists lists_before = g.saves;
  try {
    load(g);
  } catch (...) {
    g.s = std::move(before);
    g.s.save_flag = false;
    g.saves = std::move(lists_before);
    g.f.start_box.visible = true;
    throw;
  }
}

}  // namespace

void FormCreate(Game& g) {
  MainForm& f = g.f;
  step(g, [&] { f.title_cg.canvas.load(g.cgfile(kTitlePicture), g.pictures); });
  seed_random(g, g.host.now_seconds());
  g.cg_sprite.resize(64, 64);
  g.fx_sprite.resize(64, 64);
  reset_state(g.s);
  step(g, [&] { show_map_cg(g); });
  f.battle_com.place(204, 60);
  f.start_box.place(0, 0);
  for (Panel* p : {&f.main_com, &f.system_com, &f.item_com, &f.north_com, &f.yes_com}) {
    p->place(f.battle_com.left, f.battle_com.top);
  }
  f.list_box.place(284, 0);
  g.s.nakama_odds = g.s.nakama_rate;
  f.width = MainForm::kOuterW;
  f.height = MainForm::kOuterH;
}

void Button40Click(Game& g) {
  if (!g.host.confirm(SJ("新しくゲームをはじめます。もし過去のデータがある場合は消去されます。はじめますか？"))) return;
  g.f.cus_box.place(120, 128);
  g.f.cus_box.visible = true;
}

void Button1Click(Game& g) {
  MainForm& f = g.f;
  GameState& s = g.s;
  if (f.name_box.text.empty()) {
    g.host.message_box(SJ("名前を入力せよ"));
    return;
  }
  if (f.name_box2.text.empty()) {
    g.host.message_box(SJ("あなたの好きな人の名前を入力せよ"));
    return;
  }
  if (!g.host.confirm(SJ("アーユーレディ？"))) return;
  f.start_box.visible = false;
  s.save_flag = true;
  // The master data must load. The old save need not: the new game replaces every value of it,
  // and a save that is missing, short or broken (a name line split by a typed CR) must not lock
  // the player out. Its files are read into their lists only, so lines they hold beyond what the
  // game uses are written back at exit.
  load_or_restore(g, load_master_data);
  read_save_lists(g);
  reset_state(s);
  step(g, [&] { show_map_cg(g); });
  f.main_com.visible = true;
  s.my_name = f.name_box.text;
  s.suki_name = f.name_box2.text;
  if (f.cus1.down) {
    s.my_at = 1;
    s.yasei = 1;
    s.tyusei = 1;
  } else if (f.cus2.down) {
    s.my_chi = 1;
    s.my_maxmp = 4;
  } else if (f.cus3.down) {
    s.my_def = 1;
    s.my_maxhp = 60;
  } else if (f.cus4.down) {
    s.my_ark = 20;
    s.my_gold = 500;
  }
}

void Button9Click(Game& g) {
  g.f.start_box.visible = false;
  g.s.save_flag = true;
  load_or_restore(g, load_game_files);
  step(g, [&] { show_map_cg(g); });
  g.f.main_com.visible = true;
  g.s.my_mp = 0;
}

void Button2Click(Game& g) { g.f.width = MainForm::kDebugOuterW; }

void Timer3Timer(Game& g) { g.s.play_time += 1; }

}  // namespace holon
