#include <gtest/gtest.h>

#include "fixture.h"
#include "form/game_error.h"
#include "form/line_list.h"
#include "text/sjis.h"

namespace holon {
namespace {

// The tests' files are on the disk.
DiskFiles disk;

using test::read_bytes;
using test::TempDir;
using test::u8;
using test::write_bytes;

TEST(LineList, SplitsAtCrLfCrLfAndStopsAtNul) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},  // a trailing line end adds no line
      {"a\r\nb", {"a", "b"}},  // a last line without an end still counts
      {"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
      {"a\r\n\r\nb", {"a", "", "b"}},  // two line ends in a row give an empty line
      {"a\r\n\r\n", {"a", ""}},
      {"\r\n", {""}},
      {"\n\r", {"", ""}},  // LF then CR are two ends
      {" a \r\n", {" a "}},  // spaces stay part of the text
      {std::string("a\r\nb\0c\r\nd", 9), {"a", "b"}},  // NUL ends the file
  };
  for (const auto& c : cases) EXPECT_EQ(LineList::split(c.bytes), c.lines) << c.bytes;
}

TEST(LineList, ParsesWholeLineIntegers) {
  struct Case {
    const char* line;
    int32_t value;
  } ok[] = {{"0", 0}, {"-5", -5}, {"+7", 7}, {"2147483647", 2147483647}, {"-2147483648", INT32_MIN}, {"007", 7}};
  for (const auto& c : ok) EXPECT_EQ(parse_int(c.line), c.value) << c.line;
  for (const char* bad :
       {"", " 1", "1 ", "1.0", "abc", "-", "2147483648", "-2147483649", "99999999999999999999", "1e3"}) {
    try {
      parse_int(bad);
      ADD_FAILURE() << "accepted '" << bad << "'";
    } catch (const GameError& e) {
      EXPECT_EQ(u8(e.text()), std::string("'") + bad + "' は整数ではありません");
    }
  }
}

TEST(LineList, ReportsFrameworkErrorTexts) {
  TempDir tmp;
  LineList l;
  try {
    l.load(disk, tmp.path() / "missing.dat");
    FAIL();
  } catch (const GameError& e) {
    EXPECT_EQ(u8(e.text()), "ファイル " + (tmp.path() / "missing.dat").string() + " は開けません");
  }
  write_bytes(tmp.path() / "a.dat", "1\r\nx\r\n");
  l.load(disk, tmp.path() / "a.dat");
  EXPECT_EQ(l.get_int(0), 1);
  try {
    l.get(2);
    FAIL();
  } catch (const GameError& e) {
    EXPECT_EQ(u8(e.text()), "リストのインデックスが範囲を超えています (2)");
  }
  EXPECT_THROW(l.get(-1), GameError);
  EXPECT_THROW(l.get_int(1), GameError);
  EXPECT_THROW(l.put(3, "z"), GameError);  // only the next line may be appended
  l.put(2, "z");
  EXPECT_EQ(l.count(), 3);
}

TEST(LineList, SavesWithCrLfAndReplacesAtomically) {
  TempDir tmp;
  const auto file = tmp.path() / "b.dat";
  write_bytes(file, "old\r\n");
  LineList l;
  l.add("1");
  l.add(from_utf8("～♪"));
  l.add("");
  l.save(disk, file);
  EXPECT_EQ(read_bytes(file), "1\r\n\x81\x60\x81\xF4\r\n\r\n");
  EXPECT_FALSE(std::filesystem::exists(tmp.path() / "b.dat.tmp"));

  // A target that cannot be replaced (a folder of that name): the error names the path, nothing
  // half-written is left behind.
  std::filesystem::create_directories(tmp.path() / "dir.dat");
  try {
    l.save(disk, tmp.path() / "dir.dat");
    FAIL();
  } catch (const GameError& e) {
    EXPECT_EQ(u8(e.text()), "ファイル " + (tmp.path() / "dir.dat").string() + " を作成できません");
  }
  EXPECT_FALSE(std::filesystem::exists(tmp.path() / "dir.dat.tmp"));
  EXPECT_THROW(l.save(disk, tmp.path() / "no" / "such" / "folder.dat"), GameError);
}

// A quoted line is cut to 40 characters and "…" so a huge line still makes a readable box; the
// cut never splits a two-byte character.
TEST(LineList, QuotedLinesAreCutToAReadableLength) {
  const std::string a40(40, 'a');
  std::string kana40;
  for (int i = 0; i < 40; ++i) kana40 += from_utf8("ア");
  struct Case {
    std::string line;  // CP932
    std::string quoted;  // CP932, as the message quotes it
  } cases[] = {
      {"12x", "12x"},  // short: unchanged
      {a40, a40},  // exactly 40: unchanged
      {a40 + "b", a40 + from_utf8("…")},  // 41: cut
      {std::string(1 << 20, '7') + "x", std::string(40, '7') + from_utf8("…")},  // 1 MB
      {kana40 + "x", kana40 + from_utf8("…")},  // 40 two-byte characters kept whole
      {std::string(39, 'a') + from_utf8("アイ"), std::string(39, 'a') + from_utf8("ア…")},
  };
  for (const auto& c : cases) {
    try {
      parse_int(c.line);
      ADD_FAILURE() << "accepted";
    } catch (const GameError& e) {
      EXPECT_EQ(e.text(), "'" + c.quoted + from_utf8("' は整数ではありません")) << c.line.size();
      // Still valid CP932: converts back without a replacement character.
      EXPECT_EQ(to_utf8(e.text()).find("\xEF\xBF\xBD"), std::string::npos);
    }
  }
}

// The errors of get and get_int carry the file and the 1-based line for standard error.
TEST(LineList, ErrorsNameTheFileAndLine) {
  TempDir tmp;
  const auto file = tmp.path() / "c.dat";
  write_bytes(file, "1\r\nx\r\n");
  LineList l;
  l.load(disk, file);
  EXPECT_EQ(l.file(), file);
  try {
    l.get_int(1);
    FAIL();
  } catch (const GameError& e) {
    EXPECT_EQ(u8(e.text()), "'x' は整数ではありません");
    EXPECT_EQ(e.where(), file.string() + ":2");
  }
  try {
    l.get(5);
    FAIL();
  } catch (const GameError& e) {
    EXPECT_EQ(u8(e.text()), "リストのインデックスが範囲を超えています (5)");
    EXPECT_EQ(e.where(), file.string() + ":6");
  }
  l.clear();  // not from a file any more
  l.add("y");
  try {
    l.get_int(0);
    FAIL();
  } catch (const GameError& e) {
    EXPECT_EQ(e.where(), "");
  }
}

}  // namespace
}  // namespace holon
