// The library: each of the twelve books checks what the reader must have, then whether it was
// read, then teaches its lesson once.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "text/sjis.h"
#include "town/town.h"
#include "town_fixture.h"

namespace holon {
namespace {

using Strings = std::vector<std::string>;
using Attr = int32_t GameState::*;

// A value of the reader and the least it may be; exactly that much is enough.
struct Need {
  Attr attr;
  int32_t least;
};

struct BookCase {
  int32_t book;
  std::vector<Need> needs;
  // Returns a reference into the state it is given, so a test can set the mark, read it back, or
  // set it in a copy of the state.
  std::function<int32_t&(GameState&)> mark;  // the value that tells the book was read
  std::vector<int32_t> read, unread;  // values of the mark that do and do not count as read
  const char* lesson;
};

void PrintTo(const BookCase& c, std::ostream* o) { *o << "book " << c.book; }

// Holds every attribute that a book below asks for. A new requirement on another attribute must be
// added here, or the set-up would not clear it and the tests that raise everything to 99 would
// miss it.
const Attr kAll[] = {&GameState::my_chi, &GameState::kagaku,   &GameState::yasei, &GameState::yume, &GameState::mu,
                     &GameState::tyusei, &GameState::kedakasa, &GameState::itami, &GameState::kami, &GameState::tenma};

// The return type is spelled out because a lambda would otherwise return a copy, and writing the
// mark would not reach the state.
auto waza(int i) {
  return [i](GameState& s) -> int32_t& { return s.my_waza[static_cast<size_t>(i)]; };
}
auto extra(int i) {
  return [i](GameState& s) -> int32_t& { return s.my_extra[static_cast<size_t>(i)]; };
}

// Two ways to count as read. A my_waza entry or item 153 counts only when it is exactly 1, so 2 is
// still unread; a my_extra entry counts at any of the learnt values tried, 1 and 7.
const std::vector<int32_t> kExactlyOne = {1}, kNotOne = {0, 2}, kAnyLearnt = {1, 7}, kNone = {0};

// Each row gives the book, its needs, its mark, the values that count as read and unread, and the
// message of the first reading.
std::vector<BookCase> books() {
  using S = GameState;
  return {
      {0, {{&S::my_chi, 1}}, waza(1), kExactlyOne, kNotOne, "戦闘中に「アイテム」が使えるようになった!!"},
      {1, {{&S::mu, 1}}, waza(2), kExactlyOne, kNotOne, "戦闘中に「何もしない」が使えるようになった!!"},
      {2, {{&S::yume, 1}}, waza(3), kExactlyOne, kNotOne, "戦闘中に「特殊」が使えるようになった!!"},
      {3, {{&S::yume, 1}, {&S::my_chi, 2}}, extra(1), kAnyLearnt, kNone, "特殊【ラーニング】を習得した!"},
      {4,
       {{&S::yume, 3}, {&S::kedakasa, 3}, {&S::itami, 2}},
       [](S& s) -> int32_t& { return s.my_item[153]; },
       kExactlyOne,
       kNotOne,
       "アイテム「マジカルドリーマー」を入手した!"},
      {5, {{&S::tyusei, 20}, {&S::tenma, 90}}, extra(19), kAnyLearnt, kNone, "特殊【天界戦艦６・テイ】を習得した!"},
      {6, {{&S::kagaku, 90}, {&S::itami, 30}}, extra(20), kAnyLearnt, kNone, "特殊【冥王のミサイル】を習得した!"},
      {7,
       {{&S::yume, 70}, {&S::tenma, 55}, {&S::kami, 50}},
       extra(21),
       kAnyLearnt,
       kNone,
       "特殊【ライジンでこぴん】を習得した!"},
      {8, {{&S::kedakasa, 99}}, extra(22), kAnyLearnt, kNone, "特殊【ビンタ】を習得した!"},
      {9,
       {{&S::mu, 99}, {&S::kami, 99}, {&S::itami, 99}, {&S::yasei, 99}},
       extra(23),
       kAnyLearnt,
       kNone,
       "特殊【悲愴ナイト福良剣】を習得した!"},
      {10, {{&S::itami, 99}}, extra(24), kAnyLearnt, kNone, "特殊【ウィークネス】を習得した!"},
      {11, {{&S::itami, 99}, {&S::kedakasa, 99}}, extra(25), kAnyLearnt, kNone, "特殊【強さは弱さ】を習得した!"},
  };
}

struct LibraryTest : test::TownTest {
  void SetUp() override {
    TownTest::SetUp();
    // Starts from a reader who meets no requirement and has learnt nothing, so a test grants just
    // what it names.
    for (Attr a : kAll) s.*a = 0;
    s.my_waza = {};
    s.my_extra = {};
    s.my_item[153] = 0;
  }
  void meet(const std::vector<Need>& needs) {
    for (const Need& n : needs) s.*n.attr = n.least;
  }
  void read(int32_t book) {
    // Clears the last message first, so that a book which says nothing cannot pass on the text of
    // an earlier reading.
    f.moji_l.caption.clear();
    study_book(g, book);
  }
};

struct BookTest : LibraryTest, ::testing::WithParamInterface<BookCase> {};

TEST_P(BookTest, RequirementsFirstThenReadOnce) {
  const BookCase& c = GetParam();
  // Refers into s itself, so it shows what study_book did to the state without being fetched
  // again.
  int32_t& mark = c.mark(s);
  // Each requirement one short, the others met: refused, whether read or not.
  for (size_t k = 0; k < c.needs.size(); ++k) {
    for (int32_t m : {c.unread.front(), c.read.front()}) {
      SCOPED_TRACE("need " + std::to_string(k) + " short, mark " + std::to_string(m));
      // Sets all the needs anew in each round, because the line below lowers one of them for good.
      // For book 5 and k = 1 the reader has tyusei 20 and tenma 89.
      meet(c.needs);
      s.*c.needs[k].attr -= 1;
      mark = m;
      read(c.book);
      EXPECT_EQ(test::u8(f.moji_l.caption), "必要能力が足りません。");
      EXPECT_EQ(mark, m);
    }
  }
  meet(c.needs);
  for (int32_t m : c.read) {
    SCOPED_TRACE("read, mark " + std::to_string(m));
    mark = m;
    read(c.book);
    EXPECT_EQ(test::u8(f.moji_l.caption), "この本は既に読んでいます。");
    EXPECT_EQ(mark, m);
  }
  for (int32_t m : c.unread) {
    SCOPED_TRACE("not read, mark " + std::to_string(m));
    mark = m;
    read(c.book);
    EXPECT_EQ(test::u8(f.moji_l.caption), c.lesson);
    // The lesson sets the mark to 1 whatever it was, so an unread 2 also becomes 1, and the second
    // reading below is refused.
    EXPECT_EQ(mark, 1);
    read(c.book);
    EXPECT_EQ(test::u8(f.moji_l.caption), "この本は既に読んでいます。");
  }
  EXPECT_EQ(said(), Strings{});  // outside battle: no pause
}

INSTANTIATE_TEST_SUITE_P(Books, BookTest, ::testing::ValuesIn(books()));

TEST_F(LibraryTest, EachBookTeachesOnlyItsOwnLesson) {
  for (const BookCase& c : books()) {
    SCOPED_TRACE(c.book);
    for (Attr a : kAll) s.*a = 99;
    // The expected state is a copy with only this book's mark set. It is taken anew for each book,
    // since the lessons already learnt stay in s.
    GameState want = s;
    c.mark(want) = 1;
    read(c.book);
    EXPECT_EQ(s.my_waza, want.my_waza);
    EXPECT_EQ(s.my_extra, want.my_extra);
    EXPECT_EQ(s.my_item, want.my_item);
    EXPECT_EQ(s.my_gold, want.my_gold);  // reading is free
  }
}

TEST_F(LibraryTest, BooksBeyondTheTwelfthDoNothing) {
  // With every requirement met, a refusal for lack of ability cannot be what keeps these books
  // from teaching.
  for (Attr a : kAll) s.*a = 99;
  for (int32_t b : {12, 20}) {
    read(b);
    EXPECT_EQ(f.moji_l.caption, "");
  }
  EXPECT_EQ(s.my_waza, decltype(s.my_waza){});
  EXPECT_EQ(s.my_extra, decltype(s.my_extra){});
}

TEST_F(LibraryTest, ABookChosenInTheLibraryAndReadWithOK) {
  s.my_lv = 3;  // books 0..3
  // Enough for book 0 and nothing more: the other attributes are 0 from the set-up, so book 1 is
  // refused first.
  s.my_chi = 1;
  enter("BitBtn8");
  EXPECT_EQ(rows(), (Strings{"book0", "book1", "book2", "book3"}));
  choose(1);  // needs 無
  EXPECT_EQ(pane(), "○book1\r---------------------\rabout book\r\r必要能力 > \rneeds");
  ok();
  EXPECT_EQ(caption(), "必要能力が足りません。");
  choose(0);
  ok();
  EXPECT_EQ(caption(), "戦闘中に「アイテム」が使えるようになった!!");
  EXPECT_EQ(s.my_waza[1], 1);
  // The row is still chosen after the lesson, so OK alone tries the same book again.
  ok();
  EXPECT_EQ(caption(), "この本は既に読んでいます。");
  EXPECT_TRUE(f.list_box.visible);
  EXPECT_EQ(rows().size(), 4u);
}

}  // namespace
}  // namespace holon
