/*
 * Writes a small but complete game folder and drives a Game on it through its handlers. The
 * Harness constructor builds the Game and then fills the folder, so the files are in place when
 * start() runs FormCreate; new_game() then needs start() to have run. What happened is read back
 * from the events of the recording host, converted from CP932 to UTF-8.
 */
#include "fixture.h"

#include <QColor>
#include <QImage>

#include "common/folder_files.h"
#include "core/core.h"
#include "data/layouts.h"
#include "dispatch/handlers.h"
#include "form/controls.h"
#include "text/sjis.h"
#include "title/title.h"

namespace holon::test {

// w and h are the size of the whole picture, and rgb fills all of it.
void write_bmp(const std::filesystem::path& file, uint32_t rgb, int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(QColor::fromRgb(rgb));
  tools::write_bmp(file, img);
}

void write_game_folder(const std::filesystem::path& dir) {
  std::vector<tools::DataFile> files;
  auto add = [&](const std::string& name, const std::vector<std::string>& utf8_lines) {
    files.push_back({name, tools::cp932_lines(utf8_lines)});
  };
  std::vector<std::string> l;
  for (int n = 0; n < kEnemyRecords; ++n) {
    // Eight lines make one enemy record, told apart by position alone. Enemy 7, for example, gets
    // 2 (7 % 5) as its seventh line and e7.bmp as its eighth.
    for (std::string v :
         {"enemy" + std::to_string(n), std::string("0"), std::string("0"), std::string("0"), std::string("0"),
          std::string("0"), std::to_string(n % 5), "e" + std::to_string(n) + ".bmp"}) {
      l.push_back(v);
    }
  }
  add("enemy.dat", l);
  // One loop bound serves both files below, which holds only while the two counts are equal.
  static_assert(kMagicRecords == kExtraRecords);
  for (const char* file : {"magic.dat", "extra.dat"}) {
    l.clear();
    const std::string stem = file[0] == 'm' ? "magic" : "skill";
    for (int n = 0; n < kMagicRecords; ++n) {
      for (std::string v :
           {stem + std::to_string(n), std::string("text"), std::string("elem"), std::to_string(n), std::string("0")}) {
        l.push_back(v);
      }
    }
    add(file, l);
  }
  l.clear();
  for (int i = 0; i < kItemRecords; ++i) {
    // Items 0..99 and 380..499 have names, 100 + 120 = 220 in all, the total the score tests
    // expect in the collection line.
    const bool named = i < 100 || i >= 380;
    l.push_back(named ? "item" + std::to_string(i) : "");
    l.push_back("");
    // Kind: consumables below 100, partners 380..399, else the number itself (weapons 400..449,
    // mantles 450..499).
    l.push_back(std::to_string(i < 100 ? 0 : i >= 380 && i < 400 ? 500 + (i - 380) : i));
    l.push_back(std::to_string(i < 100 ? 5 : 30));
  }
  add("item.dat", l);
  l.clear();
  for (int m = 0; m < kMapRecords; ++m) {
    l.push_back("map" + std::to_string(m));
    l.push_back("text");
    l.push_back(std::to_string(m));
  }
  add("map.dat", l);
  // Values are found by position, so one added or removed shifts all that follow. The hero's name
  // is at index 0 and my_at at index 7.
  add("my.dat",
      {"ソルベア", "1", "0", "50", "50", "0", "3", "0", "0", "0", "10", "0", "0", "0", "0",      "0", "50", "0",
       "0",        "0", "0", "0",  "0",  "0", "0", "0", "0", "0", "0",  "0", "0", "0", "ホロン", "0", "0"});
  // n must be at least 1, since the first element is always written.
  auto zeros = [](int n, int first = 0) {
    std::vector<std::string> v(static_cast<size_t>(n), "0");
    v[0] = std::to_string(first);
    return v;
  };
  add("my_item.dat", zeros(500));
  add("my_magic.dat", zeros(51, 1));
  add("my_extra.dat", zeros(51, 1));
  add("my_waza.dat", zeros(51));
  add("map_clear.dat", zeros(31));
  add("my_item_a.dat", zeros(500));
  add("my_job.dat", zeros(51));
  // Story chapters: a title page, then the end. The staff roll: two lines, then its end.
  for (int c = 0; c <= 11; ++c) {
    std::vector<std::string> pages = {"cls", "第" + std::to_string(c) + "章", "end", ""};
    // Directive and text alternate, so 202 lines are 101 pages; the added ones are blank.
    pages.resize(202);
    add("story" + std::to_string(c) + ".dat", pages);
  }
  std::vector<std::string> staff = {"STAFF", "ホロン", "テスト", "end"};
  staff.resize(101);
  add("staff.dat", staff);
  tools::write_text_files(dir / "dat", files);
  write_bmp(dir / "cg" / "title.bmp", 0x102040, 120, 90);
  for (int m = 0; m <= 30; ++m) write_bmp(dir / "cg" / ("map" + std::to_string(m) + ".bmp"), 0x20A020 + m);
}

// Members are initialised in the order of their declaration: tmp, host and rng must stand before
// game, and game before the references g, s and f taken from it.
Harness::Harness() : game(std::make_unique<Game>(host, rng, tmp.path())), g(*game), s(game->s), f(game->f) {
  host.watch(&f.moji_l);
  write_game_folder(tmp.path());
}

void Harness::start() { run_handler(g, FormCreate); }

bool Harness::click(const char* name) {
  Control* c = f.find(name);
  // A wrong name throws, so it cannot be mistaken for a press that was refused, which returns
  // false.
  if (!c) throw std::logic_error(std::string("no control ") + name);
  return press(g, *c);
}

void Harness::new_game(const char* style) {
  // Answers are queued ahead of the click because the question is asked while the click is being
  // handled.
  host.queue_answer(true);
  click("Button40");
  click(style);
  f.name_box2.text = sj("ミナ");
  host.queue_answer(true);
  click("Button1");
}

namespace {
std::vector<std::string> of_type(const RecordingHost& h, HostEvent::Type t) {
  std::vector<std::string> out;
  for (const auto& e : h.events) {
    if (e.type == t) out.push_back(to_utf8(e.text));
  }
  return out;
}
}  // namespace

std::vector<std::string> Harness::pauses() const { return of_type(host, HostEvent::Pause); }
std::vector<std::string> Harness::errors() const { return of_type(host, HostEvent::Error); }
std::vector<std::string> Harness::boxes() const { return of_type(host, HostEvent::Box); }

std::string u8(const std::string& cp932) { return to_utf8(cp932); }
std::string sj(const char* utf8) { return from_utf8(utf8); }

}  // namespace holon::test
