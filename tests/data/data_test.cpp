#include <gtest/gtest.h>

#include <map>

#include "core/core.h"
#include "data/game_files.h"
#include "dispatch/handlers.h"
#include "fixture.h"
#include "form/game_error.h"
#include "form/line_list.h"
#include "lists/town_files.h"
#include "text/sjis.h"

namespace holon {
namespace {

// The tests' files are on the disk.
DiskFiles disk;

using test::crlf;
using test::read_bytes;
using test::sj;
using test::u8;
using test::write_bytes;

struct DataTest : test::GameFixture {
  std::filesystem::path dat(const char* file) const { return tmp.path() / "dat" / file; }
  // Replaces the file with its first n lines.
  void cut(const char* file, int n) {
    auto lines = LineList::split(read_bytes(dat(file)));
    lines.resize(static_cast<size_t>(n));
    std::string out;
    for (auto& l : lines) out += l + "\r\n";
    write_bytes(dat(file), out);
  }
  // Replaces line i of a file.
  void set_line(const char* file, int i, const std::string& cp932) {
    LineList l;
    l.load(disk, dat(file));
    l.put(i, cp932);
    l.save(disk, dat(file));
  }
  std::string error_of(void (*fn)(Game&)) {
    try {
      fn(g);
    } catch (const GameError& e) {
      return u8(e.text());
    }
    return "";
  }
};

TEST_F(DataTest, LoadsEveryMasterTable) {
  load_master_data(g);
  EXPECT_EQ(u8(s.enemy_name[149]), "enemy149");
  EXPECT_EQ(s.enemy_element[149], 4);
  EXPECT_EQ(u8(s.enemy_cg[149]), "e149.bmp");
  EXPECT_EQ(u8(s.magic_name[49]), "magic49");
  EXPECT_EQ(s.magic_mp[49], 49);
  EXPECT_EQ(u8(s.extra_name[3]), "skill3");
  EXPECT_EQ(u8(s.item_name[499]), "item499");
  EXPECT_EQ(s.item_kind[450], 450);
  EXPECT_EQ(u8(s.map_name[30]), "map30");
  EXPECT_EQ(s.map_lv[30], 30);
  EXPECT_EQ(s.enemy_name[150], "");  // rows no file fills stay empty
}

TEST_F(DataTest, ShortEnemyFileStopsBetweenElementAndPicture) {
  cut("enemy.dat", 1199);
  EXPECT_EQ(error_of(load_master_data), "リストのインデックスが範囲を超えています (1199)");
  EXPECT_EQ(s.enemy_element[149], 4);  // read before the error
  EXPECT_EQ(s.enemy_cg[149], "");  // never reached
  EXPECT_EQ(s.magic_name[0], "");  // later files not read
}

TEST_F(DataTest, IntegerLinesMustBeIntegersEvenWhereUnused) {
  set_line("magic.dat", 4, "");  // magic 0's power: no rule reads it, it must still parse
  EXPECT_EQ(error_of(load_master_data), "'' は整数ではありません");
  EXPECT_EQ(u8(s.magic_name[0]), "magic0");
  set_line("magic.dat", 4, "0");
  set_line("item.dat", 6, sj("三"));
  EXPECT_EQ(error_of(load_master_data), "'三' は整数ではありません");
}

TEST_F(DataTest, MissingFileNamesThePath) {
  std::filesystem::remove(dat("map.dat"));
  EXPECT_EQ(error_of(load_master_data), "ファイル " + dat("map.dat").string() + " は開けません");
}

TEST_F(DataTest, SaveRoundTripIsByteForByte) {
  // Names with characters that only CP932 maps this way, and a my.dat with extra lines.
  auto my = LineList::split(read_bytes(dat("my.dat")));
  my[0] = sj("～♪①ア");
  my[32] = sj("ホロン～");
  my[12] = "7";  // kept though no rule reads it
  my.push_back("extra line");
  std::string bytes;
  for (auto& l : my) bytes += l + "\r\n";
  write_bytes(dat("my.dat"), bytes);
  auto magic = LineList::split(read_bytes(dat("my_magic.dat")));
  magic.resize(60, "9");
  bytes.clear();
  for (auto& l : magic) bytes += l + "\r\n";
  write_bytes(dat("my_magic.dat"), bytes);

  std::map<std::string, std::string> before;
  for (auto& e : std::filesystem::directory_iterator(tmp.path() / "dat"))
    before[e.path().filename()] = read_bytes(e.path());
  load_game_files(g);
  EXPECT_EQ(s.my_name, sj("～♪①ア"));
  EXPECT_EQ(s.my_flag12, 7);
  EXPECT_EQ(s.my_magic[51], 0);  // beyond the saved range: not loaded
  write_save(g);
  for (auto& [name, saved] : before) EXPECT_EQ(read_bytes(tmp.path() / "dat" / name), saved) << name;
}

TEST_F(DataTest, WriteSaveMarksOwnedItemsAndKeepsTrailingLines) {
  load_game_files(g);
  s.my_item[4] = 3;
  s.my_item[7] = -1;  // not owned
  s.my_magic[50] = 12;
  write_save(g);
  auto items_a = LineList::split(read_bytes(dat("my_item_a.dat")));
  ASSERT_EQ(items_a.size(), 500u);
  EXPECT_EQ(items_a[4], "1");
  EXPECT_EQ(items_a[7], "0");
  EXPECT_EQ(LineList::split(read_bytes(dat("my_magic.dat")))[50], "12");
}

TEST_F(DataTest, ShortMyDatStopsAfterTheJob) {
  set_line("my.dat", 33, "5");
  cut("my.dat", 34);
  load_master_data(g);
  EXPECT_EQ(error_of(load_save), "リストのインデックスが範囲を超えています (34)");
  EXPECT_EQ(s.my_job, 5);
}

// Every saved number the rules keep in a range is checked at load: the error names the file, the
// line, the value and the range, and the value is not stored.
TEST_F(DataTest, RefusesSavedValuesOutsideTheirRanges) {
  const std::string kMax = "2147483647";
  struct Case {
    const char* file;
    int line;
    const char* value;
    std::string range;
  } cases[] = {
      {"my.dat", 2, "-1", "0.." + kMax},  // my_exp
      {"my.dat", 9, "31", "0..30"},  // now_map
      {"my.dat", 9, "-1", "0..30"},
      {"my.dat", 13, "500", "0..499"},  // my_wepon
      {"my.dat", 14, "-1", "0..499"},  // my_manto
      {"my.dat", 17, "600", "0..499"},  // my_nakama
      {"my.dat", 18, "7", "0..6"},  // my_st1
      {"my.dat", 19, "13", "0..12"},  // my_st2
      {"my.dat", 19, "-1", "0..12"},
      {"my.dat", 20, "1000000000", "0..999999999"},  // walk_count
      {"my.dat", 29, "-1", "0.." + kMax},  // die_count
      {"my.dat", 30, "-1", "0.." + kMax},  // play_time
      {"my.dat", 31, "1000000000", "-2147483648..999999999"},  // point
      {"my.dat", 33, "50", "0..49"},  // my_job
      {"my.dat", 33, "-3", "0..49"},
      {"my.dat", 34, "1000", "0..499"},  // my_tochi
      {"my_item.dat", 4, "-3", "0..99"},  // a consumable's count
      {"my_item.dat", 4, "100", "0..99"},
      {"my_item.dat", 150, "100", "0..99"},  // a rare item's count
      {"my_item.dat", 400, "-1", "0.." + kMax},  // a weapon's polish
      {"my_item.dat", 409, "-1", "0.." + kMax},  // the stars
      {"my_item.dat", 380, "-1", "0..99"},  // a partner's HP (its maximum is 30)
      {"my_item.dat", 380, "100", "0..99"},
      {"my_magic.dat", 3, "100", "0..99"},
      {"my_magic.dat", 50, "-1", "0..99"},
      {"my_extra.dat", 0, "2147483647", "0..99"},
      {"my_waza.dat", 2, "2", "0..1"},
      {"my_waza.dat", 40, "-1", "0..1"},
      {"map_clear.dat", 0, "250", "0..100"},
      {"map_clear.dat", 30, "-1", "0..100"},
      {"my_item_a.dat", 7, "2", "0..1"},
      {"my_job.dat", 5, "42", "0..41"},
  };
  load_master_data(g);
  for (const auto& c : cases) {
    const std::string before = read_bytes(dat(c.file));
    set_line(c.file, c.line, c.value);
    s.my_item.fill(5);
    s.my_magic.fill(5);
    EXPECT_EQ(error_of(load_save), "ファイル " + dat(c.file).string() + " の " + std::to_string(c.line + 1) +
                                       " 行目の値 " + c.value + " は範囲 " + c.range + " の外です")
        << c.file << ":" << c.line;
    if (std::string(c.file) == "my_item.dat") {
      EXPECT_EQ(s.my_item[static_cast<size_t>(c.line)], 5);  // not stored
    }
    if (std::string(c.file) == "my_magic.dat") {
      EXPECT_EQ(s.my_magic[static_cast<size_t>(c.line)], 5);
    }
    write_bytes(dat(c.file), before);
  }
}

// The edges of each range, and values the rules leave open, load.
TEST_F(DataTest, LoadsTheEdgesOfEveryRange) {
  struct Case {
    const char* file;
    int line;
    int32_t value;
  } cases[] = {
      {"my.dat", 1, -5},  // my_lv: the refresh clamps it
      {"my.dat", 2, 150},  // my_exp: an item raises it without a level-up
      {"my.dat", 3, -40},  // my_hp: the refresh clamps it
      {"my.dat", 6, 120},  // my_maxmp: shown once, then clamped
      {"my.dat", 9, 30},
      {"my.dat", 10, INT32_MIN},  // my_ark: the refresh clamps it
      {"my.dat", 12, -7},  // my_flag12: never read
      {"my.dat", 13, 499},
      {"my.dat", 16, 250},  // tenma: the refresh clamps it
      {"my.dat", 18, 6},
      {"my.dat", 19, 12},
      {"my.dat", 20, 999999999},
      {"my.dat", 21, -30},  // kagaku: attributes are not clamped
      {"my.dat", 29, INT32_MAX},
      {"my.dat", 31, INT32_MIN},  // point: deaths make it negative
      {"my.dat", 33, 49},
      {"my_item.dat", 4, 99},
      {"my_item.dat", 5, 0},
      {"my_item.dat", 400, 1000},  // polish has no upper limit
      {"my_item.dat", 409, INT32_MAX},
      {"my_item.dat", 380, 99},  // partner HP above its maximum of 30: the shop adds 1 up to 99
      {"my_magic.dat", 50, 99},
      {"my_extra.dat", 1, 0},
      {"my_waza.dat", 3, 1},
      {"map_clear.dat", 30, 100},
      {"my_item_a.dat", 499, 1},
      {"my_job.dat", 50, 41},
  };
  for (const auto& c : cases) set_line(c.file, c.line, std::to_string(c.value));
  load_master_data(g);
  EXPECT_EQ(error_of(load_save), "");
  LineList check;
  for (const auto& c : cases) {
    check.load(disk, dat(c.file));
    EXPECT_EQ(check.get_int(c.line), c.value);
  }
  EXPECT_EQ(s.my_maxmp, 120);
  EXPECT_EQ(s.point, INT32_MIN);
  EXPECT_EQ(s.my_item[400], 1000);
  EXPECT_EQ(s.my_item[380], 99);
  EXPECT_EQ(s.my_job_exp[50], 41);
}

// A partner's HP may reach its maximum when that lies above 99.
TEST_F(DataTest, PartnerHpRangeFollowsItsMaximum) {
  set_line("item.dat", 381 * 4 + 3, "500");  // partner 381: maximum HP 500
  set_line("my_item.dat", 381, "500");
  load_master_data(g);
  EXPECT_EQ(error_of(load_save), "");
  EXPECT_EQ(s.my_item[381], 500);
  set_line("my_item.dat", 381, "501");
  EXPECT_EQ(error_of(load_save),
            "ファイル " + dat("my_item.dat").string() + " の 382 行目の値 501 は範囲 0..500 の外です");
}

// Master and town values that index a table are checked at load like the save's.
TEST_F(DataTest, RefusesMasterValuesThatIndexOutsideATable) {
  struct Case {
    const char* file;
    int line;
    const char* value;
    const char* range;
    void (*load)(Game&);
  } cases[] = {
      {"enemy.dat", 8 * 3 + 4, "500", "-1..499", load_master_data},  // enemy 3's drop
      {"enemy.dat", 4, "-2", "-1..499", load_master_data},
      {"enemy.dat", 8 * 149 + 5, "355", "0..354", load_master_data},  // enemy 149's skill to learn
      {"enemy.dat", 5, "-1", "0..354", load_master_data},
      {"item.dat", 300 * 4 + 3, "50", "0..49", load_master_data},  // a rebirth stone's job
      {"item.dat", 300 * 4 + 3, "-1", "0..49", load_master_data},
      {"dougu.dat", 2 * 7, "500", "0..499", read_dougu},  // an offer
      {"dougu.dat", 0, "-1", "0..499", read_dougu},
  };
  set_line("item.dat", 300 * 4 + 2, "299");  // item 300 is a rebirth stone
  set_line("item.dat", 300 * 4 + 3, "0");
  write_bytes(dat("dougu.dat"), crlf(std::vector<std::string>(102, "0")));
  for (const auto& c : cases) {
    const std::string before = read_bytes(dat(c.file));
    set_line(c.file, c.line, c.value);
    EXPECT_EQ(error_of(c.load), "ファイル " + dat(c.file).string() + " の " + std::to_string(c.line + 1) +
                                    " 行目の値 " + c.value + " は範囲 " + c.range + " の外です")
        << c.file << ":" << c.line;
    write_bytes(dat(c.file), before);
  }
  // The edges load; other numbers (an element code, a price, a kind) are taken as they are.
  set_line("enemy.dat", 4, "-1");
  set_line("enemy.dat", 12, "499");
  set_line("enemy.dat", 5, "354");
  set_line("enemy.dat", 6, "9");
  set_line("item.dat", 300 * 4 + 3, "49");
  set_line("item.dat", 301 * 4 + 2, "-4");
  set_line("dougu.dat", 0, "499");
  set_line("dougu.dat", 1, "-20");
  EXPECT_EQ(error_of(load_master_data), "");
  EXPECT_EQ(error_of(read_dougu), "");
  EXPECT_EQ(s.enemy_item[0], -1);
  EXPECT_EQ(s.enemy_learn[0], 354);
  EXPECT_EQ(s.item_value[300], 49);
  EXPECT_EQ(s.dougu_item[0], 499);
}

// The save is one transaction: a file that cannot be replaced leaves every file as it was, the
// ones before it in the order included, and nothing half-written behind.
TEST_F(DataTest, FailedWriteLeavesEveryFileAsItWas) {
  load_game_files(g);
  s.my_lv = 42;
  s.my_item[1] = 2;
  s.my_waza[0] = 1;
  // my_extra.dat cannot be replaced: a folder stands in its place.
  std::filesystem::remove(dat("my_extra.dat"));
  std::filesystem::create_directories(dat("my_extra.dat"));
  std::map<std::string, std::string> before;
  for (auto& e : std::filesystem::directory_iterator(tmp.path() / "dat")) {
    if (e.is_regular_file()) before[e.path().filename()] = read_bytes(e.path());
  }
  EXPECT_THROW(write_save(g), GameError);
  for (auto& [name, bytes] : before) EXPECT_EQ(read_bytes(tmp.path() / "dat" / name), bytes) << name;
  for (auto& e : std::filesystem::directory_iterator(tmp.path() / "dat")) {
    EXPECT_TRUE(e.is_directory() || before.count(e.path().filename())) << e.path();  // nothing left behind
  }
}

}  // namespace
}  // namespace holon
