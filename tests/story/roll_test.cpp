// The staff roll: credits every 50 ticks, the partners' portraits sliding in, the stop at "end".
#include "story_fixture.h"

namespace holon {
namespace {

using Strings = std::vector<std::string>;

struct RollTest : test::StoryFixture {
  void SetUp() override {
    StoryFixture::SetUp();
    for (int i = 246; i <= 263; ++i) {
      test::write_bmp(tmp.path() / "cg" / ("nakama" + std::to_string(i) + ".bmp"), 0x010101 * (i - 200), 128, 128);
    }
    chapter(11, {"", "さいご", "roll", ""});
  }
  void staff(std::vector<std::string> lines) {
    lines.resize(101);
    test::write_bytes(tmp.path() / "dat" / "staff.dat", test::crlf(lines));
  }
  // Runs roll ticks while the roll's timer is on, at most `limit`; returns how many ran.
  int run(int limit) {
    int n = 0;
    while (g.story.Timer1.enabled && n < limit) {
      EXPECT_TRUE(run_handler(g, find_story_timer("Timer1")));
      ++n;
    }
    return n;
  }
};

TEST_F(RollTest, TheRollStartsHidesNextAndStopsAtItsEnd) {
  staff({"STAFF", "一", "二", "end"});
  open_story(g, 11);
  press_story("ok_b");
  EXPECT_TRUE(g.story.roll_box.visible);
  EXPECT_EQ(g.story.roll_box.left, 0);
  EXPECT_EQ(g.story.roll_box.top, 0);
  EXPECT_TRUE(g.story.Timer1.enabled);
  EXPECT_FALSE(g.story.ok_b.visible);
  EXPECT_EQ(s.story_page, 1);  // the roll page is not passed
  EXPECT_EQ(run(1000), 150);  // stops at tick 50 x 3, the "end" line
  EXPECT_EQ(s.roll_count, 150);
  EXPECT_TRUE(errors().empty());
}

TEST_F(RollTest, EndAtLineZeroOrNoEndAtAll) {
  staff({"end"});
  open_story(g, 11);
  press_story("ok_b");
  EXPECT_EQ(run(10), 1);

  // Without "end" the roll stops once line 100 has been passed.
  staff({"STAFF", "a"});
  press_story("Button1");  // SKIP during the roll starts it again
  EXPECT_EQ(s.roll_count, 0);
  EXPECT_EQ(run(10000), 5050);
}

TEST_F(RollTest, PicturesSlideInBottomRowFirst) {
  staff({"STAFF", "一", "二", "end"});
  open_story(g, 11);
  press_story("ok_b");
  Canvas& roll = g.story.staff_cg.canvas;
  run_handler(g, find_story_timer("Timer1"));  // tick 1: nakama246 enters
  EXPECT_EQ(g.story.cg.canvas.pixel(0, 0), 0x2E2E2Eu);
  EXPECT_EQ(roll.pixel(300, 1), 0x2E2E2Eu);  // its row, moved down one pixel
  EXPECT_EQ(roll.pixel(300, 5), 0x000000u);
  EXPECT_EQ(roll.pixel(100, 1), 0x000000u);
  run(128);  // tick 129: the next portrait
  EXPECT_EQ(g.story.cg.canvas.pixel(0, 0), 0x2F2F2Fu);
  EXPECT_EQ(roll.pixel(300, 1), 0x2F2F2Fu);
}

TEST_F(RollTest, CreditLinesArePrintedEveryFiftyTicks) {
  staff({"STAFF", "ホロン・ワークス", "end"});
  open_story(g, 11);
  press_story("ok_b");
  const auto fuchsia_pixels = [&] {
    int n = 0;
    const Canvas& roll = g.story.staff_cg.canvas;
    for (int y = 0; y < roll.height(); ++y) {
      for (int x = 0; x < 240; ++x) {
        const uint32_t p = roll.pixel(x, y);
        if ((p >> 16) > 0x80 && (p & 0xFF) > 0x80 && ((p >> 8) & 0xFF) < 0x60) ++n;
      }
    }
    return n;
  };
  run(49);
  EXPECT_EQ(fuchsia_pixels(), 0);
  run(1);  // tick 50: line 1
  EXPECT_GT(fuchsia_pixels(), 20);
}

// Every tick the text side holds the current credit lines and nothing else: no pixel a glyph
// leaves above or beside its line is carried down the roll.
TEST_F(RollTest, CreditsStayCleanAsTheyScroll) {
  // Tall and accented glyphs, brackets and a line wider than the text side.
  staff({"STAFF", "ÅÉÎÕÜ ǺǼ 「鬱」", "ホロン・ワークス", "『驚愕』＿￣｜",
         "とてもとてもとてもとてもとてもとてもながいクレジットのぎょう", "end"});
  open_story(g, 11);
  press_story("ok_b");
  const Canvas& roll = g.story.staff_cg.canvas;
  constexpr int kBand = 24;  // rows a printed line may take, more than a 10-point line needs
  for (int t = 1; g.story.Timer1.enabled; ++t) {
    run(1);
    if (t % 5 != 0) continue;
    for (int y = 0; y < roll.height(); ++y) {
      // Line k entered at tick 50 k at row 1 and has moved down one row a tick since.
      bool in_a_line = false;
      for (int k = 1; k * 50 <= t; ++k) {
        const int top = 1 + (t - 50 * k);
        in_a_line = in_a_line || (y >= top && y < top + kBand);
      }
      if (in_a_line) continue;
      for (int x = 0; x < 240; ++x) {
        ASSERT_EQ(roll.pixel(x, y), 0x000000u) << "tick " << t << ": a stray pixel at " << x << "," << y;
      }
    }
  }
}

// A printed text paints its own cell and nothing above or below it, whatever its glyphs and size
// (the roll carries row 0 down the whole window).
TEST(CanvasText, PaintsOnlyItsOwnCell) {
  for (const char* family : {"IPAPGothic", "IPAMincho", "DejaVu Sans"})
    for (int points : {10, 14, 20, 28, 40}) {
      SCOPED_TRACE(family);
      Canvas c;
      c.resize(600, 120, clr::kBlack);
      c.draw_text(0, 1, "ÅÉÎÕÜǺǼ「鬱」『驚愕』ホロン", family, points, true, true, 0xFF00FF, 0x000000);
      int lit = 0, last = 0;
      for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
          if (c.pixel(x, y) == 0x000000u) continue;
          ++lit;
          last = y;
          ASSERT_NE(y, 0) << points << " points: a pixel above the text's cell at x " << x;
        }
      }
      EXPECT_GT(lit, 100) << points;
      EXPECT_LT(last, 1 + 3 * points) << points;
    }
}

TEST_F(RollTest, ClosingStopsTheRoll) {
  staff({"STAFF", "一", "end"});
  open_story(g, 11);
  press_story("ok_b");
  run(10);
  ASSERT_TRUE(run_handler(g, find_story_click("FormClose")));
  EXPECT_FALSE(g.story.Timer1.enabled);
  EXPECT_FALSE(g.story.roll_box.visible);
  EXPECT_TRUE(f.visible);
}

}  // namespace
}  // namespace holon
