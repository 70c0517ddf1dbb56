// holon-play: scripts run on a generated game folder, checked by what they print and write.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

#include "play/driver.h"
#include "play/state_json.h"
#include "state/game_state.h"
#include "text/sjis.h"
#include "tool_fixture.h"

namespace holon::test {
namespace {

// Each test plays a short script and checks the printed lines, the dumped state or the files left
// behind. PlayTest::play hands the script to run_script on the fixture's folder and returns the
// output split into lines, which has_line and find_line search and parse_json reads when the line
// is a dump. Whatever a test changes in the folder before play is what the script meets. The tests
// after PlayTest call the text, state and argument helpers directly and need no folder.
std::vector<std::string> split_lines(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The whole line must match, so an expected `show` line has to spell out all the fields printed,
// empty captions included.
bool has_line(const std::vector<std::string>& lines, const std::string& want) {
  return std::find(lines.begin(), lines.end(), want) != lines.end();
}

// Index of the first line equal to `want` at or after `from`; -1 when there is none.
long find_line(const std::vector<std::string>& lines, const std::string& want, size_t from = 0) {
  // Clamping `from` keeps the start iterator valid: with 3 lines and from 10 the search starts at
  // the end and gives -1. The index returned counts from the first line, not from `from`.
  auto it = std::find(lines.begin() + static_cast<long>(std::min(from, lines.size())), lines.end(), want);
  return it == lines.end() ? -1 : it - lines.begin();
}

// A line that does not parse fails the test but does not stop it: the caller gets an empty object,
// so the value checks after it fail as well.
QJsonObject parse_json(const std::string& line) {
  QJsonParseError err{};
  QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(line), &err);
  EXPECT_EQ(err.error, QJsonParseError::NoError) << err.errorString().toStdString();
  EXPECT_TRUE(doc.isObject());
  return doc.object();
}

// The lines of a started new game: "NEW GAME" confirmed, names typed, a style, "START TO WONDER".
const char* const kNewGame =
    "click Button40\n"
    "yes\n"
    "click Button40\n"
    "type name_box ソフィア\n"
    "type name_box2 ホロン\n"
    "click cus3   # 体力重視\n"
    "yes\n"
    "click Button1\n";

class PlayTest : public GameFolderTest {
 protected:
  // The fixed default seed makes a script repeatable. Refused and unknown commands still end in
  // exit code 0, which the tests of bad input rely on.
  std::vector<std::string> play(const std::string& script, int64_t seed = 1) {
    std::istringstream in(script);
    std::ostringstream out;
    PlayOptions opt;
    opt.dir = dir_;
    opt.seed = seed;
    EXPECT_EQ(run_script(in, out, opt), 0);
    return split_lines(out.str());
  }
};

TEST_F(PlayTest, NewGameConfirmsNamesAndStartsTheExplorationPanel) {
  auto out = play(std::string(kNewGame) + "show main_com\nshow start_box\nshow name_box\nshow cus3\n");
  const std::string ask = "confirm 新しくゲームをはじめます。もし過去のデータがある場合は消去されます。はじめますか？";
  // The first "NEW GAME" has no queued answer: No; the second gets the queued Yes.
  const long no = find_line(out, ask + " -> no");
  // Stops here when the line is missing, because the next check casts `no` to size_t and -1 would
  // become a huge start index.
  ASSERT_GE(no, 0);
  EXPECT_GT(find_line(out, ask + " -> yes", static_cast<size_t>(no)), no);
  // Answered by the script's second "yes", which is queued before the click on Button1 that asks.
  EXPECT_TRUE(has_line(out, "confirm アーユーレディ？ -> yes"));
  EXPECT_TRUE(has_line(out, "main_com caption= visible=1 enabled=1"));
  EXPECT_TRUE(has_line(out, "start_box caption= visible=0 enabled=1"));
  EXPECT_TRUE(has_line(out, "name_box caption= visible=1 enabled=1 text=ソフィア"));
  EXPECT_TRUE(has_line(out, "cus3 caption=体力重視 visible=1 enabled=1 down=1"));
  // rfind with position 0 tries only the start of the line, so a result of 0 means that the line
  // begins with the prefix. No step of a normal start may be refused or raise an error.
  for (const std::string& line : out) {
    EXPECT_NE(line.rfind("error ", 0), 0u) << line;
    EXPECT_NE(line.rfind("refused ", 0), 0u) << line;
  }
}

// The dump is the script's last command, so its JSON is the last line of the output.
TEST_F(PlayTest, DumpIsOneLineOfJsonWithEveryTableAtItsSize) {
  auto out = play(std::string(kNewGame) + "tick Timer3 3\ndump\n");
  ASSERT_FALSE(out.empty());
  ASSERT_EQ(out.back().front(), '{');
  QJsonObject s = parse_json(out.back());
  EXPECT_EQ(s["my_name"].toString().toStdString(), "ソフィア");
  EXPECT_EQ(s["suki_name"].toString().toStdString(), "ホロン");
  EXPECT_EQ(s["my_maxhp"].toInt(), 60);  // 体力重視
  // The game starts below full health, 50 of 60, so a dump that mixed up the two fields would show
  // here.
  EXPECT_EQ(s["my_hp"].toInt(), 50);
  EXPECT_EQ(s["play_time"].toInt(), 3);  // three ticks of the play-time clock
  EXPECT_TRUE(s["save_flag"].toBool());
  EXPECT_FALSE(s["boss_flag"].toBool());
  const struct {
    const char* name;
    int size;
  } kTables[] = {{"my_item", kItems},       {"my_item_a", kItems},    {"my_magic", kSkillSlots},
                 {"my_extra", kSkillSlots}, {"my_waza", kSkillSlots}, {"my_job_exp", kJobs},
                 {"map_clear", kMaps},      {"enemy_name", kEnemies}, {"item_kind", kItems},
                 {"map_lv", kMaps},         {"dougu_price", 101},     {"story_text", kStoryPages}};
  // A missing name must stop the test at isArray: toArray on it would give an empty array and only
  // report a wrong size.
  for (const auto& t : kTables) {
    ASSERT_TRUE(s[t.name].isArray()) << t.name;
    EXPECT_EQ(s[t.name].toArray().size(), t.size) << t.name;
  }
  EXPECT_EQ(s["my_magic"].toArray()[0].toInt(), 1);
  EXPECT_EQ(s["enemy_name"].toArray()[0].toString().toStdString(), "スライム0");  // master data loaded
  EXPECT_EQ(s["item_name"].toArray()[4].toString().toStdString(), "回復薬");
  // A JSON object holds a key once, so two fields dumped under the same name would make this count
  // too small, as would a field left out.
  EXPECT_EQ(static_cast<size_t>(s.size()), state_fields().size());
}

// No new game is started here: the names and values come from the save already in the fixture's
// folder, read when Button9 is clicked.
TEST_F(PlayTest, ContinueLoadsTheSavedGame) {
  auto out = play("click Button9\nshow main_com\ndump\n");
  EXPECT_TRUE(has_line(out, "main_com caption= visible=1 enabled=1"));
  QJsonObject s = parse_json(out.back());
  EXPECT_EQ(s["my_name"].toString().toStdString(), "ソルベア");
  EXPECT_EQ(s["suki_name"].toString().toStdString(), "ホロン");
  EXPECT_EQ(s["my_mp"].toInt(), 0);
  EXPECT_EQ(s["tenma"].toInt(), 50);
}

TEST_F(PlayTest, CloseAfterStartingWritesTheSaveAndReportAndSaysGoodbye) {
  auto out = play(std::string(kNewGame) + "close\nclick walk_b\n");
  EXPECT_TRUE(has_line(out, "box オートセーブ完了。また遊んでね♪"));
  EXPECT_TRUE(has_line(out, "refused walk_b"));  // the window is gone
  auto my = read_crlf_lines(dir_ / "dat" / "my.dat");
  // Guards the indexing below; the save has a fixed number of lines and each value is found by its
  // line.
  ASSERT_EQ(my.size(), 35u);
  // The files are in the game's own encoding, so the expected text is converted; the driver's
  // printed lines are compared as UTF-8 without conversion.
  EXPECT_EQ(my[0], from_utf8("ソフィア"));
  EXPECT_EQ(my[4], "60");
  auto report = read_crlf_lines(dir_ / "投稿.txt");
  ASSERT_EQ(report.size(), 7u);
  EXPECT_EQ(report[0], from_utf8("★ソルベア・投稿データ"));
  EXPECT_EQ(report[1], from_utf8("名前:ソフィアLV:1"));
}

// Without a started game there is nothing to save: no box appears, no report is written and the
// existing save keeps its bytes.
TEST_F(PlayTest, CloseOnTheTitleWritesNothing) {
  const std::string before = read_bytes(dir_ / "dat" / "my.dat");
  auto out = play("close\n");
  for (const std::string& line : out) EXPECT_NE(line.rfind("box ", 0), 0u) << line;
  EXPECT_FALSE(std::filesystem::exists(dir_ / "投稿.txt"));
  EXPECT_EQ(read_bytes(dir_ / "dat" / "my.dat"), before);
}

// "refused" means that the control exists but cannot be reached now; "unknown" means that the
// command, name or argument could not be understood.
TEST_F(PlayTest, RefusesWhatAPlayerCouldNotReachAndNamesWhatItDoesNotKnow) {
  const struct {
    const char* script;
    const char* line;
  } kCases[] = {
      {"click Button1\n", "refused Button1"},  // inside the hidden new-game box
      {"type name_box2 ホロン\n", "refused name_box2"},  // likewise
      {"click walk_b\n", "refused walk_b"},  // exploration panel hidden on the title
      {"row 0\n", "refused list"},  // list panel hidden
      {"click no_such_button\n", "unknown control no_such_button"},
      {"show no_such_label\n", "unknown control no_such_label"},
      {"jump\n", "unknown command jump"},
      {"tick Timer9\n", "unknown timer Timer9"},
      {"tick Timer3 many\n", "unknown count many"},
      {"row first\n", "unknown row number first"},
      {"click\n", "unknown arguments for click"},
      {"type moji_l hello\n", "unknown edit field moji_l"},
  };
  // Each case is a run of its own and so begins on the title screen, whatever the case before it
  // did.
  for (const auto& c : kCases) {
    auto out = play(c.script);
    EXPECT_TRUE(has_line(out, c.line)) << c.script;
  }
}

// The queued "yes" opens the new-game box first, since its edit fields refuse typing while it is
// hidden. Of the ten characters typed into name_box, the first eight are kept.
TEST_F(PlayTest, TypingKeepsCp932CharactersAndTheLengthLimit) {
  auto out = play(
      "yes\nclick Button40\n"
      "type name_box あいうえおかきくけこ\nshow name_box\n"
      "type name_box 😀\nshow name_box\n"
      "type name_box2 ～♪① ok\nshow name_box2\n");
  EXPECT_TRUE(has_line(out, "name_box caption= visible=1 enabled=1 text=あいうえおかきく"));
  // A character CP932 lacks is refused with a hint and changes nothing.
  const long refused = find_line(out, "refused name_box");
  // Greater than 0, not just found: the hint is read from the line before this one.
  ASSERT_GT(refused, 0);
  EXPECT_EQ(out[static_cast<size_t>(refused) - 1].rfind("hint ", 0), 0u);
  EXPECT_EQ(out[static_cast<size_t>(refused) + 1], "name_box caption= visible=1 enabled=1 text=あいうえおかきく");
  EXPECT_TRUE(has_line(out, "name_box2 caption= visible=1 enabled=1 text=～♪① ok"));
}

TEST_F(PlayTest, CommentsAndBlankLinesAreIgnored) {
  // The "yes" line has a trailing comment and a carriage return. Unless both are stripped, the
  // answer is not queued and the confirmation below does not end in yes.
  auto out = play("# a whole-line comment\n\n   \nyes   # answer for the box\r\nclick Button40 # NEW GAME\r\n");
  EXPECT_EQ(std::count_if(out.begin(), out.end(), [](const std::string& l) { return l.rfind("unknown", 0) == 0; }), 0);
  EXPECT_TRUE(has_line(
      out, "confirm 新しくゲームをはじめます。もし過去のデータがある場合は消去されます。はじめますか？ -> yes"));
}

TEST_F(PlayTest, CloseStoryUsesTheStoryWindowsCloseBox) {
  // Chapter 0: one page, then the staff roll (the folder's staff file ends it at line 50).
  {
    std::vector<std::string> lines = {"cls", from_utf8("第0章"), "roll", ""};
    // The lines added are empty and fill the chapter file up to 202 lines after the four that
    // matter.
    lines.resize(202);
    // Binary mode keeps the written CR LF as it is on every platform. The inner block closes the
    // stream, so the file is complete before play reads it.
    std::ofstream out(dir_ / "dat" / "story0.dat", std::ios::binary);
    for (const std::string& l : lines) out << l << "\r\n";
  }
  // The order matters: the first close comes before any chapter is open, the second after the roll
  // and the third when the window is already hidden. The 3000 ticks are more than the roll needs,
  // so the timer is refused once it has stopped, which marks the end of the roll in the output.
  auto out = play(
      "close story\n"
      "click Button41\n"
      "click story.ok_b\n"
      "show story.ok_b\n"
      "tick story.Timer1 3000\n"
      "close story\n"
      "show story.roll_box\n"
      "close story\n"
      "click Button41\n"
      "close window\n"
      "close story now\n");
  // Nothing to close before a chapter opens.
  const long first = find_line(out, "refused story");
  ASSERT_GE(first, 0);
  EXPECT_LT(first, find_line(out, "story window shown"));
  // The roll runs to its end with NEXT hidden; then the close box still works.
  EXPECT_TRUE(has_line(out, "ok_b caption=NEXT visible=0 enabled=1"));
  const long roll_end = find_line(out, "refused story.Timer1");
  ASSERT_GT(roll_end, 0);
  // The search starts at the end of the roll, so an earlier hiding of the window cannot be taken
  // for the one the close box causes.
  const long hidden = find_line(out, "story window hidden", static_cast<size_t>(roll_end));
  ASSERT_GT(hidden, roll_end);
  // The next three lines are checked by position, as each of the script's next three commands
  // prints one line: the show, the refused close and the reopened chapter.
  EXPECT_EQ(out[static_cast<size_t>(hidden) + 1], "roll_box caption= visible=0 enabled=1");
  // Closed, it refuses again; the main window is back, and its story buttons open a chapter.
  EXPECT_EQ(out[static_cast<size_t>(hidden) + 2], "refused story");
  EXPECT_EQ(out[static_cast<size_t>(hidden) + 3], "story window shown");
  EXPECT_TRUE(has_line(out, "unknown window window"));
  EXPECT_TRUE(has_line(out, "unknown arguments for close"));
}

TEST_F(PlayTest, MissingDataIsReportedAndThePlayGoesOn) {
  // Removed before play, because the data is read while the script runs. The main panel then stays
  // hidden, yet the next command is still carried out.
  std::filesystem::remove(dir_ / "dat" / "item.dat");
  auto out = play("click Button9\nshow main_com\n");
  const std::string path = (dir_ / "dat" / "item.dat").string();
  EXPECT_TRUE(has_line(out, "error ファイル " + path + " は開けません"));
  EXPECT_TRUE(has_line(out, "main_com caption= visible=0 enabled=1"));
}

// The backslash is doubled so that a typed backslash and r cannot be confused with a real carriage
// return. The last case also shows that text in the game's encoding comes out as UTF-8.
TEST(PlayText, EscapesLineBreaksAndBackslashes) {
  const struct {
    std::string in, out;
  } kCases[] = {
      {"a\rb", "a\\rb"},
      {"a\nb", "a\\nb"},
      {"a\\b", "a\\\\b"},
      {"\r\n\\", "\\r\\n\\\\"},
      {from_utf8("歩く\r何かがいる!!"), "歩く\\r何かがいる!!"},
  };
  for (const auto& c : kCases) EXPECT_EQ(escape_text(c.in), c.out);
}

TEST(PlayText, JsonTextsRoundTrip) {
  auto s = std::make_unique<GameState>();
  // In CP932 the second byte of ソ is 0x5C, the code of a backslash. Escaping byte by byte before
  // conversion would break the character, so it stands here beside a real backslash, quotes, line
  // breaks and a tab.
  s->my_name = from_utf8("\"ソ\\ル\"\r\n\tベア～");
  s->e_atk_kind = std::string("\x01", 1);
  s->boss_flag = true;
  s->my_item[499] = -7;
  QJsonParseError err{};
  const std::string json = state_json(*s);
  // The name holds a line feed; it must be escaped, or the dump would no longer be one line.
  EXPECT_EQ(json.find('\n'), std::string::npos);
  QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(json), &err).object();
  ASSERT_EQ(err.error, QJsonParseError::NoError);
  EXPECT_EQ(o["my_name"].toString().toStdString(), "\"ソ\\ル\"\r\n\tベア～");
  EXPECT_EQ(o["e_atk_kind"].toString().toStdString(), "\x01");
  EXPECT_TRUE(o["boss_flag"].toBool());
  EXPECT_EQ(o["my_item"].toArray()[499].toInt(), -7);
}

// Every variable of GameState is dumped: the dumped fields tile the record with nothing but
// alignment padding between them.
TEST(PlayText, DumpCoversEveryVariableOfTheRecord) {
  auto fields = state_fields();
  std::sort(fields.begin(), fields.end(), [](const StateField& a, const StateField& b) { return a.offset < b.offset; });
  // Rounds v up to a multiple of a: 5 with alignment 4 gives (5 + 3) / 4 * 4 = 8, and 8 stays 8.
  auto align_up = [](size_t v, size_t a) { return (v + a - 1) / a * a; };
  size_t end = 0;
  for (const StateField& f : fields) {
    // After a field that ends at byte 5, one of alignment 4 must start at 8; an offset of 12 would
    // mean that four bytes in between belong to a variable not listed.
    EXPECT_EQ(f.offset, align_up(end, f.align)) << "a variable before " << f.name << " is not dumped";
    end = f.offset + f.size;
  }
  EXPECT_EQ(align_up(end, alignof(GameState)), sizeof(GameState)) << "a variable at the end is not dumped";
}

// The comparison of two states names each variable that differs, a text, a number or a table
// entry, in the record's order.
TEST(PlayText, StateDifferencesNameEachVariableThatDiffers) {
  const auto a = std::make_unique<GameState>();
  auto b = std::make_unique<GameState>(*a);
  EXPECT_TRUE(state_differences(*a, *b).empty());
  b->map_clear[30] = 100;
  b->my_name = "x";
  b->roll_count = 1;
  b->my_lv = -1;
  // The values were set in another order, so this shows that the result follows the record. A
  // changed table entry gives the table's name without its index.
  EXPECT_EQ(state_differences(*a, *b), (std::vector<std::string_view>{"my_name", "my_lv", "map_clear", "roll_count"}));
}

TEST(PlayArgs, ParsesTheCommandLine) {
  std::string err;
  // The arguments come without the program's name, so the count is that of the options and values
  // alone. A value may begin with a dash, as -5 does.
  const char* ok[] = {"--dir", "game", "--seed", "-5", "--echo"};
  auto opt = parse_play_args(5, ok, &err);
  ASSERT_TRUE(opt);
  EXPECT_EQ(opt->dir, "game");
  EXPECT_EQ(opt->seed, -5);
  EXPECT_TRUE(opt->echo);
  const char* apart[] = {"--data-dir", "data", "--save-dir", "saves"};
  opt = parse_play_args(4, apart, &err);
  ASSERT_TRUE(opt);
  EXPECT_EQ(opt->data_dir, "data");
  EXPECT_EQ(opt->save_dir, "saves");

  const struct {
    std::vector<const char*> args;
    const char* error;
  } kBad[] = {
      {{}, "--dir GAME_FOLDER or --data-dir DATA_FOLDER is required"},
      {{"--seed", "1"}, "--dir GAME_FOLDER or --data-dir DATA_FOLDER is required"},
      {{"--dir", "g", "--seed", "12x"}, "--seed needs a whole number, not '12x'"},
      {{"--dir", "g", "--fast"}, "unexpected argument '--fast'"},
      {{"--dir"}, "unexpected argument '--dir'"},
  };
  for (const auto& c : kBad) {
    // Cleared so that the message of the case before cannot pass for this one's.
    err.clear();
    EXPECT_FALSE(parse_play_args(static_cast<int>(c.args.size()), c.args.data(), &err));
    EXPECT_EQ(err, c.error);
  }
}

}  // namespace
}  // namespace holon::test
