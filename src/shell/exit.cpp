/*
 * Ends the game: when save_flag is set, it writes the save, then a short text report of the
 * player, and says goodbye. The report is built line by line in the game's yado_list and saved
 * from there to the game's directory.
 */
#include "data/game_files.h"
#include "shell/game.h"
#include "shell/shell.h"
#include "state/codes.h"
#include "text/sjis.h"

namespace holon {
namespace {

// Item 0 stands for nothing worn. Otherwise a value of 120 and a my_item entry of 3 read as the
// name followed by (△120+3).
std::string gear(const GameState& s, int32_t i) {
  if (i == 0) return SJ("なし");
  return at(s.item_name, i) + SJ("(△") + dec(at(s.item_value, i)) + "+" + dec(at(s.my_item, i)) + ")";
}

}  // namespace

void write_report(Game& g) {
  const GameState& s = g.s;
  LineList& l = g.yado_list;
  // The list is shared with the rest of the game, so whatever it held is lost here.
  l.clear();
  l.add(SJ("★ソルベア・投稿データ"));
  l.add(SJ("名前:") + s.my_name + "LV:" + dec(s.my_lv));
  l.add(SJ("武器:") + gear(s, s.my_wepon));
  l.add(SJ(" ﾏﾝﾄ:") + gear(s, s.my_manto));
  l.add(SJ("JOB:【") + job_name(s.my_job) + SJ("】, 仲間:") + (s.my_nakama != 0 ? at(s.item_name, s.my_nakama) : SJ("なし")));
  l.add("ITEM:" + dec(collected_count(g)) + "/" + dec(named_item_count(g)));
  l.add(SJ("点数:") + dec(s.point) + SJ("点 , Rank:【") + s.rank_name + SJ("】"));
  l.save(g.dir / "投稿.txt");
}

void FormClose(Game& g) {
  // The scratch bitmap goes whatever happens below.
  struct Release {
    Game& g;
    // Runs on the early return too, and otherwise only after the message box has returned.
    ~Release() { g.cg_sprite = Canvas(); }
  } release{g};
  if (!g.s.save_flag) return;
  show_msg_battle(g, SJ("終了するよ。セーブ中......"));
  write_save(g);
  write_report(g);
  g.host.message_box(SJ("オートセーブ完了。また遊んでね♪"));
}

}  // namespace holon
