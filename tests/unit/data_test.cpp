/*
 * Runs the loaders and write_save against a temporary game folder. A test damages or edits files
 * under dat first, then runs a loader on the fixture's game g, and last reads the state s, the
 * files, or the text of the GameError that came out. Files and state hold CP932 strings, so u8 and
 * sj convert wherever a literal is not plain ASCII. Tests of load_save run load_master_data first,
 * while those of write_save start from load_game_files.
 */
#include <gtest/gtest.h>

#include <map>

#include "data/game_files.h"
#include "fixture.h"
#include "form/game_error.h"
#include "form/line_list.h"
#include "shell/handlers.h"
#include "text/sjis.h"

namespace holon {
namespace {

using test::crlf;
using test::read_bytes;
using test::sj;
using test::u8;
using test::write_bytes;

struct DataTest : test::GameFixture {
  std::filesystem::path dat(const char* f) const { return tmp.path() / "dat" / f; }
  // Replaces the file with its first n lines.
  void cut(const char* file, int n) {
    // An n above the file's line count would pad it with empty lines instead of cutting. Each kept
    // line gets its CRLF back, so the result has exactly n complete lines.
    auto lines = LineList::split(read_bytes(dat(file)));
    lines.resize(static_cast<size_t>(n));
    std::string out;
    for (auto& l : lines) out += l + "\r\n";
    write_bytes(dat(file), out);
  }
  // Replaces line i of a file.
  void set_line(const char* file, int i, const std::string& cp932) {
    LineList l;
    l.load(dat(file));
    l.put(i, cp932);
    l.save(dat(file));
  }
  // An empty result means fn returned normally, so comparing with a message also fails when
  // nothing was thrown. Only GameError is caught. Whatever fn stored before throwing stays in s,
  // and the tests use that to see how far it got.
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
  // With 1199 lines the last valid index is 1198, so the read of index 1199, the picture of enemy
  // 149, is the one that throws.
  cut("enemy.dat", 1199);
  EXPECT_EQ(error_of(load_master_data), "リストのインデックスが範囲を超えています (1199)");
  EXPECT_EQ(s.enemy_element[149], 4);  // read before the error
  EXPECT_EQ(s.enemy_cg[149], "");      // never reached
  EXPECT_EQ(s.magic_name[0], "");      // later files not read
}

TEST_F(DataTest, IntegerLinesMustBeIntegersEvenWhereUnused) {
  set_line("magic.dat", 4, "");  // magic 0's power: no rule reads it, it must still parse
  EXPECT_EQ(error_of(load_master_data), "'' は整数ではありません");
  EXPECT_EQ(u8(s.magic_name[0]), "magic0");
  // The line must be valid again, or the second load would stop at magic.dat and not reach
  // item.dat.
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
  // The added lines hold a nonzero 9, so loading one of them would show in my_magic.
  magic.resize(60, "9");
  bytes.clear();
  for (auto& l : magic) bytes += l + "\r\n";
  write_bytes(dat("my_magic.dat"), bytes);

  // Taken after the edits and before loading. It covers the whole folder, so write_save must leave
  // the master tables unchanged too.
  std::map<std::string, std::string> before;
  for (auto& e : std::filesystem::directory_iterator(tmp.path() / "dat")) before[e.path().filename()] = read_bytes(e.path());
  load_game_files(g);
  EXPECT_EQ(s.my_name, sj("～♪①ア"));
  EXPECT_EQ(s.my_flag12, 7);
  EXPECT_EQ(s.my_magic[51], 0);  // beyond the saved range: not loaded
  write_save(g);
  for (auto& [name, bytes] : before) EXPECT_EQ(read_bytes(tmp.path() / "dat" / name), bytes) << name;
}

TEST_F(DataTest, WriteSaveMarksOwnedItemsAndKeepsTrailingLines) {
  load_game_files(g);
  // my_item_a.dat records ownership, not the amount: a count of 3 is written as 1, a count of -1
  // as 0.
  s.my_item[4] = 3;
  s.my_item[7] = -1;  // not owned
  s.my_magic[50] = 12;
  write_save(g);
  auto items_a = LineList::split(read_bytes(dat("my_item_a.dat")));
  // ASSERT ends the test here on a wrong size, before the indexing below could run past the end.
  ASSERT_EQ(items_a.size(), 500u);
  EXPECT_EQ(items_a[4], "1");
  EXPECT_EQ(items_a[7], "0");
  EXPECT_EQ(LineList::split(read_bytes(dat("my_magic.dat")))[50], "12");
}

TEST_F(DataTest, ShortMyDatStopsAfterTheJob) {
  // Index 33 is the last line that survives the cut to 34, so the job is still read and the error
  // comes at index 34.
  set_line("my.dat", 33, "5");
  cut("my.dat", 34);
  load_master_data(g);
  EXPECT_EQ(error_of(load_save), "リストのインデックスが範囲を超えています (34)");
  EXPECT_EQ(s.my_job, 5);
}

TEST_F(DataTest, RefusesSavedIndicesOutsideTheirTables) {
  struct Case {
    int line;
    const char* value;
    const char* range;
  } cases[] = {
      {13, "500", "0..499"}, {14, "-1", "0..499"}, {17, "600", "0..499"}, {34, "1000", "0..499"},
      {9, "100", "0..99"},   {33, "50", "0..49"},  {33, "-3", "0..49"},
  };
  load_master_data(g);
  for (const auto& c : cases) {
    // Undoes the previous case's bad value, which load_save could otherwise report instead of this
    // one.
    test::write_game_folder(tmp.path());
    set_line("my.dat", c.line, c.value);
    EXPECT_EQ(error_of(load_save), "ファイル " + dat("my.dat").string() + " の " + std::to_string(c.line + 1) +
                                       " 行目の値 " + c.value + " は範囲 " + c.range + " の外です");
  }
}

TEST_F(DataTest, FailedWriteKeepsEarlierFilesCompleteAndLaterOnesUntouched) {
  load_game_files(g);
  s.my_lv = 42;
  s.my_item[1] = 2;
  s.my_waza[0] = 1;
  // Taken before write_save, so the my_waza change made in memory must not appear in the file
  // afterwards.
  const std::string waza_before = read_bytes(dat("my_waza.dat"));
  // my_extra.dat cannot be replaced: a folder stands in its place.
  std::filesystem::remove(dat("my_extra.dat"));
  std::filesystem::create_directories(dat("my_extra.dat"));
  EXPECT_THROW(write_save(g), GameError);
  EXPECT_EQ(LineList::split(read_bytes(dat("my.dat")))[1], "42");       // before: written whole
  EXPECT_EQ(LineList::split(read_bytes(dat("my_item.dat")))[1], "2");
  EXPECT_EQ(read_bytes(dat("my_waza.dat")), waza_before);               // after: as it was
  // The failed replacement must not leave a temporary file behind.
  for (auto& e : std::filesystem::directory_iterator(tmp.path() / "dat")) {
    EXPECT_NE(e.path().extension(), ".tmp") << e.path();
  }
}

}  // namespace
}  // namespace holon
