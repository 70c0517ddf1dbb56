/*
 * Feeds small tab-separated tables and story texts to the content builder and checks the
 * line-based game files that come out. Sources writes a valid source folder and removes it again;
 * build_data() turns it into named lists of lines, which the tests read by index. Separate tests
 * cover the bytes written to disk and the values of a new game. The fault cases replace one source
 * in a fresh folder and compare the whole error text, whose line numbers count from 1 and include
 * comment lines.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "content/content_build.h"
#include "form/line_list.h"
#include "text/sjis.h"

namespace holon::content {
namespace {

namespace fs = std::filesystem;

// A minimal but complete source folder, written by the test.
struct Sources {
  // The random number in the name keeps runs that share the temporary directory apart. The tables
  // hold only a record or two, so the builder has to fill up the rest.
  Sources() {
    std::random_device rd;
    dir = fs::temp_directory_path() / ("holon-content-test-" + std::to_string(rd()));
    put("enemy.tsv", "no\tname\thp\texp\tgold\titem\tlearn\telement\tcg\n0\tぷよ\t0\t0\t0\t0\t3\t1\te0.bmp\n");
    put("magic.tsv", "no\tname\ttext\telem\tmp\tpow\n# a comment\n\n0\tほのお\t火の玉\t太陽\t2\t0\n");
    put("extra.tsv", "no\tname\ttext\telem\tark\tpow\n0\tつつく\tつんつん\t無\t1\t0\n");
    put("item.tsv", "no\tname\ttext\tkind\tvalue\n4\t回復薬～\tHPが30回復\t0\t30\n");
    put("map.tsv", "no\tname\ttext\tlv\n0\t草原\tひろい\t0\n1\t森\tくらい\t-2\n");
    put("yado.tsv", "no\tname\ttext\n0\tわら部屋\tすこし休める\n");
    put("book.tsv", "no\ttitle\ttext\tneed\n0\t本\t中身\t知1\n");
    put("dougu.tsv", "no\titem\tprice\n0\t4\t10\n");
    for (int n = 0; n <= 11; ++n) {
      put("story/story" + std::to_string(n) + ".txt", "cls | はじまり\nmid | christ\n- | つづき\nend | \n");
    }
    put("story/staff.txt", "STAFF\n\nholon team\nend\n");
  }
  ~Sources() { fs::remove_all(dir); }
  void put(const std::string& name, const std::string& text) {
    // The parent is created here because story files lie one folder deeper. Writing a name again
    // replaces the earlier file, which is how a case swaps a valid source for a broken one.
    fs::create_directories((dir / name).parent_path());
    std::ofstream(dir / name, std::ios::binary) << text;
  }
  // Returns a reference into files, so the caller must keep that list alive. An unknown name
  // throws and ends the test with the name in the message.
  const DataFile& file(const std::vector<DataFile>& files, const std::string& name) {
    for (const auto& f : files) {
      if (f.name == name) return f;
    }
    throw std::logic_error("no " + name);
  }
  fs::path dir;
};

TEST(ContentBuild, WritesTheGameFormatsWithFullRecordCounts) {
  Sources src;
  const auto files = build_data(src.dir);
  struct Count {
    const char* name;
    // The lengths are records times fields: 150 enemies of 8 lines make 1200, 500 items of 4 make
    // 2000, 31 maps of 3 make 93. A story has 101 pages of 2 lines.
    size_t lines;
  } counts[] = {{"enemy.dat", 1200}, {"magic.dat", 250},   {"extra.dat", 250}, {"item.dat", 2000},
                {"map.dat", 93},     {"yado.dat", 42},     {"book.dat", 63},   {"dougu.dat", 102},
                {"story0.dat", 202}, {"story11.dat", 202}, {"staff.dat", 101}};
  for (const auto& c : counts) EXPECT_EQ(src.file(files, c.name).lines.size(), c.lines) << c.name;

  const auto& map = src.file(files, "map.dat").lines;
  EXPECT_EQ(map[0], from_utf8("草原"));
  EXPECT_EQ(map[5], "-2");
  EXPECT_EQ(map[6], "");  // record 2: not in the source, an empty text
  EXPECT_EQ(map[8], "0");  // and a zero
  const auto& item = src.file(files, "item.dat").lines;
  EXPECT_EQ(item[16], "\x89\xF1\x95\x9C\x96\xF2\x81\x60");  // 回復薬～ in CP932
  EXPECT_EQ(item[18], "0");
  EXPECT_EQ(item[19], "30");
  const auto& story = src.file(files, "story3.dat").lines;
  // Each page becomes two lines, picture and then text. A dash in the source stands for no picture
  // and turns into an empty line, and the records after the end page are empty too.
  EXPECT_EQ(std::vector<std::string>(story.begin(), story.begin() + 9),
            (std::vector<std::string>{"cls", from_utf8("はじまり"), "mid", "christ", "", from_utf8("つづき"), "end", "",
                                      ""}));
  const auto& staff = src.file(files, "staff.dat").lines;
  EXPECT_EQ(staff[1], "");
  EXPECT_EQ(staff[3], "end");
}

TEST(ContentBuild, WrittenFilesAreCp932WithCrLf) {
  Sources src;
  const fs::path out = src.dir / "out";
  // The out folder does not exist yet, so the writer has to create it. The lines passed in are
  // already CP932; the writer adds CR LF after each one, the last included.
  tools::write_text_files(out, {{"map.dat", {from_utf8("草原"), "0"}}});
  std::ifstream in(out / "map.dat", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, "\x91\x90\x8C\xB4\r\n0\r\n");
}

TEST(ContentBuild, FreshSaveHoldsTheNewGameValues) {
  const auto saves = fresh_save();
  ASSERT_EQ(saves.size(), 8u);
  EXPECT_EQ(saves[0].name, "my.dat");
  ASSERT_EQ(saves[0].lines.size(), 35u);
  EXPECT_EQ(to_utf8(saves[0].lines[0]), "ソルベア");
  EXPECT_EQ(saves[0].lines[3], "50");
  EXPECT_EQ(saves[0].lines[10], "10");
  EXPECT_EQ(saves[0].lines[16], "50");
  EXPECT_EQ(to_utf8(saves[0].lines[32]), "ホロン");
  EXPECT_EQ(saves[2].name, "my_magic.dat");
  // The first magic is known from the start. The folder checker reports a save without any,
  // because the magic-proficiency item would then draw forever.
  EXPECT_EQ(saves[2].lines[0], "1");
  EXPECT_EQ(saves[2].lines.size(), 51u);
  EXPECT_EQ(saves[1].lines.size(), 500u);
}

TEST(ContentBuild, SourceFaultsNameFileLineAndReason) {
  struct Case {
    const char* file;
    const char* text;
    const char* error;
  } cases[] = {
      {"map.tsv", "no\tname\ttext\n0\ta\tb\n", "map.tsv:1: header must be \"no\tname\ttext\tlv\""},
      {"map.tsv", "no\tname\ttext\tlv\n0\ta\tb\n", "map.tsv:2: has 3 fields, the header 4"},
      {"map.tsv", "no\tname\ttext\tlv\n0\ta\tb\tx\n", "map.tsv:2: field 'lv' is not an integer: \"x\""},
      {"map.tsv", "no\tname\ttext\tlv\n31\ta\tb\t0\n", "map.tsv:2: record 31 is outside 0..30"},
      {"map.tsv", "no\tname\ttext\tlv\n1\ta\tb\t0\n# c\n1\tc\td\t0\n", "map.tsv:4: record 1 again (first on line 2)"},
      {"map.tsv", "no\tname\ttext\tlv\n0\tcafé\tb\t0\n", "map.tsv:2: text has a character CP932 lacks: \"café\""},
      {"map.tsv", "", "map.tsv: has no header"},
      {"story/story2.txt", "cls | a\nmid | christ\nend | \n",
       "story/story2.txt:3: the page after mid would load a picture named end"},
      {"story/story2.txt", "cls | a\n", "story/story2.txt: never reaches an end or roll page"},
      {"story/story2.txt", "cls | a\nend | \n- | b\n", "story/story2.txt:3: page after the chapter's end"},
      {"story/story2.txt", "Forest | a\nend | \n",
       "story/story2.txt:1: picture name \"Forest\" must be lower-case ASCII, digits or _"},
      {"story/story2.txt", "mid | \ncls | x\nend | \n", "story/story2.txt:1: mid page without a piece name"},
      {"story/staff.txt", "end\nhello\n", "story/staff.txt: has no end line after line 0"},
  };
  for (const auto& c : cases) {
    Sources src;
    src.put(c.file, c.text);
    // A build that throws nothing must fail the case too, hence the ADD_FAILURE after the call.
    try {
      build_data(src.dir);
      ADD_FAILURE() << "accepted " << c.file << ": " << c.text;
    } catch (const SourceError& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }
  Sources src;
  fs::remove(src.dir / "dougu.tsv");
  EXPECT_THROW(build_data(src.dir), SourceError);
  std::string pages;
  for (int i = 0; i < 101; ++i) pages += "- | p\n";
  // The deleted table is put back first; otherwise the next throw would come from the missing file
  // and not from the page count.
  src.put("dougu.tsv", "no\titem\tprice\n");
  src.put("story/story0.txt", pages + "end | \n");
  EXPECT_THROW(build_data(src.dir), SourceError);  // 102 pages
}

}  // namespace
}  // namespace holon::content
