// Sprites of the road and the lands (64 x 64 on the key colour), and the four 32 x 32 frames
// of the "効果UP!!" effect.
#include <cmath>

#include "art/draw.h"
#include "art/scene.h"

namespace holon::art {
namespace {

QImage sprite(const Book& book, const Entry& e) {
  Canvas c(64, 64);
  int land = 0;
  if (const Line* l = e.find("land")) land = l->num(0);
  const Palette pal = book.palette(land);
  SceneCtx ctx{c, book, pal, Dice(hash_name(e.kind + e.id)), land};
  run_scene(ctx, e);
  if (c.covered(0, 63)) e.fail("the bottom-left pixel must stay transparent");
  return c.image(kKey);
}

}  // namespace

QImage event_picture(const Book& book, const std::string& id) { return sprite(book, book.get("event", id)); }

QImage tochi_picture(const Book& book, int n) { return sprite(book, book.get("tochi", std::to_string(n))); }

QImage effect_picture(const Book& book, int k) {
  // Frame k of a burst that grows and rises: a star, sparkles on a widening ring, an arrow up.
  const Entry& e = book.get("effect", "up");
  const Line* cl = e.find("colours");
  if (!cl || cl->args.size() < 3) e.fail("needs `colours CORE RING GLINT`");
  Rgb col[3];
  for (int i = 0; i < 3; ++i) {
    const auto c = parse_colour(cl->args[i]);
    if (!c) cl->fail("\"" + cl->args[i] + "\" is not #RRGGBB");
    col[i] = *c;
  }
  constexpr int N = 32;
  Canvas c(N, N);
  const double cx = 15.5, cy = 16.5 - (k - 1) * 1.5;
  const double ring = 3 + k * 3.2;
  // Sparkles on the ring.
  const int count = 4 + k * 2;
  for (int i = 0; i < count; ++i) {
    const double a = i * 2 * M_PI / count + k * 0.4;
    const int x = static_cast<int>(std::lround(cx + std::cos(a) * ring)),
              y = static_cast<int>(std::lround(cy + std::sin(a) * ring));
    const int arm = (i + k) % 2 ? 1 : (k >= 3 ? 2 : 1);
    if (y >= 30 && x <= 1) continue;
    c.fill(rect(N, N, x - arm, y, 2 * arm + 1, 1) | rect(N, N, x, y - arm, 1, 2 * arm + 1),
           k == 4 && i % 2 ? mix(col[1], col[2], 0.5) : col[1]);
    c.put(x, y, col[2]);
  }
  // The arrow, growing.
  const double h = 5 + k * 2.0, w = 2 + k * 0.75;
  const Mask head = polygon(
      N, N, {QPointF(cx - w * 1.8, cy - h * 0.1), QPointF(cx, cy - h * 0.9), QPointF(cx + w * 1.8, cy - h * 0.1)});
  const Mask shaft =
      rect(N, N, static_cast<int>(std::lround(cx - w * 0.6)), static_cast<int>(std::lround(cy - h * 0.2)),
           static_cast<int>(std::lround(w * 1.2)) + 1, static_cast<int>(std::lround(h * 0.75)));
  const Mask arrow = head | shaft;
  c.fill(dilate(arrow) - arrow, darker(col[1], 0.55));
  c.shade(arrow, ramp_of(col[0]), Light::Vertical, 0.6);
  c.fill(rect(N, N, static_cast<int>(cx - 1), static_cast<int>(cy - h * 0.6), 1, static_cast<int>(h * 0.6)) & arrow,
         col[2]);
  // The game takes the bottom-left pixel as the transparent colour of the frame.
  if (c.covered(0, N - 1)) e.fail("the bottom-left pixel must stay transparent");
  return c.image(kKey);
}

}  // namespace holon::art
