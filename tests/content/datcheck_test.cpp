/*
 * Tests the game-folder checker from the outside: a complete folder is generated on disk,
 * something in it is broken, and the report is searched for the expected line. Folder holds the
 * data files and edits single lines through LineList; MediaFolder adds pictures and a music piece.
 * The cases in the tables each build their own folder, so a break does not reach the next one. The
 * folder as built has to give an empty report, or a case would not show that its own break was
 * caught. Line numbers in the reports count from 0, like the indices given to set().
 */
#include <gtest/gtest.h>

#include <QImage>
#include <fstream>
#include <functional>
#include <random>

#include "datcheck/datcheck.h"
#include "datcheck/media.h"
#include "form/line_list.h"
#include "testdata/testdata.h"
#include "text/sjis.h"

namespace holon::datcheck {
namespace {

// The tests' files are on the disk.
DiskFiles disk;

namespace fs = std::filesystem;

// A valid game folder from the test-data generator, with helpers to break one line.
struct Folder {
  Folder() {
    std::random_device rd;
    dir = fs::temp_directory_path() / ("holon-datcheck-test-" + std::to_string(rd()));
    holon::testdata::write_data_files(dir / "dat");
    // The generated data has no fixed drops: the keys and the equipment get one each (enemies
    // 2..11), so that every named item has a source.
    const int dropped[] = {241, 264, 371, 430, 431, 432, 433, 450, 451, 452};
    // Entry 0 goes to enemy 2 and entry 9 to enemy 11. Item 241 thus hangs on enemy 2, and the
    // cases that want this key without a source take back that one drop.
    for (int e = 0; e < static_cast<int>(std::size(dropped)); ++e) drop(2 + e, dropped[e]);
  }
  ~Folder() { fs::remove_all(dir); }
  // Reads the file anew on each call and returns UTF-8, so the result can be compared with plain
  // literals although the file holds CP932.
  std::string get(const char* file, int line) const {
    LineList l;
    l.load(disk, dir / "dat" / file);
    return to_utf8(l.get(line));
  }
  // Loads the whole file, changes one line and saves it again, so a case can make several edits
  // one after the other. The text is converted from UTF-8 before it is stored.
  void set(const char* file, int line, const std::string& utf8) {
    LineList l;
    l.load(disk, dir / "dat" / file);
    l.put(line, from_utf8(utf8));
    l.save(disk, dir / "dat" / file);
  }
  // Copies the first lines into a new list, since the point is a file that is too short and not
  // one with blank lines at its end.
  void cut(const char* file, int lines) {
    LineList l;
    l.load(disk, dir / "dat" / file);
    LineList out;
    for (int i = 0; i < lines; ++i) out.add(l.get(i));
    out.save(disk, dir / "dat" / file);
  }
  void drop(int enemy, int item) { set("enemy.dat", 8 * enemy + 4, std::to_string(item)); }
  void item(int i, const char* name, int kind, int value = 1) {
    set("item.dat", 4 * i, name);
    set("item.dat", 4 * i + 2, std::to_string(kind));
    set("item.dat", 4 * i + 3, std::to_string(value));
  }
  // Offers item i in shop record r, filling the empty records before it so the offers run on.
  void sell(int r, int i) {
    // A gap before an offer is itself a violation and would spoil the cases that expect an empty
    // report. Empty records get item 1; offers already there are kept.
    for (int before = 0; before < r; ++before) {
      if (get("dougu.dat", 2 * before) == "0") set("dougu.dat", 2 * before, "1");
    }
    set("dougu.dat", 2 * r, std::to_string(i));
    set("dougu.dat", 2 * r + 1, "10");
  }
  // Puts each violation on a line of its own with a newline at the end. An empty string therefore
  // means that none was found, and a search for text plus newline also fixes where the line ends.
  std::string report(Media media = Media::Auto) const {
    std::string s;
    for (const auto& v : check_game_folder(dir, media)) s += format(v) + "\n";
    return s;
  }
  fs::path dir;
};

TEST(Datcheck, AValidFolderPasses) {
  Folder f;
  EXPECT_EQ(f.report(), "");
}

TEST(Datcheck, EachRuleGroupIsCaught) {
  // expect only has to occur somewhere in the report, since one break may set off further lines.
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
      {"enemy 90", [](Folder& f) { f.set("enemy.dat", 720, ""); },
       "dat/enemy.dat:720: enemy 90 (the odd chest's monster) must be named"},
      {"learn code", [](Folder& f) { f.set("enemy.dat", 13, "100"); },
       "dat/enemy.dat:13: learn code must be 0, 1..20 or 101..125"},
      {"drop range", [](Folder& f) { f.set("enemy.dat", 12, "500"); }, "dat/enemy.dat:12: drop must be -1..499"},
      {"duplicate name", [](Folder& f) { f.set("item.dat", 20, "回復薬"); },
       "dat/item.dat:20: item 5 has the name of item 4"},
      {"potion", [](Folder& f) { f.set("item.dat", 18, "23"); },
       "dat/item.dat:18: the recovery potion: item 4 has an unfit kind"},
      {"land kind", [](Folder& f) { f.set("item.dat", 4 * 405 + 2, "450"); },
       "dat/item.dat:1622: a land: item 405 has an unfit kind"},
      {"land kind elsewhere", [](Folder& f) { f.set("item.dat", 4 * 430 + 2, "610"); },
       "dat/item.dat:1722: a land kind outside the land numbers 400..408, 410..421"},
      {"stone place", [](Folder& f) { f.set("item.dat", 4 * 305 + 3, "7"); },
       "dat/item.dat:1220: a rebirth stone must sit at 300 + job with value = job (0..32)"},
      {"key kind", [](Folder& f) { f.set("item.dat", 4 * 241 + 2, "5"); },
       "dat/item.dat:966: a key of a hidden map: item 241 has an unfit kind"},
      {"star kind", [](Folder& f) { f.set("item.dat", 4 * 409 + 2, "601"); },
       "dat/item.dat:1638: the star: item 409 has an unfit kind"},
      {"music value",
       [](Folder& f) {
         // The music item is found by its kind 97 and not by a fixed index, and expect leaves out
         // the line number for the same reason. 22 is the first value above the permitted 0..21.
         for (int i = 1; i < 500; ++i) {
           LineList l;
           l.load(disk, f.dir / "dat" / "item.dat");
           if (l.get(4 * i + 2) == "97") {
             f.set("item.dat", 4 * i + 3, "22");
             return;
           }
         }
       },
       "music value must be 0..21"},
      {"magic name", [](Folder& f) { f.set("magic.dat", 5 * 7, ""); }, "dat/magic.dat:35: magic 7 must be named"},
      {"fixed skill name", [](Folder& f) { f.set("extra.dat", 5, "まなぶ"); },
       "dat/extra.dat:5: special skill 1 must be named ラーニング"},
      {"map name", [](Folder& f) { f.set("map.dat", 3 * 11, ""); },
       "dat/map.dat:33: map 11 must be named (travel list)"},
      {"inn room", [](Folder& f) { f.set("yado.dat", 40, ""); }, "dat/yado.dat:40: inn room 20 must be named"},
      {"shop gap",
       [](Folder& f) {
         f.set("dougu.dat", 2, "0");
         f.set("dougu.dat", 4, "4");
       },
       "dat/dougu.dat:4: an offer after an empty record (offers must run without gaps from record 0)"},
      {"shop sells a partner", [](Folder& f) { f.set("dougu.dat", 2, "460"); },
       "dat/dougu.dat:2: the shop sells consumables, the star and gear only"},
      {"story end",
       [](Folder& f) {
         // The picture name is the first of a page's two lines, so 2 * p blanks the names of all
         // 101 pages, the end page among them.
         for (int p = 0; p <= 100; ++p) f.set("story4.dat", 2 * p, "");
       },
       "dat/story4.dat: no end or roll page within pages 0..100"},
      {"story mid",
       [](Folder& f) {
         // The page after midnot is read for its picture, so end in that place is taken as a
         // picture name and does not close the chapter.
         f.set("story5.dat", 0, "midnot");
         f.set("story5.dat", 2, "end");
       },
       "dat/story5.dat:2: the page after midnot would load a picture named end"},
      {"staff end",
       [](Folder& f) {
         for (int i = 1; i <= 100; ++i) f.set("staff.dat", i, "");
         f.set("staff.dat", 20, "end");
       },
       "dat/staff.dat:20: end before line 47 cuts the partner parade short"},
      {"save map", [](Folder& f) { f.set("my.dat", 9, "12"); }, "dat/my.dat:9: now_map must be 0..11"},
      {"save weapon", [](Folder& f) { f.set("my.dat", 13, "4"); },
       "dat/my.dat:13: equipped item 4 is not of the matching kind"},
      {"save magic", [](Folder& f) { f.set("my_magic.dat", 0, "0"); },
       "dat/my_magic.dat: no magic known: the magic-proficiency item would draw forever"},
      {"save file missing", [](Folder& f) { fs::remove(f.dir / "dat" / "my_job.dat"); },
       "dat/my_job.dat: missing or unreadable"},
  };
  for (auto& c : cases) {
    Folder f;
    c.breaks(f);
    const std::string report = f.report();
    // On failure the full report is printed, which shows whether the wording changed or the break
    // went unnoticed.
    EXPECT_NE(report.find(c.expect), std::string::npos) << c.what << "\n" << report;
  }
}

TEST(Datcheck, NoDrawableClassIsAViolation) {
  Folder f;
  // Remove every kind-97 item: land 413's find would never end.
  LineList l;
  l.load(disk, f.dir / "dat" / "item.dat");
  // Only the names are blanked and the kind stays 97, so the test also shows that an unnamed
  // record does not count as something to draw.
  for (int i = 0; i < 500; ++i) {
    if (l.get(4 * i + 2) == "97") l.put(4 * i, "");
  }
  l.save(disk, f.dir / "dat" / "item.dat");
  EXPECT_NE(f.report().find("dat/item.dat: no named item of kind 97 at 1..498: a random draw would never end"),
            std::string::npos);
}

TEST(Datcheck, EveryNamedItemNeedsASourceInNormalPlay) {
  // This turns round the rule that record r is offered from level 3 * (r - 5). Were the
  // playthrough level 60, the last record would be 60 / 3 + 5 = 25, and record 26 would open only
  // at level 63.
  const int last = kPlaythroughLevel / 3 + 5;  // the last shop record a playthrough is offered
  // A report line gives its reasons in a fixed order: why the item's own kind or index gives no
  // source, then the drop, then the shop. The expected lines are put together from these pieces in
  // the same order.
  const std::string no_drop = "; no enemy 0..119 drops it";
  const std::string no_offer = "; no shop record sells it by level " + std::to_string(kPlaythroughLevel);
  const std::string none = no_drop + no_offer;
  // 1996 is 4 x 499, the item's name line. A draw out of 499 gives 0 to 498, which is why the item
  // at 499 depends on a fixed drop or the shop.
  const std::string at499 = "dat/item.dat:1996: item 499 (ふるい薬) has no source in normal play: ";
  const std::string key =
      "dat/item.dat:964: item 241 (北の鍵) has no source in normal play: kind 101 comes only from a fixed enemy drop "
      "or the shop";
  struct Case {
    const char* what;
    std::function<void(Folder&)> setup;
    std::string expect;  // a whole line of the report; empty: the report is empty
  } cases[] = {
      {"a key given by a fixed drop", [](Folder&) {}, ""},
      {"a key without its drop", [](Folder& f) { f.drop(2, 0); }, key + none},
      {"a key dropped only by an enemy never met",
       [](Folder& f) {
         // Drop 0 takes back what the constructor gave enemy 2. Enemy 125 is then the only one
         // with the key, and it lies beyond the enemies 0..119 that count as met.
         f.drop(2, 0);
         f.drop(125, 241);
       },
       key + "; enemy 125 drops it but is never met" + no_offer},
      {"a key dropped only by an unnamed enemy",
       [](Folder& f) {
         // Enemy 12 lies within 0..119 but loses its name here, and an unnamed enemy counts as
         // never met.
         f.drop(2, 0);
         f.set("enemy.dat", 8 * 12, "");
         f.drop(12, 241);
       },
       key + "; enemy 12 drops it but is never met" + no_offer},
      {"a consumable at 499", [](Folder& f) { f.item(499, "ふるい薬", 1); },
       at499 + "random draws and strangers never reach index 499" + none},
      {"a consumable at 499 given by a fixed drop",
       [](Folder& f) {
         f.item(499, "ふるい薬", 1);
         f.drop(20, 499);
       },
       ""},
      {"a fixed drop of kind 0 is never given",
       [](Folder& f) {
         // Enemy 20 can be met and does carry the item, yet the kind rules the drop out. The
         // reason therefore names the enemy instead of saying that no enemy drops it.
         f.item(499, "ふるい薬", 0);
         f.drop(20, 499);
       },
       at499 + "random draws and strangers never reach index 499; enemy 20 drops it, but a victory never gives kind 0" +
           no_offer},
      {"a fixed drop of a rare item is never given",
       [](Folder& f) {
         f.item(499, "ふるい薬", 250);
         f.drop(20, 499);
       },
       at499 +
           "random draws and strangers never reach index 499; enemy 20 drops it, but a victory never gives kind 250" +
           no_offer},
      {"a consumable at 499 in the last shop record a playthrough sees",
       [&](Folder& f) {
         // The limit from the inside: this record is just offered by the playthrough level, so the
         // one sale is source enough and the report stays empty.
         f.item(499, "ふるい薬", 1);
         f.sell(last, 499);
       },
       ""},
      {"a consumable at 499 in the next shop record",
       [&](Folder& f) {
         // One record further the offer exists but comes too late, and the reason gives the level
         // at which it would open.
         f.item(499, "ふるい薬", 1);
         f.sell(last + 1, 499);
       },
       at499 + "random draws and strangers never reach index 499" + no_drop + "; shop record " +
           std::to_string(last + 1) + " is offered only from level " + std::to_string(3 * (last + 1 - 5))},
      {"shop record 50 is never offered",
       [](Folder& f) {
         // Record 50 is the last of the 51 and is not offered at any level, so the reason names no
         // opening level.
         f.item(499, "ふるい薬", 1);
         f.sell(50, 499);
       },
       at499 + "random draws and strangers never reach index 499" + no_drop + "; shop record 50 is never offered"},
      {"drawn classes at 498 and below need no record",
       [](Folder& f) {
         // 498 is the highest index a draw out of 499 can give. These three items are reached by
         // drawing alone, without a drop or an offer.
         f.item(498, "ふしぎな草", 0);
         f.item(497, "幻の石", 350);
         f.item(496, "たびびと", 520, 40);
       },
       ""},
      {"a kind in no list", [](Folder& f) { f.item(23, "なぞの粉", 98); },
       "dat/item.dat:92: item 23 (なぞの粉) has no source in normal play: kind 98 is in no list, so it could never be "
       "shown or used"},
      {"a land the land shop cannot sell", [](Folder& f) { f.item(350, "ちいさな土地", 610); },
       "dat/item.dat:1400: item 350 (ちいさな土地) has no source in normal play: the land shop sells only items "
       "400..499" +
           none},
      {"the magic command without book 4", [](Folder& f) { f.set("book.dat", 12, ""); },
       "dat/item.dat:612: item 153 (マジカルドリーマー) has no source in normal play: book 4 is missing" + none},
  };
  for (auto& c : cases) {
    Folder f;
    c.setup(f);
    const std::string report = f.report();
    // This case needs a comparison with the whole report, because a search for an empty text would
    // succeed every time.
    if (c.expect.empty()) {
      EXPECT_EQ(report, "") << c.what;
    } else {
      // The added newline makes the match run to the end of the line, so one more reason appended
      // there would fail the case.
      EXPECT_NE(report.find(c.expect + "\n"), std::string::npos) << c.what << "\n" << report;
    }
  }
}

// --- pictures and music ---

// A smallest well-formed MIDI file: one track, one note, the end of track.
std::string midi(const std::string& events = std::string("\x00\x90\x3C\x40\x60\x80\x3C\x40\x00\xFF\x2F\x00", 12)) {
  // MIDI stores chunk lengths as four bytes, highest first: 12 becomes 00 00 00 0C.
  auto be32 = [](size_t n) {
    return std::string{char(n >> 24), char(n >> 16 & 0xFF), char(n >> 8 & 0xFF), char(n & 0xFF)};
  };
  // The length 14 is given because the bytes contain zeros, at which a plain literal would end.
  // Header chunk and track header take 14 + 8 bytes, so the events start at byte 22, and the
  // offsets in the expected messages count from the start of the file; the default file has 34
  // bytes. The track length is computed from events, so broken events still sit in a chunk of the
  // right size.
  return std::string("MThd\0\0\0\x06\0\0\0\x01\0\x60", 14) + "MTrk" + be32(events.size()) + events;
}

// The test data with every picture and piece its data names: plain pictures of the right sizes,
// sprites on the key colour with a block in the middle.
struct MediaFolder : Folder {
  // The Folder constructor has run by now, so the data files exist and the dat folder can take the
  // music piece. A picture newly named by the generated data has to be added here as well, or the
  // cases that expect an empty report fail.
  MediaFolder() {
    fs::create_directories(dir / "cg");
    for (const char* n : {"idou", "store", "yado", "lib", "dougu", "tochi"})
      picture(std::string(n) + ".bmp", 64, 64, false);
    for (int m = 0; m <= 11; ++m) picture("map" + std::to_string(m) + ".bmp", 64, 64, false);
    for (const char* n : {"takara0", "takara1", "takara_neo0", "takara_neo1", "otoshi", "doku", "rain", "e79", "ex3",
                          "ex5", "rak", "koin", "die", "blood"}) {
      picture(std::string(n) + ".bmp", 64, 64, true);
    }
    for (int e = 0; e <= 9; ++e)
      picture("e" + std::to_string(e) + ".bmp", 64, 64, true);  // enemy.dat names e<slot>.bmp
    for (int t = 0; t <= 20; ++t) picture("tochi" + std::to_string(t) + ".bmp", 64, 64, true);
    for (const char* n : {"vomact", "mara", "cloits"}) picture(std::string(n) + ".bmp", 128, 128, false);
    for (int i = 460; i <= 469; ++i) picture("nakama" + std::to_string(i) + ".bmp", 128, 128, false);  // the partners
    picture("title.bmp", 573, 433, false);
    bytes("dat/christ.mid", midi());  // the music item's piece
  }
  // The block covers the middle half each way, pixels 16 to 47 of 64, so the corners keep the
  // fill: FF00FF for a sprite, 306090 otherwise. The checker reads the bottom-left corner. With
  // format a case can save a depth other than 24 bits.
  void picture(const std::string& name, int w, int h, bool sprite, QImage::Format format = QImage::Format_RGB888) {
    QImage img(w, h, QImage::Format_RGB888);
    img.fill(sprite ? QColor(0xFF, 0x00, 0xFF) : QColor(0x30, 0x60, 0x90));
    for (int y = h / 4; y < h * 3 / 4; ++y)
      for (int x = w / 4; x < w * 3 / 4; ++x) img.setPixel(x, y, qRgb(0xC0, 0x80, 0x40));
    // ASSERT_TRUE returns from the function when it fails, so picture() has to stay void.
    ASSERT_TRUE(img.convertToFormat(format).save(QString::fromStdString((dir / "cg" / name).string()), "BMP")) << name;
  }
  // file is relative to the game folder and not to cg, so the same helper overwrites pictures and
  // music. Binary mode keeps the bytes as given, which the sizes and offsets in the expected lines
  // rely on.
  void bytes(const std::string& file, const std::string& content) {
    std::ofstream(dir / file, std::ios::binary) << content;
  }
  // Lets a case cut or alter a valid file. A 64 x 64 picture has 54 bytes of headers and 64 x 64 x
  // 3 = 12288 bytes of pixels, together the 12342 in the cut-short case.
  std::string read(const std::string& file) const {
    std::ifstream in(dir / file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
};

TEST(DatcheckMedia, AValidFolderPassesAndMediaModesApply) {
  MediaFolder m;
  // Auto checks the pictures here because the cg folder exists, so Auto and On must agree on a
  // complete folder.
  EXPECT_EQ(m.report(), "");
  EXPECT_EQ(m.report(Media::On), "");
  fs::remove(m.dir / "cg" / "die.bmp");
  EXPECT_EQ(m.report(Media::Off), "") << "--no-media checks the data only";
  EXPECT_EQ(m.report(), "cg/die.bmp: missing\n");

  Folder data_only;  // no cg folder: the data alone, unless pictures are asked for
  EXPECT_EQ(data_only.report(), "");
  // The checker does not stop at the missing folder: it still lists single pictures such as
  // title.bmp.
  const std::string forced = data_only.report(Media::On);
  EXPECT_NE(forced.find("cg: missing: the pictures must be in the folder\n"), std::string::npos) << forced;
  EXPECT_NE(forced.find("cg/title.bmp: missing\n"), std::string::npos) << forced;
}

TEST(DatcheckMedia, EachBrokenFileIsCaught) {
  auto story_page = [](MediaFolder& m, const char* file, int line, const char* text) { m.set(file, line, text); };
  struct Case {
    const char* what;
    std::function<void(MediaFolder&)> breaks;
    const char* expect;  // a line of the report
  } cases[] = {
      {"missing enemy picture", [](MediaFolder& m) { fs::remove(m.dir / "cg" / "e3.bmp"); },
       "cg/e3.bmp: missing (named in dat/enemy.dat:31)"},
      {"missing partner portrait", [](MediaFolder& m) { fs::remove(m.dir / "cg" / "nakama465.bmp"); },
       "cg/nakama465.bmp: missing (named in dat/item.dat:1860)"},
      {"missing land picture", [](MediaFolder& m) { fs::remove(m.dir / "cg" / "tochi9.bmp"); },
       "cg/tochi9.bmp: missing (named in dat/item.dat:1640)"},
      {"missing summon", [](MediaFolder& m) { fs::remove(m.dir / "cg" / "cloits.bmp"); },
       "cg/cloits.bmp: missing (named in dat/item.dat:804)"},
      {"story picture", [&](MediaFolder& m) { story_page(m, "story2.dat", 2, "s2_gate"); },
       "cg/s2_gate.bmp: missing (named in dat/story2.dat:2)"},
      {"story picture with a path", [&](MediaFolder& m) { story_page(m, "story2.dat", 2, "../title"); },
       "dat/story2.dat:2: '../title' must be a plain file name"},
      {"staff roll parade", [&](MediaFolder& m) { story_page(m, "story11.dat", 4, "roll"); },
       "cg/nakama246.bmp: missing (named in dat/story11.dat:4)"},
      {"wrong background size", [](MediaFolder& m) { m.picture("map4.bmp", 64, 60, false); },
       "cg/map4.bmp: is 64 x 60, must be 64 x 64"},
      {"wrong sprite size", [](MediaFolder& m) { m.picture("koin.bmp", 32, 32, true); },
       "cg/koin.bmp: is 32 x 32, must be 64 x 64"},
      {"wrong portrait size", [](MediaFolder& m) { m.picture("mara.bmp", 64, 64, false); },
       "cg/mara.bmp: is 64 x 64, must be 128 x 128"},
      {"wrong title size", [](MediaFolder& m) { m.picture("title.bmp", 640, 480, false); },
       "cg/title.bmp: is 640 x 480, must be 573 x 433"},
      {"not a picture", [](MediaFolder& m) { m.bytes("cg/title.bmp", "this is no picture"); },
       "cg/title.bmp: unreadable: not a BMP file"},
      {"cut short", [](MediaFolder& m) { m.bytes("cg/doku.bmp", m.read("cg/doku.bmp").substr(0, 60)); },
       "cg/doku.bmp: unreadable: cut short at 60 of 12342 bytes"},
      {"garbled header", [](MediaFolder& m) { m.bytes("cg/otoshi.bmp", "BM" + std::string(60, '\0')); },
       "cg/otoshi.bmp: unreadable: the game cannot load it as a picture"},
      {"1-bit", [](MediaFolder& m) { m.picture("yado.bmp", 64, 64, false, QImage::Format_Mono); },
       "cg/yado.bmp: 1-bit BMP, pictures are 24-bit"},
      {"key colour missing",
       [](MediaFolder& m) {
         // Qt counts y from the top, so (0, 63) is the bottom-left pixel. A single black pixel
         // there must be reported although the rest of the picture has the key colour.
         QImage img(64, 64, QImage::Format_RGB888);
         img.fill(QColor(0xFF, 0x00, 0xFF));
         img.setPixel(0, 63, qRgb(0, 0, 0));
         img.save(QString::fromStdString((m.dir / "cg" / "rain.bmp").string()), "BMP");
       },
       "cg/rain.bmp: bottom-left pixel is #000000, not the key colour #FF00FF (the sprite would show its background)"},
      {"sprite on another colour", [](MediaFolder& m) { m.picture("e5.bmp", 64, 64, false); },
       "cg/e5.bmp: bottom-left pixel is #306090"},
      {"nothing but key",
       [](MediaFolder& m) {
         // The corner has the right colour here, so only the search for a visible pixel can catch
         // this picture.
         QImage img(64, 64, QImage::Format_RGB888);
         img.fill(QColor(0xFF, 0x00, 0xFF));
         img.save(QString::fromStdString((m.dir / "cg" / "blood.bmp").string()), "BMP");
       },
       "cg/blood.bmp: every pixel is the key colour: nothing would show"},
      {"missing music", [](MediaFolder& m) { fs::remove(m.dir / "dat" / "christ.mid"); },
       "dat/christ.mid: missing (named in dat/item.dat:120)"},
      {"music item's piece",
       [](MediaFolder& m) {
         m.set("item.dat", 123, "21");
         fs::remove(m.dir / "dat" / "yu.mid");
       },
       "dat/yu.mid: missing (named in dat/item.dat:120)"},
      {"story music",
       [&](MediaFolder& m) {
         fs::remove(m.dir / "dat" / "mar01.mid");
         story_page(m, "story3.dat", 0, "mid");
         story_page(m, "story3.dat", 1, "mar01");
       },
       "dat/mar01.mid: missing (named in dat/story3.dat:1)"},
      {"no MIDI header", [](MediaFolder& m) { m.bytes("dat/christ.mid", "RIFF....RMIDdata"); },
       "dat/christ.mid: not a playable MIDI file: no MThd header"},
      {"chunk past the end", [](MediaFolder& m) { m.bytes("dat/christ.mid", midi().substr(0, 30)); },
       "dat/christ.mid: not a playable MIDI file: chunk at byte 14 runs past the end of the file"},
      {"stray bytes", [](MediaFolder& m) { m.bytes("dat/christ.mid", midi() + "MTr"); },
       "dat/christ.mid: not a playable MIDI file: 3 stray bytes after the last chunk"},
      {"no end of track",
       [](MediaFolder& m) { m.bytes("dat/christ.mid", midi(std::string("\x00\x90\x3C\x40\x60\x80\x3C\x40", 8))); },
       "dat/christ.mid: not a playable MIDI file: track 1: no end-of-track event"},
      {"data byte without status",
       [](MediaFolder& m) { m.bytes("dat/christ.mid", midi(std::string("\x00\x3C\x40\x00\xFF\x2F\x00", 7))); },
       "dat/christ.mid: not a playable MIDI file: track 1: a data byte without a status at byte 23"},
      {"message cut short", [](MediaFolder& m) { m.bytes("dat/christ.mid", midi(std::string("\x00\x90\x3C", 3))); },
       "dat/christ.mid: not a playable MIDI file: track 1: a channel message cut short at byte 22"},
      {"events after the end",
       [](MediaFolder& m) { m.bytes("dat/christ.mid", midi(std::string("\x00\xFF\x2F\x00\x00\x90\x3C\x40", 8))); },
       "dat/christ.mid: not a playable MIDI file: track 1: events after the end of track at byte 26"},
      {"meta longer than its track",
       [](MediaFolder& m) {
         // The meta event claims 0x20 = 32 bytes, far more than its track has left. The literal is
         // split after \x20 because a hex escape takes in all hex digits that follow and would
         // swallow the letters a and b.
         m.bytes("dat/christ.mid", midi(std::string("\x00\xFF\x03\x20"
                                                    "ab\x00\xFF\x2F\x00",
                                                    10)));
       },
       "dat/christ.mid: not a playable MIDI file: track 1: an event longer than its track at byte 22"},
      {"track count",
       [](MediaFolder& m) {
         std::string b = midi();
         // Byte 11 is the low byte of the track count in the header. Format 0 permits a single
         // track, so a count of 2 contradicts the format whatever chunks follow.
         b[11] = 2;
         m.bytes("dat/christ.mid", b);
       },
       "dat/christ.mid: not a playable MIDI file: format 0 with 2 tracks"},
  };
  for (auto& c : cases) {
    MediaFolder m;
    c.breaks(m);
    const std::string report = m.report();
    // Only a part of the line is searched for, as some expected texts stop before the explanation
    // at its end.
    EXPECT_NE(report.find(c.expect), std::string::npos) << c.what << "\n" << report;
    EXPECT_NE(report, "") << c.what;
  }
}

}  // namespace
}  // namespace holon::datcheck
