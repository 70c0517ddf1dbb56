// Backgrounds, story scenes, enemies and the road's two strangers.
#include <algorithm>
#include <cctype>

#include "art/creature.h"
#include "art/draw.h"
#include "art/scene.h"

namespace holon::art {
namespace {

int land_of(const Book& book, const Entry& e, int fallback) {
  if (const Line* l = e.find("land")) {
    const int land = l->num(0);
    if (!book.find("land", std::to_string(land))) l->fail("no land " + std::to_string(land));
    return land;
  }
  return book.find("land", std::to_string(fallback)) ? fallback : 0;
}

Palette turned(Palette p, int hue) {
  if (hue)
    for (auto& [name, list] : p.colours)
      for (auto& c : list) c = hue_shift(c, hue);
  return p;
}

// Draws a recipe that may borrow another's lines (`like ID HUE`): the borrowed lines with the
// palette turned round the hue circle, then its own.
Canvas draw_background(const Book& book, const std::string& kind, const Entry& e, int fallback_land, int depth = 0) {
  Canvas c(64, 64);
  const Entry* base = &e;
  int hue = 0;
  if (const Line* like = e.find("like")) {
    base = book.find(kind, like->word(0));
    if (!base) like->fail("no recipe \"" + kind + " " + like->word(0) + "\"");
    if (base->find("like") || depth > 0) like->fail("a borrowed recipe cannot borrow again");
    hue = like->num(1, 0);
  }
  // A borrowed map keeps its own land (map N shows land N).
  if (base != &e && kind == "map") fallback_land = std::atoi(base->id.c_str());
  const int land = land_of(book, *base, fallback_land);
  const Palette pal = turned(book.palette(land), hue);
  SceneCtx ctx{c, book, pal, Dice(hash_name(kind + e.id)), land};
  if (base != &e) run_scene(ctx, *base);
  run_scene(ctx, e);
  return c;
}

}  // namespace

QImage map_picture(const Book& book, int map) {
  const Entry& e = book.get("map", std::to_string(map));
  return draw_background(book, "map", e, map).image(0);
}

QImage place_picture(const Book& book, const std::string& id) {
  return draw_background(book, "place", book.get("place", id), 0).image(0);
}

QImage story_picture(const Book& book, const std::string& directive) {
  // s<N>_<word>: chapter N lends its land's palette; the word picks the scene.
  int land = static_cast<int>(hash_name(directive) % 12);
  std::string word = directive;
  if (directive.size() > 2 && directive[0] == 's' && std::isdigit(static_cast<unsigned char>(directive[1]))) {
    const auto us = directive.find('_');
    if (us != std::string::npos) {
      land = std::stoi(directive.substr(1, us - 1));
      word = directive.substr(us + 1);
    }
  }
  if (!book.find("land", std::to_string(land))) land = 0;
  const Entry* e = book.find("scene", word);
  if (!e) e = &book.get("scene", "_generic");
  Canvas c(64, 64);
  const int pl = e->find("land") ? land_of(book, *e, land) : land;
  const Palette pal = book.palette(pl);
  SceneCtx ctx{c, book, pal, Dice(hash_name(directive)), pl};
  run_scene(ctx, *e);
  return c.image(0, 2);
}

QImage enemy_picture(const Book& book, int n) { return creature(enemy_look(book, n)).image(kKey); }

QImage special_picture(const Book& book, const std::string& id) {
  const Entry& e = book.get("special", id);
  return creature(recipe_look(book, e, land_of(book, e, 8))).image(kKey);
}

}  // namespace holon::art
