/*
 * Turns the recipes in a Book into finished bitmaps. picture_list settles which pictures exist and
 * gives each a use, a kind and an id; render picks the drawing function by kind and holds the
 * result to the size its use demands. write_all joins the two, saving pictures in list order and
 * stopping at the first failure. effect_source bypasses that path: it calls effect_picture
 * directly and prints the four frames as C++ text.
 */
#include "art/art.h"

#include <QString>
#include <algorithm>
#include <set>
#include <sstream>

#include "art/draw.h"

namespace holon::art {
namespace fs = std::filesystem;

int width_of(Use u) {
  switch (u) {
    case Use::Portrait: return 128;
    case Use::Title: return 573;
    case Use::Effect: return 32;
    default: return 64;
  }
}
// Everything but the title is square, so the height follows the width.
int height_of(Use u) { return u == Use::Title ? 433 : width_of(u); }

namespace {

// The road's events, in the order the contact sheet shows them.
const char* const kEvents[] = {"takara0", "takara1", "takara_neo0", "takara_neo1", "otoshi", "doku", "rain", "rak", "koin", "die", "blood"};
const char* const kPlaces[] = {"idou", "store", "yado", "lib", "dougu", "tochi"};
const char* const kSummons[] = {"cloits", "pipe", "binta"};
const char* const kPersons[] = {"vomact", "mara"};
const char* const kSpecials[] = {"ex3", "ex5"};

// Partner items of the number plan: 246..263 and 270..279.
std::vector<int> planned_partners() {
  std::vector<int> v;
  for (int i = 246; i <= 263; ++i) v.push_back(i);
  for (int i = 270; i <= 279; ++i) v.push_back(i);
  return v;
}

}  // namespace

std::vector<Picture> picture_list(const Book& book) {
  std::vector<Picture> out;
  std::set<std::string> seen;
  auto add = [&](const std::string& file, Use use, const std::string& kind, const std::string& id) {
    // insert().second is false for a name already seen, so the first entry keeps its kind and id.
    // An enemy whose cg is "e5.bmp" adds nothing here, because the numbered loop listed that name
    // before.
    if (seen.insert(file).second) out.push_back({file, use, kind, id});
  };
  add("title.bmp", Use::Title, "title", "title");
  for (int m = 0; m <= 30; ++m) add("map" + std::to_string(m) + ".bmp", Use::Background, "map", std::to_string(m));
  for (const char* p : kPlaces) add(std::string(p) + ".bmp", Use::Background, "place", p);
  for (const char* e : kEvents) add(std::string(e) + ".bmp", Use::Sprite, "event", e);
  for (const char* s : kSpecials) add(std::string(s) + ".bmp", Use::Sprite, "special", s);
  for (int t = 0; t <= 20; ++t) add("tochi" + std::to_string(t) + ".bmp", Use::Sprite, "tochi", std::to_string(t));
  for (int n = 0; n < 150; ++n) add("e" + std::to_string(n) + ".bmp", Use::Sprite, "enemy", std::to_string(n));
  for (const auto& e : book.enemies())
    if (!e.cg.empty()) add(e.cg, Use::Sprite, "enemy", std::to_string(e.no));
  for (const char* p : kPersons) add(std::string(p) + ".bmp", Use::Portrait, "person", p);
  // Three sources of partner numbers meet in one ordered set, which removes repeats and lists the
  // portraits in ascending order.
  std::set<int> partners;
  for (int i : planned_partners()) partners.insert(i);
  // Ids that are empty or hold anything but digits are skipped, since std::stoi would throw on
  // "abc" and read "12b" as 12.
  for (const Entry* e : book.all("partner"))
    if (!e->id.empty() && std::all_of(e->id.begin(), e->id.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) partners.insert(std::stoi(e->id));
  for (int i : book.partner_items()) partners.insert(i);
  for (int i : partners) add("nakama" + std::to_string(i) + ".bmp", Use::Portrait, "partner", std::to_string(i));
  for (const char* s : kSummons) add(std::string(s) + ".bmp", Use::Portrait, "summon", s);
  for (const auto& s : book.story_pictures()) add(s.name + ".bmp", Use::Portrait, "story", s.name);
  for (int k = 1; k <= 4; ++k) add("k" + std::to_string(k) + ".bmp", Use::Effect, "effect", std::to_string(k));
  return out;
}

// The numbered kinds pass their id through std::stoi, so a Picture built by hand needs a decimal
// id for them. An unknown kind throws before the size check.
QImage render(const Book& book, const Picture& pic) {
  QImage img;
  const std::string& k = pic.kind;
  if (k == "title") img = title_picture(book);
  else if (k == "map") img = map_picture(book, std::stoi(pic.id));
  else if (k == "place") img = place_picture(book, pic.id);
  else if (k == "event") img = event_picture(book, pic.id);
  else if (k == "special") img = special_picture(book, pic.id);
  else if (k == "tochi") img = tochi_picture(book, std::stoi(pic.id));
  else if (k == "enemy") img = enemy_picture(book, std::stoi(pic.id));
  else if (k == "person" || k == "partner" || k == "summon") img = portrait_picture(book, k, pic.id);
  else if (k == "story") img = story_picture(book, pic.id);
  else if (k == "effect") img = effect_picture(book, std::stoi(pic.id));
  else throw ArtError("no drawing for " + pic.file);
  // A null QImage measures 0 x 0, so a drawing that came back empty is refused here too.
  if (img.width() != width_of(pic.use) || img.height() != height_of(pic.use)) {
    throw ArtError(pic.file + ": drawn at " + std::to_string(img.width()) + " x " + std::to_string(img.height()));
  }
  // RGB888 has no alpha channel, so transparency can survive only as the key colour in the pixels
  // themselves.
  return img.convertToFormat(QImage::Format_RGB888);
}

int write_all(const Book& book, const fs::path& dir) {
  fs::create_directories(dir);
  int n = 0;
  for (const auto& pic : picture_list(book)) {
    QImage img;
    try {
      img = render(book, pic);
    } catch (const ArtError& e) {
      // Rethrown with the picture's name in front. Pictures saved before the failure stay in the
      // folder.
      throw ArtError(pic.file + ": " + e.what());
    }
    const fs::path out = dir / pic.file;
    if (!img.save(QString::fromStdString(out.string()), "BMP")) throw ArtError("cannot write " + out.string());
    ++n;
  }
  return n;
}

std::string effect_source(const Book& book) {
  std::ostringstream s;
  // The generated text declares the array extern before defining it, because a const at namespace
  // scope would otherwise have internal linkage and be invisible to other sources.
  s << "// Written by holon-art from content/art/: the four 32 x 32 frames k1..k4 of the\n"
       "// \"効果UP!!\" effect, rows top to bottom, one RGB number a pixel; the bottom-left\n"
       "// pixel is the transparent colour.\n"
       "#include <cstdint>\n\n"
       "namespace holon {\n\n"
       "extern const uint32_t kEffectFrames[4][32 * 32];\n"
       "const uint32_t kEffectFrames[4][32 * 32] = {\n";
  for (int k = 1; k <= 4; ++k) {
    const QImage img = effect_picture(book, k);
    s << "    {\n";
    for (int y = 0; y < 32; ++y) {
      s << "        ";
      for (int x = 0; x < 32; ++x) {
        char buf[16];
        // QImage::pixel returns 0xAARRGGBB; the mask removes alpha so that six digits always
        // suffice. With "0x", the comma and the terminator that makes 10 bytes of the 16.
        std::snprintf(buf, sizeof buf, "0x%06X,", static_cast<unsigned>(img.pixel(x, y) & 0xFFFFFF));
        s << buf;
      }
      s << "\n";
    }
    s << "    },\n";
  }
  s << "};\n\n}  // namespace holon\n";
  return s.str();
}

}  // namespace holon::art
