// The special items: music, the magic command, keepsakes, rebirth stones, game software, the
// maker's web page, equipment, partners and lands.
#include "items/items.h"
#include "items_fixture.h"
#include "state/codes.h"
#include "text/sjis.h"

namespace holon {
namespace {

using test::sj;
using test::Strings;
using test::u8;

// Covers the items with an effect of their own and, above all, whether they are kept, since many
// of them are. Effects outside the game state are read from the events the host records: of()
// filters them by type in the order they came, and piece() builds the text expected when a music
// file is opened. Lines that do not pause are read from the message caption, the others from
// seen(). Several tests put a marker text in the detail pane, which survives only if no closing
// step runs.
struct SpecialItemTest : test::ItemTest {
  std::vector<std::string> of(HostEvent::Type t) const {
    std::vector<std::string> out;
    for (const auto& e : host.events) {
      if (e.type == t) out.push_back(u8(e.text));
    }
    return out;
  }
  std::string piece(const char* file) const { return "open " + (tmp.path() / "dat" / file).string(); }
};

TEST_F(SpecialItemTest, MusicPlaysItsPiece) {
  // The position in this table is the item value that plays the file, from 0 to 21.
  const char* const kFiles[] = {"christ.mid",   "t_ssix05.mid", "sosek05a.mid", "sizen00.mid", "sinsei04.mid",
                                "ro_mer4.mid",  "ro_mer2.mid",  "r10.mid",      "r11.mid",     "mis.mid",
                                "dec06.mid",    "mar00.mid",    "mar01.mid",    "mar02.mid",   "july00.mid",
                                "kagiri00.mid", "hi25.mid",     "hi25c.mid",    "mar03.mid",   "55.mid",
                                "jh.mid",       "yu.mid"};
  for (int32_t v = 0; v < 22; ++v) {
    SCOPED_TRACE(v);
    // The file has to exist before the use; without it an error is reported and the item is kept,
    // as the next test shows. A bare header is enough here, since only the events are compared.
    test::write_bytes(tmp.path() / "dat" / kFiles[v], "MThd");
    item(10, "オルゴール", 97, v, 2);
    reset();
    use_item(g, 10);
    EXPECT_EQ(u8(f.moji_l.caption), "どこからともなく音楽が聞こえる。");
    // Two events in this order: the file is opened, then played.
    EXPECT_EQ(of(HostEvent::Music), (Strings{piece(kFiles[v]), "play"}));
    EXPECT_EQ(s.my_item[10], 1);
  }
  // Another number plays nothing; the item is used up all the same.
  for (int32_t v : {22, -1}) {
    // 22 is the first number past the table and -1 lies before it; neither may pick a file.
    item(10, "オルゴール", 97, v, 2);
    reset();
    use_item(g, 10);
    EXPECT_EQ(u8(f.moji_l.caption), "どこからともなく音楽が聞こえる。");
    EXPECT_TRUE(of(HostEvent::Music).empty());
    EXPECT_EQ(s.my_item[10], 1);
  }
}

TEST_F(SpecialItemTest, MissingMusicIsReportedAndTheItemKept) {
  // Value 3 names a piece whose file this test does not write.
  item(10, "オルゴール", 97, 3, 1);
  use_item(g, 10);
  EXPECT_EQ(of(HostEvent::Error).size(), 1u);
  EXPECT_EQ(s.my_item[10], 1);
  reset();
}

TEST_F(SpecialItemTest, LastMusicLeavesTheMusicList) {
  // Value 9 stands for this file in the table of pieces.
  test::write_bytes(tmp.path() / "dat" / "mis.mid", "MThd");
  item(10, "オルゴール", 97, 9, 1);
  // A second music item keeps the list from being empty, so the refill can be told from a list
  // that was merely cleared.
  item(11, "笛の音", 97, 22, 1);
  open_items("md_b");
  choose("オルゴール");
  press_ok();
  ASSERT_EQ(f.list.rows.size(), 1u);
  EXPECT_EQ(u8(f.list.rows[0]), "笛の音");
  EXPECT_EQ(u8(f.sel_item_l.caption), "MD");
}

TEST_F(SpecialItemTest, MagicCommandUnlocksOnceAndThenGivesTheEnemyATurn) {
  item(150, "秘伝書", 100, 0, 1);
  // The command has to be locked at first; the unlocking line belongs to the change from 0 to 1.
  s.my_waza[0] = 0;
  f.list_l.caption = "pane";
  use_item(g, 150);
  EXPECT_EQ(seen(), Strings{"なんと【マジック】が使えるようになった!!"});
  EXPECT_EQ(s.my_waza[0], 1);
  EXPECT_EQ(s.my_item[150], 1);
  EXPECT_EQ(f.list_l.caption, "pane");  // no closing step

  enemy();
  open_items("rea_b");
  choose("秘伝書");
  reset();
  // Two enemy turns are queued: one is the item's own effect once the command is known, the other
  // is the turn that follows using an item in battle.
  stumble();
  stumble();
  press_ok();
  EXPECT_EQ(seen(), (Strings{"【秘伝書】を使った。", "なにもおこらなかった...", "スライムの攻撃",
                             "+スライムはつまづいた。", "スライムの攻撃", "+スライムはつまづいた。"}));
  // Kept after the second use too, so the item can be used again and again.
  EXPECT_EQ(s.my_item[150], 1);
  EXPECT_TRUE(f.battle_com.visible);
}

TEST_F(SpecialItemTest, KeepsakesAndSoftwareShowALineAndStay) {
  struct Case {
    int32_t kind;
    const char* line;
  };
  for (Case c :
       {Case{101, "何やら特別なアイテムのようだ。"}, Case{200, "なにもおこらなかった..."},
        Case{300, "何やら妖気さえ漂う未知の物体だ。"}, Case{301, "このソフトはゲーム機本体がないと遊べません"}}) {
    SCOPED_TRACE(c.kind);
    item(150, "思い出の品", c.kind, 0, 1);
    use_item(g, 150);
    EXPECT_EQ(u8(f.moji_l.caption), c.line);
    EXPECT_EQ(s.my_item[150], 1);
  }
  // Outside battle these lines only replace the caption and do not pause, so seen() stays empty.
  EXPECT_TRUE(seen().empty());

  // With the console the software is played, and kept too.
  item(358, "ゲーム機", 300, 0, 1);
  item(150, "ぷよ", 301, 0, 1);
  use_item(g, 150);
  // Unlike the lines above, playing pauses outside battle as well, so its lines are found in
  // seen().
  EXPECT_EQ(seen(), (Strings{"ぷよを起動して遊んだ。", "+「たのしいね」"}));
  EXPECT_EQ(s.my_item[150], 1);
}

TEST_F(SpecialItemTest, RebirthStoneChangesTheJobAndIsUsedUp) {
  item(305, "転生石β", 299, job::kChaosGod, 1);  // its value: the job it gives
  // Used through the list and not by use_item alone, so that the refill after the last stone is
  // covered.
  open_items("job_b");
  choose("転生石β");
  reset();
  press_ok();
  EXPECT_EQ(seen(), (Strings{"転生石【転生石β】を太陽にかかげた",
                             "ソルベアは【" + u8(job_name(job::kChaosGod)) + "】に転生した"}));
  EXPECT_EQ(s.my_job, job::kChaosGod);
  EXPECT_EQ(s.my_item[305], 0);
  EXPECT_TRUE(f.list.rows.empty());  // the stone list, filled again
  EXPECT_EQ(u8(f.sel_item_l.caption), "転生石");
}

TEST_F(SpecialItemTest, WebPageAfterYesOnly) {
  const std::string question = "ブラウザを開きます。よろしいですか？\n（相性の問題によって開かない場合もあります）";
  item(350, "名刺", 302, 0, 1);
  f.list_l.caption = "pane";
  // With no answer queued the question counts as declined.
  use_item(g, 350);  // No
  EXPECT_EQ(of(HostEvent::Confirm), Strings{question});
  EXPECT_TRUE(of(HostEvent::Url).empty());
  EXPECT_EQ(f.list_l.caption, "pane");  // no closing step

  reset();
  // The answer must be queued before the use, because the question is asked and answered within
  // the call.
  host.queue_answer(true);
  use_item(g, 350);
  EXPECT_EQ(of(HostEvent::Url), Strings{"https://holon.example/"});
  // The item is kept even after the page was opened.
  EXPECT_EQ(s.my_item[350], 1);
}

TEST_F(SpecialItemTest, WebAddressCheck) {
  struct Case {
    const char* url;
    bool ok;
  };
  for (Case c : {Case{"https://holon.example/", true}, Case{"http://holon.example/a?b=1&c=2#top", true},
                 Case{"HTTPS://holon.example/", false}, Case{"file:///etc/passwd", false}, Case{"https://", false},
                 Case{"https:///path", false}, Case{"https://a b/", false}, Case{"https://a/\"x", false},
                 Case{"https://a/\n", false}, Case{"javascript:alert(1)", false}, Case{"", false},
                 Case{"https://ホロン.example/", false}}) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(web_address_ok(c.url), c.ok);
  }
  // The game's own address has to pass the same check.
  EXPECT_TRUE(web_address_ok(maker_page()));
}

TEST_F(SpecialItemTest, EquipmentPartnerAndLandAreChosenAndKept) {
  struct Case {
    int32_t i, kind;
    const char* name;
    const char* line;
    // The state field that takes the index of the chosen item, not its kind.
    I32 GameState::*choice;
  };
  // The kinds lie at the edges of their ranges: 449 is still a weapon and 450 already a mantle;
  // 500 and 599 are both partners, 600 and 699 both lands.
  const Case cases[] = {
      {400, 400, "木の剣", "武器【木の剣】を装備した!", &GameState::my_wepon},
      {449, 449, "鉄の剣", "武器【鉄の剣】を装備した!", &GameState::my_wepon},
      {450, 450, "布のマント", "マント【布のマント】を装備した!", &GameState::my_manto},
      {380, 500, "ミケ", "仲間【ミケ】をパートナーに選んだ!", &GameState::my_nakama},
      {381, 599, "タマ", "仲間【タマ】をパートナーに選んだ!", &GameState::my_nakama},
      {120, 600, "草原", "土地【草原】を組み込んだ。", &GameState::my_tochi},
      {121, 699, "砂漠", "土地【砂漠】を組み込んだ。", &GameState::my_tochi},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.i);
    item(c.i, c.name, c.kind, 10, 7);
    use_item(g, c.i);
    EXPECT_EQ(u8(f.moji_l.caption), c.line);
    EXPECT_EQ(s.*c.choice, c.i);
    // my_item must stay at 7 because choosing does not use the item up; for a partner this number
    // is the current HP.
    EXPECT_EQ(s.my_item[c.i], 7);
  }
  // The weapon replaced keeps its polish.
  EXPECT_EQ(s.my_item[400], 7);

  // Choosing the partner already chosen again: the line again, nothing else.
  enemy();
  // A full copy taken before the use. The loop left partner 381 chosen, so the next call chooses
  // the same one again.
  const GameState before = s;
  use_item(g, 381);
  EXPECT_EQ(seen(), Strings{"仲間【タマ】をパートナーに選んだ!"});
  EXPECT_EQ(s.my_nakama, before.my_nakama);
  EXPECT_EQ(s.my_item, before.my_item);
}

}  // namespace
}  // namespace holon
