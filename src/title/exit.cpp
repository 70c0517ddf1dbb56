#include "core/core.h"
#include "core/game.h"
#include "data/game_files.h"
#include "form/game_error.h"
#include "state/codes.h"
#include "text/sjis.h"
#include "title/title.h"

namespace holon {
namespace {

std::string gear(const GameState& s, int32_t i) {
  if (i == 0) return SJ("なし");
  return at(s.item_name, i) + SJ("(△") + dec(at(s.item_value, i)) + "+" + dec(at(s.my_item, i)) + ")";
}

}  // namespace

void write_report(Game& g) {
  const GameState& s = g.s;
  LineList& l = g.yado_list;
  l.clear();
  l.add(SJ("★ソルベア・投稿データ"));
  l.add(SJ("名前:") + s.my_name + "LV:" + dec(s.my_lv));
  l.add(SJ("武器:") + gear(s, s.my_wepon));
  l.add(SJ(" ﾏﾝﾄ:") + gear(s, s.my_manto));
  l.add(SJ("JOB:【") + job_name(s.my_job) + SJ("】, 仲間:") +
        (s.my_nakama != 0 ? at(s.item_name, s.my_nakama) : SJ("なし")));
  l.add("ITEM:" + dec(collected_count(g)) + "/" + dec(named_item_count(g)));
  l.add(SJ("点数:") + dec(s.point) + SJ("点 , Rank:【") + s.rank_name + SJ("】"));
  l.save(g.files, g.folders.report);
}

namespace {

// Writes the save. When it cannot be written the player is told that nothing was saved and the
// previous save is intact, and may free space and try again; false when they close without saving.
bool save_or_give_up(Game& g) {
  for (;;) {
    try {
      write_save(g);
      return true;
    } catch (const GameError& e) {
      if (!g.host.confirm(e.text() + "\n" + SJ("セーブできませんでした。前回のセーブはそのまま残っています。") + "\n" +
                          SJ("空き容量などを確かめて、もう一度セーブしますか？") + "\n" +
                          SJ("（いいえ：セーブせずに終了します）")))
        return false;
    }
  }
}

}  // namespace

void FormClose(Game& g) {
  // The scratch bitmap goes whatever happens below.
  struct Release {
    Game& g;
    ~Release() { g.cg_sprite = Canvas(); }
  } release{g};
  if (!g.s.save_flag) return;
  show_msg_battle(g, SJ("終了するよ。セーブ中......"));
  if (!save_or_give_up(g)) return;
  // The save stands even when the report cannot be written: say so, then say goodbye.
  try {
    write_report(g);
  } catch (const GameError& e) {
    g.host.error_box(e.text());
  }
  g.host.message_box(SJ("オートセーブ完了。また遊んでね♪"));
}

}  // namespace holon
