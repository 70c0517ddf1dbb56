/*
 * Drives the title screen through a test harness and checks what start-up, NEW GAME, COUNTINUE,
 * name typing and the debug button do to the form, the game state, the recorded host events and
 * the files under dat. Tests on the shared fixture begin with a game already started; those that
 * must change files before start-up, or need several games, build their own harness. A yes/no
 * answer has to be queued before the click that asks, because a question without one counts as No.
 * Closing the game is what writes the save, and only once play has begun.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/core.h"
#include "data/game_files.h"
#include "dispatch/handlers.h"
#include "fixture.h"
#include "form/line_list.h"
#include "state/game_state.h"
#include "text/sjis.h"
#include "title/title.h"

namespace holon {
namespace {

// The tests' files are on the disk.
DiskFiles disk;

using test::read_bytes;
using test::sj;
using test::u8;

// Start-up has already run when a test body begins, so files changed in the body affect only what
// is read later, such as the save at COUNTINUE.
struct StartupTest : test::GameFixture {
  void SetUp() override { start(); }
};

TEST_F(StartupTest, StartUpShowsTheTitleOverNewGameValues) {
  EXPECT_TRUE(errors().empty());
  EXPECT_TRUE(f.start_box.visible);
  EXPECT_FALSE(f.cus_box.visible);
  EXPECT_FALSE(f.main_com.visible);
  EXPECT_EQ(u8(s.my_name), "クレイジー");
  EXPECT_EQ(u8(s.suki_name), "ホロン");
  EXPECT_EQ(s.nakama_odds, 8);
  EXPECT_EQ(f.width, 585);
  EXPECT_EQ(f.title_cg.canvas.width(), 120);  // the file's own size, stretched when shown
  // The test pictures differ by map, 0x20A020 for map 0 and 0x20A022 for map 2, so one pixel tells
  // which map was drawn.
  EXPECT_EQ(f.cg.canvas.pixel(100, 100), 0x20A020u);  // map 0 drawn
  EXPECT_FALSE(s.save_flag);
  // The six command panels share one position, so two of them visible at once would overlap.
  for (Panel* p : {&f.main_com, &f.battle_com, &f.system_com, &f.item_com, &f.north_com, &f.yes_com}) {
    EXPECT_EQ(p->left, 204);
    EXPECT_EQ(p->top, 60);
  }
}

// Plain TEST instead of the fixture: the pictures must be gone before start() runs, and the
// fixture would already have started the game.
TEST(StartupMissing, MissingPicturesAreReportedAndStartUpGoesOn) {
  test::Harness fx;
  std::filesystem::remove(fx.tmp.path() / "cg" / "title.bmp");
  std::filesystem::remove(fx.tmp.path() / "cg" / "map0.bmp");
  fx.start();
  auto errs = fx.errors();
  // ASSERT, because the next lines index both entries. The order matters too: the title picture is
  // reported before the map.
  ASSERT_EQ(errs.size(), 2u);
  EXPECT_EQ(errs[0], "ファイル " + (fx.tmp.path() / "cg" / "title.bmp").string() + " は開けません");
  EXPECT_EQ(errs[1], "ファイル " + (fx.tmp.path() / "cg" / "map0.bmp").string() + " は開けません");
  EXPECT_EQ(u8(fx.s.my_name), "クレイジー");  // the rest of start-up ran
  EXPECT_EQ(fx.s.nakama_odds, 8);
  EXPECT_TRUE(fx.f.Button40.clickable());
}

TEST_F(StartupTest, NewGameAsksFirst) {
  // The click returns true even though the answer is No: the result says that the button took the
  // press, not that the new game went ahead.
  EXPECT_TRUE(click("Button40"));  // no queued answer: No
  EXPECT_FALSE(f.cus_box.visible);
  host.queue_answer(true);
  click("Button40");
  EXPECT_TRUE(f.cus_box.visible);
  EXPECT_EQ(f.cus_box.left, 120);
  EXPECT_EQ(f.cus_box.top, 128);
  // Questions are recorded as events as well. Index 0 is the one from the first click, so this
  // also shows that start-up itself recorded nothing before it.
  EXPECT_EQ(u8(host.events[0].text),
            "新しくゲームをはじめます。もし過去のデータがある場合は消去されます。はじめますか？");
  EXPECT_EQ(u8(f.name_box.text), "ソルベア");
  EXPECT_TRUE(f.cus1.down);
}

// The checks run in order: own name, loved one's name, then the question. With both boxes empty
// only the first message appears, so three clicks on Button1 give two messages and one question.
TEST_F(StartupTest, StartNeedsBothNamesAndAConfirmation) {
  host.queue_answer(true);
  click("Button40");
  f.name_box.text.clear();
  f.name_box2.text.clear();
  click("Button1");
  f.name_box.text = sj("アリア");
  click("Button1");
  f.name_box2.text = sj("  ");  // spaces only are accepted
  click("Button1");  // no answer queued: "No" keeps the box open
  // boxes() holds the messages but not the yes/no questions, which is why the question is looked
  // up in host.events below.
  EXPECT_EQ(boxes(), (std::vector<std::string>{"名前を入力せよ", "あなたの好きな人の名前を入力せよ"}));
  EXPECT_EQ(u8(host.events.back().text), "アーユーレディ？");
  EXPECT_TRUE(f.start_box.visible);
  EXPECT_FALSE(s.save_flag);
}

TEST_F(StartupTest, PlayStylesApplyAfterTheReset) {
  struct Case {
    const char* button;
    int32_t at, chi, def, maxhp, maxmp, ark, gold, yasei, tyusei;
  } cases[] = {
      {"cus1", 1, 0, 0, 50, 3, 10, 0, 1, 1},
      {"cus2", 0, 1, 0, 50, 4, 10, 0, 0, 0},
      {"cus3", 0, 0, 1, 60, 3, 10, 0, 0, 0},
      {"cus4", 0, 0, 0, 50, 3, 20, 500, 0, 0},
  };
  // A new harness per style keeps one style's bonuses from reaching the next case.
  for (const auto& c : cases) {
    test::Harness fx;
    fx.start();
    fx.s.play_time = 77;  // the title-screen clock does not carry into a new game
    // Two questions are asked on the way into the game, one by Button40 and one by Button1, and
    // each needs its own queued Yes.
    fx.host.queue_answer(true);
    fx.click("Button40");
    ASSERT_TRUE(fx.click(c.button));
    fx.f.name_box2.text = sj("ミナ");
    fx.host.queue_answer(true);
    fx.click("Button1");
    ASSERT_TRUE(fx.errors().empty()) << c.button;
    const GameState& st = fx.s;
    EXPECT_EQ(st.my_at, c.at) << c.button;
    EXPECT_EQ(st.my_chi, c.chi) << c.button;
    EXPECT_EQ(st.my_def, c.def) << c.button;
    EXPECT_EQ(st.my_maxhp, c.maxhp) << c.button;
    EXPECT_EQ(st.my_maxmp, c.maxmp) << c.button;
    EXPECT_EQ(st.my_ark, c.ark) << c.button;
    EXPECT_EQ(st.my_gold, c.gold) << c.button;
    EXPECT_EQ(st.yasei, c.yasei) << c.button;
    EXPECT_EQ(st.tyusei, c.tyusei) << c.button;
    // Current HP and MP do not follow the style's maximum: cus3 starts with 50 of 60 HP, and cus2
    // with 0 of 4 MP.
    EXPECT_EQ(st.my_hp, 50) << c.button;
    EXPECT_EQ(st.my_mp, 0) << c.button;
    EXPECT_EQ(st.play_time, 0) << c.button;
    EXPECT_EQ(u8(st.my_name), "ソルベア");
    EXPECT_EQ(u8(st.suki_name), "ミナ");
    EXPECT_TRUE(st.save_flag);
    EXPECT_FALSE(fx.f.start_box.visible);
    EXPECT_TRUE(fx.f.main_com.visible);
    // The style buttons exclude one another: the chosen one is down and the others are up.
    for (ToggleButton* t : fx.f.styles) EXPECT_EQ(t->down, std::string(t->name) == c.button);
  }
}

TEST_F(StartupTest, ContinueLoadsTheSaveAndEmptiesMp) {
  LineList my;
  // Positions count from 0, so put(5) changes the sixth line of my.dat. The edited file must be
  // saved before Button9 is clicked, since that click reads it.
  my.load(disk, tmp.path() / "dat" / "my.dat");
  my.put(5, "3");  // my_mp
  my.put(9, "2");  // now_map
  my.put(30, "9");  // play_time
  my.save(disk, tmp.path() / "dat" / "my.dat");
  // The title-screen clock is replaced by the saved time, not added to it: 4 here and 9 in the
  // file give 9, not 13.
  s.play_time = 4;
  click("Button9");
  EXPECT_TRUE(errors().empty());
  // The file holds 3, so 0 shows that MP is emptied after loading and not merely left unset.
  EXPECT_EQ(s.my_mp, 0);
  EXPECT_EQ(s.now_map, 2);
  EXPECT_EQ(s.play_time, 9);
  EXPECT_EQ(f.cg.canvas.pixel(5, 5), 0x20A022u);  // map 2's picture
  EXPECT_TRUE(f.main_com.visible);
  EXPECT_TRUE(s.save_flag);
}

TEST_F(StartupTest, FailedLoadBringsTheTitleBackAndSavesNothing) {
  const auto my_path = tmp.path() / "dat" / "my_item.dat";
  // The first line is a valid number and the second is not, so the load fails partway through the
  // file.
  test::write_bytes(my_path, "1\r\nx\r\n");
  const std::string my_before = read_bytes(tmp.path() / "dat" / "my.dat");
  click("Button9");
  ASSERT_EQ(errors(), (std::vector<std::string>{"'x' は整数ではありません"}));
  EXPECT_TRUE(f.start_box.visible);
  EXPECT_FALSE(f.main_com.visible);
  EXPECT_FALSE(s.save_flag);
  EXPECT_EQ(u8(s.my_name), "クレイジー");  // the half-loaded player is gone
  EXPECT_EQ(s.my_gold, 0);
  // With save_flag false the close must write nothing: my.dat keeps its bytes, 投稿.txt is not made
  // and no message box appears.
  request_close(g);
  EXPECT_TRUE(g.closed);
  EXPECT_EQ(read_bytes(tmp.path() / "dat" / "my.dat"), my_before);
  EXPECT_FALSE(std::filesystem::exists(tmp.path() / "投稿.txt"));
  EXPECT_TRUE(boxes().empty());
}

TEST_F(StartupTest, NewGameStillNeedsTheMasterData) {
  // Removed after start-up, yet the new game still reports it: the master data is read when play
  // begins.
  std::filesystem::remove(tmp.path() / "dat" / "map.dat");
  new_game("cus4");
  ASSERT_EQ(errors(),
            (std::vector<std::string>{"ファイル " + (tmp.path() / "dat" / "map.dat").string() + " は開けません"}));
  EXPECT_TRUE(f.start_box.visible);
  EXPECT_FALSE(f.main_com.visible);
  EXPECT_FALSE(s.save_flag);
  // cus4 would start with 500 gold, so 0 shows that the new game's values were dropped again after
  // the failure.
  EXPECT_EQ(s.my_gold, 0);
}

// A name typed with a CR was once written raw into my.dat, which splits its line on reading.
// COUNTINUE reports that save as broken; NEW GAME starts over it, and the close writes a clean set
// that COUNTINUE then loads.
TEST_F(StartupTest, NameLineSplitByACarriageReturnCanBeStartedOver) {
  const auto my_path = tmp.path() / "dat" / "my.dat";
  auto lines = LineList::split(read_bytes(my_path));
  lines[0] = "ab\rcd";
  std::string bytes;
  for (const auto& l : lines) bytes += l + "\r\n";
  test::write_bytes(my_path, bytes);

  testing::internal::CaptureStderr();
  click("Button9");
  const std::string err = testing::internal::GetCapturedStderr();
  ASSERT_EQ(errors(), (std::vector<std::string>{"'cd' は整数ではありません"}));
  EXPECT_EQ(err, "holon: " + my_path.string() + ":2: 'cd' は整数ではありません\n");
  EXPECT_TRUE(f.start_box.visible);
  EXPECT_FALSE(f.main_com.visible);
  EXPECT_FALSE(s.save_flag);

  new_game("cus3");
  // errors() accumulates over the test, so a count still at 1 means that the new game added none;
  // the same holds after the close.
  EXPECT_EQ(errors().size(), 1u);
  EXPECT_TRUE(f.main_com.visible);
  EXPECT_EQ(s.my_maxhp, 60);
  request_close(g);
  EXPECT_EQ(errors().size(), 1u);
  auto written = LineList::split(read_bytes(my_path));
  ASSERT_EQ(written.size(), 36u);  // the old file's extra line is kept
  EXPECT_EQ(u8(written[0]), "ソルベア");
  EXPECT_EQ(written[1], "1");

  // A second game on the same folder, with its own host and state, can know the player only from
  // the files just written. FormCreate must run before the button is pressed.
  RecordingHost host2;
  ScriptedRng rng2;
  Game g2(host2, rng2, tmp.path());
  run_handler(g2, FormCreate);
  ASSERT_TRUE(press(g2, g2.f.Button9));
  for (const auto& e : host2.events) EXPECT_NE(e.type, HostEvent::Error) << u8(e.text);
  EXPECT_TRUE(g2.f.main_com.visible);
  EXPECT_EQ(u8(g2.s.my_name), "ソルベア");
  EXPECT_EQ(u8(g2.s.suki_name), "ミナ");
  EXPECT_EQ(g2.s.my_maxhp, 60);
}

// NEW GAME replaces every saved value, so an old save that is missing, short or broken does not
// stop it. Files that can be read keep their lines beyond what the game uses; the others are
// written new.
TEST(StartupNewGame, DoesNotNeedAReadableOldSave) {
  struct Case {
    const char* file;
    const char* bytes;  // nullptr: the file is missing
  } cases[] = {
      {"my.dat", nullptr},           {"my.dat", ""},
      {"my_item.dat", "1\r\n2\r\n"}, {"my_job.dat", "x\r\n"},
      {"map_clear.dat", "250\r\n"},  {"my_item_a.dat", nullptr},
  };
  for (const auto& c : cases) {
    test::Harness fx;
    const auto dat = fx.tmp.path() / "dat";
    // An empty string and nullptr are different cases: the first leaves a file of zero bytes, the
    // second no file.
    if (c.bytes) {
      test::write_bytes(dat / c.file, c.bytes);
    } else {
      std::filesystem::remove(dat / c.file);
    }
    std::string magic;  // 60 lines: 51..59 lie beyond the saved range
    for (int i = 0; i < 60; ++i) magic += "9\r\n";
    test::write_bytes(dat / "my_magic.dat", magic);
    fx.start();
    fx.new_game();
    EXPECT_TRUE(fx.errors().empty()) << c.file;
    EXPECT_TRUE(fx.f.main_com.visible) << c.file;
    EXPECT_EQ(fx.s.my_lv, 1) << c.file;
    EXPECT_EQ(fx.s.my_magic[0], 1) << c.file;
    request_close(fx.g);
    // Line counts after the close. my_magic.dat keeps its 60 lines because it was readable, though
    // the game itself writes only 51.
    const std::pair<const char*, size_t> sizes[] = {{"my.dat", 35},         {"my_item.dat", 500}, {"my_magic.dat", 60},
                                                    {"my_extra.dat", 51},   {"my_waza.dat", 51},  {"map_clear.dat", 31},
                                                    {"my_item_a.dat", 500}, {"my_job.dat", 51}};
    for (const auto& [file, n] : sizes) {
      LineList l;
      l.load(disk, dat / file);
      EXPECT_EQ(static_cast<size_t>(l.count()), n) << c.file << " " << file;
    }
    LineList magic_after;
    magic_after.load(disk, dat / "my_magic.dat");
    EXPECT_EQ(magic_after.get(0), "1");
    EXPECT_EQ(magic_after.get(50), "0");
    EXPECT_EQ(magic_after.get(59), "9");  // beyond the saved range: written back as it was
    EXPECT_EQ(u8(LineList::split(read_bytes(dat / "my.dat"))[0]), "ソルベア");
  }
}

// The new-game reset replaces every value a save load sets: a game reset over an unusual save
// writes the same set as one reset over a fresh save.
TEST(StartupNewGame, ResetReplacesEverythingALoadSets) {
  auto written = [](bool odd) {
    test::Harness fx;
    const auto dat = fx.tmp.path() / "dat";
    if (odd) {
      test::write_bytes(dat / "my.dat",
                        test::crlf({"ゼロ", "7",   "8",   "9", "60", "2",   "5", "3",  "4",  "2", "77", "88",
                                    "7",    "400", "450", "6", "60", "380", "2", "3",  "11", "1", "2",  "3",
                                    "4",    "5",   "6",   "7", "8",  "3",   "4", "-5", "ミ", "5", "401"}));
      for (const char* file : {"my_item.dat", "my_item_a.dat", "my_magic.dat", "my_extra.dat", "my_waza.dat",
                               "map_clear.dat", "my_job.dat"}) {
        test::write_bytes(dat / file, test::crlf(std::vector<std::string>(500, "1")));
      }
    }
    // Loads, resets and writes directly, without the title screen. The names are set after the
    // reset, alike in both runs, so they cause no difference.
    load_game_files(fx.g);
    reset_state(fx.s);
    fx.s.my_name = sj("ソルベア");
    fx.s.suki_name = sj("ミナ");
    write_save(fx.g);
    std::map<std::string, std::vector<std::string>> out;
    for (const char* file : {"my.dat", "my_item.dat", "my_item_a.dat", "my_magic.dat", "my_extra.dat", "my_waza.dat",
                             "map_clear.dat", "my_job.dat"}) {
      auto lines = LineList::split(read_bytes(dat / file));
      // Only cuts, never pads: a file shorter than 500 lines keeps its length.
      lines.resize(std::min<size_t>(lines.size(), 500));
      out[file] = lines;
    }
    return out;
  };
  const auto fresh = written(false);
  const auto odd = written(true);
  for (const auto& [file, lines] : fresh) {
    const auto& other = odd.at(file);
    // Goes by the fresh save's length, since the odd save's files can be longer and keep their
    // surplus lines. If one were shorter, at() would throw and fail the test.
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(other.at(i), lines[i]) << file << ":" << i + 1;
  }
}

// Control characters are refused at typing like characters CP932 lacks: the text stays, a hint
// says why.
TEST_F(StartupTest, TypedControlCharactersAreRefused) {
  const char* refused[] = {"\r",   "\n",     "a\rb",     "\t",       "\x1b",     "\x7f",      "\x01",
                           "\x1f", "x\x00y", "\xc2\x80", "\xc2\x85", "\xc2\x9f", "ab\xc2\x9b"};
  for (const char* t : refused) {
    // As a C string this entry ends at its NUL, so both sides compare as \"x\". The explicit
    // length 3 puts the NUL and the y back.
    const std::string text = std::string(t) == "x\x00y" ? std::string("x\0y", 3) : std::string(t);
    f.name_box.text = sj("ソルベア");
    std::string why;
    EXPECT_FALSE(type_text(f.name_box, text, &why)) << testing::PrintToString(text);
    // Input is refused as a whole: for \"a\\rb\" not even the a is added.
    EXPECT_EQ(u8(f.name_box.text), "ソルベア");
    EXPECT_EQ(u8(why), "その文字は名前に使えません");
  }
  for (const char* ok : {" ", "~a", "ミナ ト", "\xc2\xa7"}) {  // ordinary text, and U+00A7 (just past the controls)
    std::string why;
    EXPECT_TRUE(type_text(f.name_box, ok, &why)) << ok;
  }
}

TEST_F(StartupTest, DebugModeWidensAndTheClockTicks) {
  // Passes if the button is hidden or if its right edge lies past 580.
  EXPECT_FALSE(f.Button2.showing() && f.Button2.left + f.Button2.width <= 580);  // outside the visible area
  click("Button2");
  EXPECT_EQ(f.width, 700);
  // The timer handler is called directly, so two ticks need no waiting and give exactly 2.
  Timer3Timer(g);
  Timer3Timer(g);
  EXPECT_EQ(s.play_time, 2);
}

TEST_F(StartupTest, HiddenOrBusyControlsRefuseClicks) {
  EXPECT_FALSE(click("Button1"));  // inside the hidden new-game box
  EXPECT_FALSE(click("walk_b"));
  // Button40 is visible and normally clickable, so only the busy flag can refuse it here.
  g.busy = true;
  EXPECT_FALSE(click("Button40"));
  g.busy = false;
  // A refused click asks no question and reports no error.
  EXPECT_TRUE(host.events.empty());
}

}  // namespace
}  // namespace holon
