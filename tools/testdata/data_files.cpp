// The data files of the test game folder: master data, town files, story chapters, staff roll,
// a fresh save and the music items' pieces. Names are placeholders; the indices, kinds and line counts are those the
// rules rely on, so every feature of the game can be reached with this data.
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/folder_files.h"
#include "data/layouts.h"
#include "form/atomic_write.h"
#include "items/items.h"
#include "testdata/testdata.h"

namespace holon::testdata {
namespace {

using Lines = std::vector<std::string>;

std::string num(long long v) { return std::to_string(v); }

// --- enemy.dat: kEnemyRecords records of 8 lines; enemy n = map * 10 + slot ---
Lines enemies() {
  // Indexed by slot, so the order is fixed: slot 9 is the boss on each map, and reordering would
  // also detach the names from the e<slot>.bmp pictures.
  static const char* const kSlot[10] = {"スライム", "コウモリ", "おばけ",     "ゴブリン",   "オオカミ",
                                        "ヘビ",     "カラス",   "レアメタル", "エクストラ", "ボス"};
  Lines l;
  for (int n = 0; n < kEnemyRecords; ++n) {
    // Enemy 31 is map 3, slot 1: its name ends in 3, its picture is e1.bmp and it teaches 100 + 3
    // + 2 = 105, special skill 5. The offset of 100 keeps special skills apart from magic numbers
    // in the same line.
    const int map = n / 10, slot = n % 10;
    l.push_back(std::string(kSlot[slot]) + num(map));  // name
    l.push_back("0");  // hp: computed
    l.push_back("0");  // exp: computed
    l.push_back("0");  // gold: computed
    l.push_back("0");  // item: drawn
    // Something to learn: magic 1..20 from slot 0, special skills 2..18 from slot 1.
    l.push_back(slot == 0 ? num(map % 20 + 1) : slot == 1 ? num(100 + map % 17 + 2) : "0");
    // Ten slots are a multiple of five, so a slot keeps its element on every map: enemies 3, 13
    // and 23 all get 3.
    l.push_back(num(n % 5));  // element
    l.push_back("e" + num(slot) + ".bmp");  // picture
  }
  return l;
}

// --- magic.dat and extra.dat: kMagicRecords records of 5 lines ---
Lines skills(const std::vector<const char*>& names, const char* verb, int (*cost)(int)) {
  // Cycled by record number: record 7 gets kElem[2].
  static const char* const kElem[5] = {"無", "太陽", "月", "聖", "悪"};
  Lines l;
  // The loop below counts to kMagicRecords for both files, so a different kExtraRecords would give
  // extra.dat the wrong length.
  static_assert(kMagicRecords == kExtraRecords, "one writer for both");
  for (int i = 0; i < kMagicRecords; ++i) {
    // Records past the end of `names` still get their five lines, blank or "0". Record i therefore
    // starts at line i * 5 whatever the number of names, and `cost` is called for named records
    // only.
    const bool named = i < static_cast<int>(names.size());
    l.push_back(named ? names[i] : "");
    l.push_back(named ? std::string(names[i]) + verb : "");
    l.push_back(named ? kElem[i % 5] : "");
    l.push_back(named ? num(cost(i)) : "0");
    l.push_back(named ? num(i * 5 + 5) : "0");
  }
  return l;
}

Lines magics() {
  // A name's position is its magic number. The 21 names cover 0..20, so each magic that enemies()
  // teaches (1..20) has a name; inserting one in the middle would renumber those after it. Cost
  // grows by one every four records: magic 20 costs 20 / 4 + 1 = 6.
  return skills({"こだま",   "ひかり",   "いやし",   "とおき風",   "ねむりの歌",     "いしの呪い", "まどわし",
                 "ゆめの矢", "ぼうそう", "かんせん", "いのちの糸", "ちゅうせいの剣", "きよめ",     "しずめ",
                 "めぐみ",   "かみなり", "むの嵐",   "けだかき光", "あくむ",         "かがくの炎", "しにがみの鎌"},
                "をとなえる。", [](int m) { return m == 0 ? 1 : m / 4 + 1; });
}

Lines extras() {
  // Numbered by position like the magics, 0..25, which covers the skills 2..18 taught by
  // enemies(). Skill 0 costs 2 as a special case; the others cost x / 3 + 1, so skill 1 costs 1
  // and skill 25 costs 9.
  return skills(
      {"ちいさな一撃", "ラーニング",       "どくばり",       "けずり",           "ぬすむ",   "かならずぬすむ",
       "ちからため",   "のろい",           "でたらめ",       "むの手",           "ゆめの手", "なきおとし",
       "きゅうけつ",   "まりょくすい",     "かみつき",       "しかえし",         "ひるね",   "つよい一撃",
       "すごい一撃",   "天界戦艦６・テイ", "冥王のミサイル", "ライジンでこぴん", "ビンタ",   "悲愴ナイト福良剣",
       "ウィークネス", "強さは弱さ"},
      "をつかう。", [](int x) { return x == 0 ? 2 : x / 3 + 1; });
}

// --- item.dat: 500 records of 4 lines ---
struct Item {
  // Record number in item.dat. items() uses it unchecked as a subscript into 500 rows, so it must
  // stay within 0..499.
  int index;
  const char* name;
  const char* text;
  int kind;
  int value;
};

// Items with a role in the rules: 4 the recovery potion, 153 the magic-command unlock, 211 and
// 224 the keepsakes from hell, 241/264/371 the keys of the hidden maps, 300..332 the rebirth
// stones (added below), 358 the game console, 400..408 and 410..421 the lands (added below),
// 409 the star. Every class a random draw looks for has a member below 499.
const Item kItems[] = {
    {1, "やくそう", "HPを20回復する", 0, 20},
    {2, "まほうの水", "MPを2回復する", 1, 2},
    {3, "にがいキノコ", "HPが10減る", 2, 10},
    {4, "回復薬", "HPを50回復する", 0, 50},
    {5, "アークの粒", "アークが3増える", 6, 3},
    {6, "ちからの実", "攻撃力が1上がる", 9, 1},
    {7, "まもりの実", "防御力が1上がる", 10, 1},
    {8, "いのちの実", "最大HPが10上がる", 7, 10},
    {9, "ちえの実", "知力が1上がる", 79, 1},
    {10, "ゆめのかけら", "夢が1上がる", 15, 1},
    {11, "むのかけら", "無が1上がる", 16, 1},
    {12, "けだかい羽", "気高さが1上がる", 18, 1},
    {13, "いたみの棘", "痛みが1上がる", 14, 1},
    {14, "どくけし", "毒を治す", 23, 30},
    {15, "めざめの鈴", "状態を治す", 23, 1},
    {16, "てんしの羽", "天界へ近づく", 19, 5},
    {17, "あくまの角", "魔王星へ近づく", 20, 5},
    {18, "エリクサー", "HPとMPが全回復する", 26, 0},
    {19, "こばん", "お金がふってくる", 29, 100},
    {20, "ほのおのびん", "敵に炎を浴びせる", 23, 27},
    {21, "ふしぎな水", "HPを5回復する", 0, 5},
    {22, "みがき粉", "武器を1みがく", 3, 1},
    {30, "オルゴール", "音楽が聞こえる", 97, 0},
    {153, "マジカルドリーマー", "マジックが使えるようになる", 100, 0},
    {200, "ふしぎな石", "なにもおこらない", 200, 0},
    {201, "しょうかん札", "なにかを呼び出す", 201, 0},
    {211, "地獄のお守り", "地獄から持ち帰った", 200, 0},
    {224, "地獄の砂時計", "地獄から持ち帰った", 200, 0},
    {241, "北の鍵", "かくされた道をひらく", 101, 0},
    {264, "南の鍵", "かくされた道をひらく", 101, 0},
    {340, "まぼろしの鏡", "妖気がただよう", 300, 0},
    {358, "ゲーム機", "ソフトで遊べる", 300, 0},
    {359, "ゲームソフト", "ゲーム機で遊ぶ", 301, 0},
    {371, "星の鍵", "かくされた道をひらく", 101, 0},
    {409, "星", "土地屋で使える", 101, 0},
    {430, "木の剣", "ふつうの剣", 400, 2},
    {431, "鉄の剣", "かたい剣", 401, 4},
    {432, "銀の剣", "ひかる剣", 402, 6},
    {433, "炎の剣", "あつい剣", 403, 8},
    {450, "布のマント", "うすいマント", 450, 1},
    {451, "革のマント", "じょうぶなマント", 451, 2},
    {452, "銀のマント", "ひかるマント", 452, 3},
};

// Partners: indices 460..469, kinds 500..509, maximum HP 30..120.
constexpr int kFirstPartner = 460, kPartners = 10;
// Partner p is item 460 + p, and write_pictures() draws its portrait as nakama<index>.bmp, so
// moving the range means changing the pictures too.
const char* const kPartnerNames[kPartners] = {"ミミ", "ポポ", "ルル", "ココ", "ナナ",
                                              "キキ", "ララ", "モモ", "チチ", "ネネ"};

// Fills a table by index first and writes it out afterwards, so the sources can come in any order.
// If two of them name the same index, the later one wins without notice.
Lines items() {
  struct Row {
    std::string name, text;
    int kind = 0, value = 0;
  };
  // Indices that nothing below fills keep an empty name and text and zeros, but still take up four
  // lines, so item n starts at line n * 4.
  std::vector<Row> rows(500);
  for (const Item& it : kItems) rows[it.index] = {it.name, it.text, it.kind, it.value};
  for (int job = 0; job <= 32; ++job) {
    // All the stones share kind 299; only the value tells which job a stone belongs to.
    rows[300 + job] = {"転生石" + num(job), "太陽にかかげると転生する", 299, job};
  }
  for (int land = 0; land <= 20; ++land) {
    // Land 8 goes to 408 and land 9 to 410. The jump leaves 409 to the star, which is already in
    // the table and would otherwise be overwritten.
    const int index = land < 9 ? 400 + land : 401 + land;  // 400..408, 410..421
    // Each land has a kind of its own, 600..620, while the value cycles through 1, 2, 3: land 5
    // gets kind 605 and value 3.
    rows[index] = {"土地" + num(land), "世界に組み込める土地", 600 + land, land % 3 + 1};
  }
  for (int p = 0; p < kPartners; ++p) {
    // Partner 3 becomes item 463 with kind 503 and value 60.
    rows[kFirstPartner + p] = {kPartnerNames[p], "旅の仲間", 500 + p, 30 + 10 * p};
  }
  Lines l;
  for (const Row& r : rows) {
    l.push_back(r.name);
    l.push_back(r.text);
    l.push_back(num(r.kind));
    l.push_back(num(r.value));
  }
  return l;
}

// --- map.dat: kMapRecords records of 3 lines ---
Lines maps() {
  static const char* const kNames[12] = {"はじまりの草原", "しずかな森", "かぜの丘",       "みずうみ",
                                         "さばく",         "こおりの山", "ひかりの谷",     "やみの洞窟",
                                         "そらの城",       "最果ての村", "わすれられた島", "ほしの海"};
  Lines l;
  for (int m = 0; m < kMapRecords; ++m) {
    // Maps past the twelve named ones get a numbered filler name, so the file reaches its full
    // record count.
    l.push_back(m < 12 ? kNames[m] : "未知の土地" + num(m));
    l.push_back(m < 12 ? std::string(kNames[m]) + "をたんけんする" : "まだ誰も知らない");
    l.push_back(num(m * 2));
  }
  return l;
}

// --- town files ---
Lines yado() {
  Lines l;
  for (int r = 0; r < kInnRooms; ++r) {
    l.push_back("部屋" + num(r));
    l.push_back(r <= 10 ? "ゆっくり休める部屋" : "ふつうの部屋");
  }
  return l;
}

Lines books() {
  // Paired with the books by position; the text becomes the third line of books 0..11, and later
  // books leave that line blank.
  static const char* const kNeed[12] = {"知1",
                                        "無1",
                                        "夢1",
                                        "夢1 知2",
                                        "夢3 気高さ3 痛み2",
                                        "忠誠20 天魔90",
                                        "科学90 痛み30",
                                        "夢70 天魔55 神50",
                                        "気高さ99",
                                        "無 神 痛み 野性 各99",
                                        "痛み99",
                                        "痛み99 気高さ99"};
  Lines l;
  for (int b = 0; b < kBookRecords; ++b) {
    l.push_back(b < 12 ? "ひみつの本" + num(b) : "古い本" + num(b));
    l.push_back(b < 12 ? "読むと新しい力に目覚める" : "なにも書いていない");
    l.push_back(b < 12 ? kNeed[b] : "");
  }
  return l;
}

Lines dougu() {
  // Each pair becomes the two lines of one record. The first numbers are all indices that kItems
  // defines; a new offer should keep to that, or it points at an empty item.
  static const int kOffers[][2] = {{1, 20}, {2, 50}, {4, 100}, {5, 80}, {14, 30}, {15, 60}, {10, 200}, {11, 200}};
  Lines l;
  for (int r = 0; r < kShopRecords; ++r) {
    // The remaining records are written as a pair of zeros to keep the file at kShopRecords
    // records.
    const bool offered = r < static_cast<int>(std::size(kOffers));
    l.push_back(offered ? num(kOffers[r][0]) : "0");
    l.push_back(offered ? num(kOffers[r][1]) : "0");
  }
  return l;
}

// --- story chapters (101 pages of directive + text) and the staff roll ---
Lines story(int chapter) {
  // Lines go in pairs, directive then text: "cls" with the chapter heading, an empty directive
  // with the story text, then "end" with no text.
  Lines l = {"cls", "第" + num(chapter) + "章", "", "ここに物語が入る予定だ。", "end", ""};
  // 101 pages of two lines; resize pads with empty strings.
  l.resize(202);
  return l;
}

Lines staff() {
  Lines l = {"STAFF", "ホロン・ワークス", "", "テストデータ"};
  // Pads to indices 0..49 so that "end" lands exactly on line index 50; the last resize then fills
  // up to 101 lines.
  l.resize(50);
  l.push_back("end");
  l.resize(101);
  return l;
}

// --- a fresh save: the new-game values ---
Lines my_dat() {
  // The values carry no labels and are told apart by position alone, so adding or removing one
  // shifts the meaning of all that follow.
  return {"ソルベア", "1", "0", "50", "50", "0", "3", "0", "0", "0", "10", "0", "0", "0", "0",      "0", "50", "0",
          "0",        "0", "0", "0",  "0",  "0", "0", "0", "0", "0", "0",  "0", "0", "0", "ホロン", "0", "0"};
}

// A table of n "0" lines. With `first_known` entry 0 starts as "1", which needs n to be at least
// 1; the magic and special skill saves use it so that number 0 is known from the start.
Lines zeros(int n, bool first_known = false) {
  Lines l(n, "0");
  if (first_known) l[0] = "1";
  return l;
}

}  // namespace

std::vector<TextFile> data_files() {
  // The trailing `true` sets TextFile::save. Without it write_data_files() would overwrite the
  // file even when asked to keep saves.
  std::vector<TextFile> f = {
      {"enemy.dat", enemies()},
      {"magic.dat", magics()},
      {"extra.dat", extras()},
      {"item.dat", items()},
      {"map.dat", maps()},
      {"yado.dat", yado()},
      {"book.dat", books()},
      {"dougu.dat", dougu()},
      {"staff.dat", staff()},
      {"my.dat", my_dat(), true},
      {"my_item.dat", zeros(500), true},
      {"my_magic.dat", zeros(51, true), true},
      {"my_extra.dat", zeros(51, true), true},
      {"my_waza.dat", zeros(51), true},
      {"map_clear.dat", zeros(31), true},
      {"my_item_a.dat", zeros(500), true},
      {"my_job.dat", zeros(51), true},
  };
  for (int c = 0; c <= 11; ++c) f.push_back({"story" + num(c) + ".dat", story(c)});
  return f;
}

void write_lines(const std::filesystem::path& file, const std::vector<std::string>& utf8_lines) {
  // The writer takes a folder and a list of files, so the path is split and passed as a list of
  // one.
  tools::write_text_files(file.parent_path(), {{file.filename().string(), tools::cp932_lines(utf8_lines)}});
}

void write_data_files(const std::filesystem::path& dat, const Options& opt) {
  std::vector<tools::DataFile> files;
  for (const TextFile& f : data_files()) {
    // Checked file by file: with keep_saves an existing save stays as it is, while a missing one
    // is still created with its new-game values. Files not marked as saves are always rewritten.
    if (f.save && opt.keep_saves && std::filesystem::exists(dat / f.name)) continue;
    files.push_back({f.name, tools::cp932_lines(f.lines)});
  }
  tools::write_text_files(dat, files);
  // Every music item's piece: one short note on a piano, so that playing it works.
  static const unsigned char kNote[] = {'M',  'T',  'h',  'd',  0,    0,    0,    6, 0,    0,    0,    1, 0,
                                        0x60, 'M',  'T',  'r',  'k',  0,    0,    0, 15,   0,    0xC0, 0, 0,
                                        0x90, 0x3C, 0x50, 0x60, 0x80, 0x3C, 0x40, 0, 0xFF, 0x2F, 0};
  // The length is passed explicitly because the data contains zero bytes; a plain C string
  // conversion would stop at the first one.
  const std::string note(reinterpret_cast<const char*>(kNote), sizeof kNote);
  // Runs until music_piece() returns null, so the number of pieces is not repeated here. These
  // files are written on each call, whatever keep_saves says.
  for (int32_t v = 0; const char* piece = music_piece(v); ++v) {
    const auto path = dat / (std::string(piece) + ".mid");
    if (!write_file_atomic(path, note, Durability::Replace)) {
      // Ends the run at the first failure; files written before it stay in the folder.
      throw std::runtime_error("cannot write " + path.string() + ": " + std::strerror(errno));
    }
  }
}

}  // namespace holon::testdata
