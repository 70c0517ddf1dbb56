// Story chapters: opening, typing, pictures, music, NEXT and SKIP, the end and closing.
#include "story_fixture.h"

namespace holon {
namespace {

using test::u8;
using Strings = std::vector<std::string>;

struct StoryTest : test::StoryFixture {};

TEST_F(StoryTest, OpeningAChapterHidesTheMainWindowAndTypesThePage) {
  chapter(2, {"pic", "あいうえお", "end", ""});  // 10 bytes: 6 steps
  ASSERT_TRUE(click("Button43"));  // "ストーリー2"
  EXPECT_FALSE(f.visible);
  EXPECT_TRUE(g.story.visible);
  EXPECT_EQ(steps(50), (Strings{"", "あ", "あい", "あいう", "あいうえ", "あいうえお"}));
  EXPECT_EQ(g.story.cg.canvas.pixel(64, 64), 0x3366CCu);
  EXPECT_EQ(g.story.moji.font.color, 0xFFFFFFu);
  EXPECT_EQ(s.story_page, 1);
  EXPECT_TRUE(errors().empty());
}

TEST_F(StoryTest, TypingCountsBytesTwoAStep) {
  struct Case {
    const char* text;
    Strings shown;
  };
  const Case cases[] = {
      {"abcdefghij", {"", "ab", "abcd", "abcdef", "abcdefgh", "abcdefghij"}},
      {"abcdefghijk", {"", "ab", "abcd", "abcdef", "abcdefgh", "abcdefghij", "abcdefghijk"}},
      {"", {""}},
      // A step that would end inside a character shows the text before it.
      {"aあい", {"", "a", "aあ", "aあい"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    chapter(0, {"", c.text});
    clear();
    open_story(g, 0);
    EXPECT_EQ(steps(50), c.shown);
  }
}

TEST_F(StoryTest, NextFadesAndShowsPagesWithTheirPictures) {
  chapter(1, {"pic", "一", "", "二", "other", "三", "cls", "四", "end", "おわり"});
  open_story(g, 1);
  const auto picture = [&] { return g.story.cg.canvas.pixel(64, 64); };
  EXPECT_EQ(picture(), 0x3366CCu);

  clear();
  press_story("ok_b");  // an empty directive keeps the picture
  EXPECT_EQ(count(3), 26);
  EXPECT_EQ(steps(40), (Strings{"", "二"}));
  EXPECT_EQ(picture(), 0x3366CCu);
  EXPECT_TRUE(g.story.ok_b.visible);
  EXPECT_EQ(g.story.moji.font.color, 0xFFFFFFu);

  press_story("ok_b");
  EXPECT_EQ(picture(), 0xCC6633u);
  clear();
  press_story("Button1");  // SKIP types fast; "cls" clears the picture
  EXPECT_EQ(steps(3).size(), 26u + 2u);
  EXPECT_EQ(picture(), 0x000000u);
  EXPECT_EQ(s.story_page, 4);

  clear();
  press_story("ok_b");  // the end: a slow fade, then back to the main window
  EXPECT_EQ(count(50), 26);
  EXPECT_EQ(g.story.moji.font.color, 0x050505u);
  EXPECT_FALSE(g.story.visible);
  EXPECT_TRUE(f.visible);
  EXPECT_EQ(s.story_page, 4);
}

TEST_F(StoryTest, MusicPages) {
  // A chapter that starts its music shows the next page in the same step.
  chapter(3, {"mid", "song", "pic", "うた", "midnot", "", "", "しずか", "mid", "song", "end", ""});
  open_story(g, 3);
  EXPECT_EQ(music, (Strings{"open " + (tmp.path() / "dat" / "song.mid").string(), "play"}));
  EXPECT_EQ(steps(50).back(), "うた");
  EXPECT_EQ(s.story_page, 2);

  clear();
  press_story("ok_b");
  EXPECT_EQ(music, Strings{"stop"});
  EXPECT_EQ(steps(40).back(), "しずか");
  EXPECT_EQ(s.story_page, 4);

  // The page after a music page is an ordinary page: "end" there names a picture.
  clear();
  press_story("ok_b");
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_NE(errors()[0].find("end.bmp"), std::string::npos);
  EXPECT_TRUE(g.story.visible);

  // The end of a piece starts it again.
  clear();
  ASSERT_TRUE(run_handler(g, find_story_click("midNotify")));
  EXPECT_EQ(music, Strings{"play"});
}

TEST_F(StoryTest, BrokenChaptersAreReportedAndTheMainWindowStays) {
  struct Case {
    const char* what;
    std::function<void()> write;
    const char* error_part;
  };
  const Case cases[] = {
      {"missing file", [&] { std::filesystem::remove(tmp.path() / "dat" / "story5.dat"); }, "story5.dat"},
      {"short file",
       [&] {
         test::write_bytes(tmp.path() / "dat" / "story5.dat", test::crlf({"", "a", "end", ""}));
       },
       "リストのインデックスが範囲を超えています (4)"},
  };
  const auto close_story = [&] { ASSERT_TRUE(run_handler(g, find_story_click("FormClose"))); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.write();
    clear();
    ASSERT_TRUE(click("Button46"));
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find(c.error_part), std::string::npos) << errors()[0];
    EXPECT_TRUE(f.visible);
    EXPECT_FALSE(g.story.visible);
  }

  // A picture or a piece named with a path stays inside its folder. The window opened; the
  // player closes it.
  chapter(5, {"../title", "x", "", ""});
  clear();
  ASSERT_TRUE(click("Button46"));
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_TRUE(g.story.visible);
  EXPECT_FALSE(click("Button46"));  // the main window is hidden meanwhile
  close_story();
  chapter(5, {"mid", "../dat/song", "", ""});
  clear();
  ASSERT_TRUE(click("Button46"));
  ASSERT_EQ(errors().size(), 1u);
  close_story();
  EXPECT_TRUE(music.empty() || music.front().find("..") == std::string::npos);
}

TEST_F(StoryTest, NextComesBackAfterAFailedPageAndAtEveryChapter) {
  // A page whose picture is missing: the error box, the page is not passed, NEXT is back.
  chapter(1, {"pic", "一", "missing", "二", "end", ""});
  open_story(g, 1);
  clear();
  press_story("ok_b");
  EXPECT_EQ(errors(), Strings{"ファイル " + (tmp.path() / "cg" / "missing.bmp").string() + " は開けません"});
  EXPECT_TRUE(g.story.ok_b.visible);
  EXPECT_TRUE(g.story.visible);
  EXPECT_EQ(s.story_page, 1);
  EXPECT_TRUE(steps(40).empty());  // nothing typed

  // The missing picture comes back: the same NEXT shows the page.
  test::write_bmp(tmp.path() / "cg" / "missing.bmp", 0x00FF00, 128, 128);
  clear();
  press_story("ok_b");
  EXPECT_TRUE(errors().empty());
  EXPECT_EQ(steps(40).back(), "二");
  EXPECT_TRUE(g.story.ok_b.visible);

  // A staff roll leaves NEXT hidden until the window is closed; the next chapter shows it again.
  chapter(2, {"", "まえ", "roll", ""});
  ASSERT_TRUE(run_handler(g, find_story_click("FormClose")));
  ASSERT_TRUE(click("Button43"));
  press_story("ok_b");
  EXPECT_TRUE(g.story.Timer1.enabled);
  EXPECT_FALSE(g.story.ok_b.visible);
  ASSERT_TRUE(run_handler(g, find_story_click("FormClose")));
  clear();
  ASSERT_TRUE(click("Button42"));
  EXPECT_TRUE(g.story.ok_b.visible);
  EXPECT_FALSE(g.story.roll_box.visible);
  EXPECT_EQ(steps(50).back(), "一");

  // A roll page whose staff file is missing brings NEXT back too.
  std::filesystem::remove(tmp.path() / "dat" / "staff.dat");
  ASSERT_TRUE(run_handler(g, find_story_click("FormClose")));
  ASSERT_TRUE(click("Button43"));
  clear();
  press_story("ok_b");
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_NE(errors()[0].find("staff.dat"), std::string::npos);
  EXPECT_FALSE(g.story.Timer1.enabled);
  EXPECT_TRUE(g.story.ok_b.visible);
}

TEST_F(StoryTest, ClosingTheWindowKeepsTheMusicAndThePage) {
  chapter(4, {"mid", "song", "", "一", "", "二", "end", ""});
  open_story(g, 4);
  press_story("ok_b");
  clear();
  ASSERT_TRUE(run_handler(g, find_story_click("FormClose")));
  EXPECT_TRUE(f.visible);
  EXPECT_FALSE(g.story.visible);
  EXPECT_TRUE(music.empty());  // not stopped
  EXPECT_EQ(s.story_page, 3);

  // Opening it again starts from its first page.
  open_story(g, 4);
  EXPECT_EQ(s.story_page, 2);
}

TEST_F(StoryTest, ABossVictoryOpensTheChapterOfItsMap) {
  chapter(6, {"pic", "ボスのあと", "end", ""});
  s.now_map = 6;
  open_story(g, s.now_map);
  EXPECT_EQ(steps(50).back(), "ボスのあと");
}

}  // namespace
}  // namespace holon
