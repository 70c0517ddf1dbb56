#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "datcheck/datcheck.h"
#include "form/line_list.h"
#include "testdata/testdata.h"
#include "text/sjis.h"

namespace holon::datcheck {
namespace {

namespace fs = std::filesystem;

// A valid game folder from the test-data generator, with helpers to break one line.
struct Folder {
  Folder() {
    std::random_device rd;
    dir = fs::temp_directory_path() / ("holon-datcheck-test-" + std::to_string(rd()));
    holon::testdata::write_data_files(dir / "dat");
  }
  ~Folder() { fs::remove_all(dir); }
  void set(const char* file, int line, const std::string& utf8) {
    LineList l;
    l.load(dir / "dat" / file);
    l.put(line, from_utf8(utf8));
    l.save(dir / "dat" / file);
  }
  void cut(const char* file, int lines) {
    LineList l;
    l.load(dir / "dat" / file);
    LineList out;
    for (int i = 0; i < lines; ++i) out.add(l.get(i));
    out.save(dir / "dat" / file);
  }
  std::string report() const {
    std::string s;
    for (const auto& v : check_game_folder(dir)) s += format(v) + "\n";
    return s;
  }
  fs::path dir;
};

TEST(Datcheck, AValidFolderPasses) {
  Folder f;
  EXPECT_EQ(f.report(), "");
}

TEST(Datcheck, EachRuleGroupIsCaught) {
  struct Case {
    const char* what;
    std::function<void(Folder&)> breaks;
    const char* expect;  // a line of the report
  } cases[] = {
      {"short file", [](Folder& f) { f.cut("enemy.dat", 1199); }, "dat/enemy.dat: has 1199 lines, the game reads 1200"},
      {"integer line", [](Folder& f) { f.set("magic.dat", 4, ""); }, "dat/magic.dat:4: not an integer: ''"},
      {"map without ordinary enemy",
       [](Folder& f) {
         for (int s = 0; s <= 6; ++s) f.set("enemy.dat", 8 * (30 + s), "");
       },
       "dat/enemy.dat:240: map 3 has no named ordinary enemy (slots 0..6)"},
      {"enemy 90", [](Folder& f) { f.set("enemy.dat", 720, ""); }, "dat/enemy.dat:720: enemy 90 (the odd chest's monster) must be named"},
      {"learn code", [](Folder& f) { f.set("enemy.dat", 13, "100"); }, "dat/enemy.dat:13: learn code must be 0, 1..20 or 101..125"},
      {"drop range", [](Folder& f) { f.set("enemy.dat", 12, "500"); }, "dat/enemy.dat:12: drop must be -1..499"},
      {"duplicate name", [](Folder& f) { f.set("item.dat", 20, "回復薬"); }, "dat/item.dat:20: item 5 has the name of item 4"},
      {"potion", [](Folder& f) { f.set("item.dat", 18, "23"); }, "dat/item.dat:18: the recovery potion: item 4 has an unfit kind"},
      {"land kind", [](Folder& f) { f.set("item.dat", 4 * 405 + 2, "450"); }, "dat/item.dat:1622: a land: item 405 has an unfit kind"},
      {"land kind elsewhere", [](Folder& f) { f.set("item.dat", 4 * 430 + 2, "610"); },
       "dat/item.dat:1722: a land kind outside the land numbers 400..408, 410..421"},
      {"stone place", [](Folder& f) { f.set("item.dat", 4 * 305 + 3, "7"); },
       "dat/item.dat:1220: a rebirth stone must sit at 300 + job with value = job (0..32)"},
      {"key kind", [](Folder& f) { f.set("item.dat", 4 * 241 + 2, "5"); }, "dat/item.dat:966: a key of a hidden map: item 241 has an unfit kind"},
      {"star kind", [](Folder& f) { f.set("item.dat", 4 * 409 + 2, "601"); }, "dat/item.dat:1638: the star: item 409 has an unfit kind"},
      {"music value", [](Folder& f) {
         for (int i = 1; i < 500; ++i) {
           LineList l;
           l.load(f.dir / "dat" / "item.dat");
           if (l.get(4 * i + 2) == "97") {
             f.set("item.dat", 4 * i + 3, "22");
             return;
           }
         }
       }, "music value must be 0..21"},
      {"magic name", [](Folder& f) { f.set("magic.dat", 5 * 7, ""); }, "dat/magic.dat:35: magic 7 must be named"},
      {"fixed skill name", [](Folder& f) { f.set("extra.dat", 5, "まなぶ"); }, "dat/extra.dat:5: special skill 1 must be named ラーニング"},
      {"map name", [](Folder& f) { f.set("map.dat", 3 * 11, ""); }, "dat/map.dat:33: map 11 must be named (travel list)"},
      {"inn room", [](Folder& f) { f.set("yado.dat", 40, ""); }, "dat/yado.dat:40: inn room 20 must be named"},
      {"shop gap", [](Folder& f) {
         f.set("dougu.dat", 2, "0");
         f.set("dougu.dat", 4, "4");
       }, "dat/dougu.dat:4: an offer after an empty record (offers must run without gaps from record 0)"},
      {"story end", [](Folder& f) {
         for (int p = 0; p <= 100; ++p) f.set("story4.dat", 2 * p, "");
       }, "dat/story4.dat: no end or roll page within pages 0..100"},
      {"story mid", [](Folder& f) {
         f.set("story5.dat", 0, "midnot");
         f.set("story5.dat", 2, "end");
       }, "dat/story5.dat:2: the page after midnot would load a picture named end"},
      {"staff end", [](Folder& f) {
         for (int i = 1; i <= 100; ++i) f.set("staff.dat", i, "");
         f.set("staff.dat", 20, "end");
       }, "dat/staff.dat:20: end before line 47 cuts the partner parade short"},
      {"save map", [](Folder& f) { f.set("my.dat", 9, "12"); }, "dat/my.dat:9: now_map must be 0..11"},
      {"save weapon", [](Folder& f) { f.set("my.dat", 13, "4"); }, "dat/my.dat:13: equipped item 4 is not of the matching kind"},
      {"save magic", [](Folder& f) { f.set("my_magic.dat", 0, "0"); },
       "dat/my_magic.dat: no magic known: the magic-proficiency item would draw forever"},
      {"save file missing", [](Folder& f) { fs::remove(f.dir / "dat" / "my_job.dat"); }, "dat/my_job.dat: missing or unreadable"},
  };
  for (auto& c : cases) {
    Folder f;
    c.breaks(f);
    const std::string report = f.report();
    EXPECT_NE(report.find(c.expect), std::string::npos) << c.what << "\n" << report;
  }
}

TEST(Datcheck, NoDrawableClassIsAViolation) {
  Folder f;
  // Remove every kind-97 item: land 413's find would never end.
  LineList l;
  l.load(f.dir / "dat" / "item.dat");
  for (int i = 0; i < 500; ++i) {
    if (l.get(4 * i + 2) == "97") l.put(4 * i, "");
  }
  l.save(f.dir / "dat" / "item.dat");
  EXPECT_NE(f.report().find("dat/item.dat: no named item of kind 97 at 1..498: a random draw would never end"),
            std::string::npos);
}

}  // namespace
}  // namespace holon::datcheck
