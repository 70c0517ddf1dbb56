// holon-testdata: a complete, valid folder, the same bytes every run, player saves kept on request.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <charconv>
#include <map>
#include <set>

#include "testdata/testdata.h"
#include "text/sjis.h"
#include "tool_fixture.h"

namespace holon::test {
namespace {

using TestdataTest = GameFolderTest;

// Maps each generated file's name to its lines as the library holds them in memory. The text here
// is still UTF-8, so it compares with plain literals, whereas lines read back from disk need
// from_utf8 on the expected side.
std::map<std::string, std::vector<std::string>> files_by_name() {
  std::map<std::string, std::vector<std::string>> m;
  for (auto& f : testdata::data_files()) m[f.name] = f.lines;
  return m;
}

// Accepts a string only if the whole of it is one int. from_chars stops at the first character
// that does not fit, so "12x" fails the end check; a leading blank or '+' is not skipped, and a
// number too big for int sets ec.
bool is_int(const std::string& s) {
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

// A file that is absent or cannot be decoded gives a null image of size 0x0, so the callers' size
// checks also prove that the picture exists.
QImage picture(const std::filesystem::path& file) { return QImage(QString::fromStdString(file.string())); }

TEST_F(TestdataTest, EveryFileHasItsLineCountAndIntegersWhereTheGameParsesThem) {
  // file, lines, lines per record, which lines of a record hold integers (bit mask)
  const struct {
    const char* file;
    size_t lines;
    size_t per_record;
    uint64_t ints;
  } kFiles[] = {
      {"enemy.dat", 1200, 8, 0b01111110},
      {"magic.dat", 250, 5, 0b11000},
      {"extra.dat", 250, 5, 0b11000},
      {"item.dat", 2000, 4, 0b1100},
      {"map.dat", 93, 3, 0b100},
      {"yado.dat", 42, 2, 0},
      {"book.dat", 63, 3, 0},
      {"dougu.dat", 102, 1, 1},
      {"my_item.dat", 500, 1, 1},
      {"my_magic.dat", 51, 1, 1},
      {"my_extra.dat", 51, 1, 1},
      {"my_waza.dat", 51, 1, 1},
      {"map_clear.dat", 31, 1, 1},
      {"my_item_a.dat", 500, 1, 1},
      {"my_job.dat", 51, 1, 1},
      {"my.dat", 35, 35, ~((1ull << 0) | (1ull << 32))},
      {"staff.dat", 101, 1, 0},
      {"story0.dat", 202, 2, 0},
      {"story11.dat", 202, 2, 0},
  };
  for (const auto& f : kFiles) {
    const auto path = dir_ / "dat" / f.file;
    const std::string bytes = read_bytes(path);
    // Stops before size() - 2 can wrap around on a file shorter than one line end.
    ASSERT_GE(bytes.size(), 2u) << f.file;
    // read_crlf_lines also accepts a last line without its end, so the line count alone would not
    // notice a missing one.
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << f.file;
    auto lines = read_crlf_lines(path);
    ASSERT_EQ(lines.size(), f.lines) << f.file;
    for (size_t i = 0; i < lines.size(); ++i) {
      // Catches a lone CR or LF, which the split at CR LF pairs leaves inside a line.
      EXPECT_EQ(lines[i].find_first_of("\r\n"), std::string::npos) << f.file << " line " << i;
      const size_t field = i % f.per_record;
      if (f.ints >> field & 1) {
        EXPECT_TRUE(is_int(lines[i])) << f.file << " line " << i;
      }
    }
  }
  auto my = read_crlf_lines(dir_ / "dat" / "my.dat");
  EXPECT_EQ(my[0], from_utf8("ソルベア"));
  EXPECT_EQ(my[32], from_utf8("ホロン"));
  EXPECT_EQ(read_crlf_lines(dir_ / "dat" / "my_magic.dat")[0], "1");
}

TEST_F(TestdataTest, TheSameBytesEveryRun) {
  const auto again = fresh_temp_dir("again");
  testdata::write_game_folder(again);
  size_t files = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir_)) {
    if (!e.is_regular_file()) continue;
    ++files;
    const auto rel = std::filesystem::relative(e.path(), dir_);
    EXPECT_EQ(read_bytes(e.path()), read_bytes(again / rel)) << rel;
  }
  // Guards against a walk over an almost empty folder, in which the comparison would pass without
  // proving anything.
  EXPECT_GT(files, 100u);
  std::filesystem::remove_all(again);
}

TEST_F(TestdataTest, KeepSavesLeavesAPlayersSaveAlone) {
  const auto my = dir_ / "dat" / "my.dat";
  const auto enemy = dir_ / "dat" / "enemy.dat";
  const std::string fresh = read_bytes(my), table = read_bytes(enemy);
  // Two lines are no complete save, which shows that keep_saves goes by the file and does not
  // replace it for its contents.
  testdata::write_lines(my, {"プレイヤー", "7"});
  testdata::write_lines(enemy, {"x"});

  testdata::write_game_folder(dir_, {.keep_saves = true});
  EXPECT_EQ(read_crlf_lines(my), (std::vector<std::string>{from_utf8("プレイヤー"), "7"}));
  EXPECT_EQ(read_bytes(enemy), table);  // data files are always rewritten

  // Without the option the save is overwritten too, back to the bytes of the first run.
  testdata::write_game_folder(dir_);
  EXPECT_EQ(read_bytes(my), fresh);
}

TEST_F(TestdataTest, EveryPictureTheDataNamesExistsAtItsSize) {
  const auto cg = dir_ / "cg";
  EXPECT_EQ(picture(cg / "title.bmp").size(), QSize(573, 433));

  std::set<QByteArray> maps;
  for (int m = 0; m <= 30; ++m) {
    QImage img = picture(cg / ("map" + std::to_string(m) + ".bmp"));
    ASSERT_EQ(img.size(), QSize(64, 64)) << m;
    // The bytes are copied into the set, because img and its buffer are gone after this round.
    maps.insert(QByteArray(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes()));
  }
  EXPECT_EQ(maps.size(), 31u);  // every map looks different

  auto files = files_by_name();
  const auto& enemy = files["enemy.dat"];
  std::set<std::string> sprites = {"e79.bmp", "ex3.bmp", "ex5.bmp", "takara0.bmp", "die.bmp", "blood.bmp"};
  for (size_t n = 0; n < 150; ++n) sprites.insert(enemy[n * 8 + 7]);
  for (const std::string& name : sprites) {
    QImage img = picture(cg / name);
    ASSERT_EQ(img.size(), QSize(64, 64)) << name;
    // Looks at the bottom left corner and masks off the alpha byte, so only red, green and blue
    // count.
    EXPECT_EQ(img.pixel(0, 63) & 0xFFFFFF, 0xFF00FFu) << name;  // transparent colour
  }
  const auto& item = files["item.dat"];
  int partners = 0;
  for (int i = 0; i < 500; ++i) {
    const int kind = std::stoi(item[static_cast<size_t>(i) * 4 + 2]);
    if (kind < 500 || kind > 599) continue;
    ++partners;
    EXPECT_EQ(picture(cg / ("nakama" + std::to_string(i) + ".bmp")).size(), QSize(128, 128)) << i;
  }
  // Without a single partner the loop above would have checked no picture.
  EXPECT_GT(partners, 0);
}

// The game draws from these classes until it finds a named member: each must have one at an
// index the draw reaches (0..498), or a walk could hang.
TEST_F(TestdataTest, EveryDrawnItemClassAndEveryMapHasAMember) {
  auto files = files_by_name();
  const auto& item = files["item.dat"];
  // Tells whether a named item with a kind from lo to hi, both included, lies at index 0 to 498.
  // The last record, 499, is left out on purpose, as the draw does not reach it.
  auto has = [&](int lo, int hi) {
    for (int i = 0; i < 499; ++i) {
      const int kind = std::stoi(item[static_cast<size_t>(i) * 4 + 2]);
      if (!item[static_cast<size_t>(i) * 4].empty() && kind >= lo && kind <= hi) return true;
    }
    return false;
  };
  // The very low bound leaves the class open downwards: any kind up to 99 will do.
  EXPECT_TRUE(has(-1000000, 99));
  EXPECT_TRUE(has(0, 0));
  EXPECT_TRUE(has(97, 97));
  EXPECT_TRUE(has(200, 299));
  EXPECT_TRUE(has(299, 299));
  EXPECT_TRUE(has(300, 399));
  EXPECT_EQ(item[4 * 4], "回復薬");  // the recovery potion
  const auto& enemy = files["enemy.dat"];
  const auto& map = files["map.dat"];
  for (int m = 0; m <= 11; ++m) {
    EXPECT_FALSE(map[static_cast<size_t>(m) * 3].empty()) << m;
    for (int slot = 0; slot <= 6; ++slot) {
      EXPECT_FALSE(enemy[static_cast<size_t>(m * 10 + slot) * 8].empty());
    }
  }
}

}  // namespace
}  // namespace holon::test
