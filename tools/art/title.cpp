// The title picture: the lands floating in the holon at dawn, the heroine on a hill, and the
// game's name in outlined pixel lettering. Drawn on a 191 x 145 grid, tripled, cut to 573 x 433.
#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <cmath>

#include "art/draw.h"

namespace holon::art {
namespace {

// Every mask must have the canvas's size, so the helpers below build theirs from these two.
constexpr int W = 191, H = 145;
using P = QPointF;

Mask E(double x, double y, double rx, double ry) { return ellipse(W, H, x, y, rx, ry); }
// Position and size are rounded separately, so a width stays the same wherever the shape lands:
// R(18.5, y, 3, 8) covers columns 19 to 21.
Mask R(double x, double y, double w, double h) {
  return rect(W, H, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
              static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)));
}

Rgb colour_arg(const Line& l, size_t i) {
  const auto c = parse_colour(l.word(i));
  if (!c) l.fail("\"" + l.word(i) + "\" is not #RRGGBB");
  return *c;
}

// The outline is a darkened form of the part's own colour instead of a shared ink, which keeps the
// small shapes soft.
void part(Canvas& c, const Mask& m, Rgb col, Light li = Light::Sphere) {
  c.part(m, ramp_of(col), darker(col, 0.65), li);
}

// One floating land: a grassy top, a rock underneath, and the land's landmark.
void island(Canvas& c, const Book& book, const Line& l) {
  // (x, y) is the middle of the land's top and w is half its width. With w = 12 the land is 24
  // wide and its rock hangs down to about y + 13.
  const double x = l.num(0), y = l.num(1), w = l.num(2);
  const int land = l.num(3);
  const std::string prop = l.word(4);
  const Palette pal = book.palette(land);
  const Rgb top = pal.resolve("ground").value_or(0x84C85A),
            rock = darker(pal.resolve("ground.1").value_or(0x8A6A5A), 0.25);
  part(c,
       polygon(W, H,
               {P(x - w, y), P(x + w, y), P(x + w * 0.4, y + w * 0.7), P(x - w * 0.1, y + w * 1.1),
                P(x - w * 0.5, y + w * 0.6)}),
       rock, Light::Rim);
  // Painted after the rock so that the grass covers its flat upper edge; the landmark then stands
  // on y.
  part(c, E(x, y, w, 2.5), top, Light::Rim);
  const Rgb a = pal.resolve("creature").value_or(0xF0C040), b = pal.resolve("creature.2").value_or(0xE06040);
  if (prop == "tree") {
    part(c, R(x - 1, y - 7, 2, 7), 0x7A5234, Light::Rim);
    part(c, E(x, y - 9, 4.5, 4), pal.resolve("tree").value_or(0x4E9A3A));
  } else if (prop == "mushroom") {
    part(c, R(x - 1, y - 5, 3, 5), 0xF0E8D8, Light::Rim);
    part(c, E(x, y - 6, 5, 3.5) - R(0, y - 5, W, H), a);
  } else if (prop == "tower") {
    part(c, R(x - 2, y - 12, 5, 12), 0x8A6A5A, Light::Rim);
    part(c, polygon(W, H, {P(x - 3, y - 12), P(x + 3, y - 12), P(x, y - 17)}), 0x6A4A3A, Light::Rim);
    c.put(static_cast<int>(x), static_cast<int>(y - 9), 0xF4ECD8);
  } else if (prop == "lighthouse") {
    part(c, polygon(W, H, {P(x - 2.5, y), P(x + 2.5, y), P(x + 1.5, y - 12), P(x - 1.5, y - 12)}), 0xF4F0E8,
         Light::Rim);
    c.fill(R(x - 2, y - 7, 5, 2), 0xD04040);
    part(c, R(x - 1.5, y - 15, 4, 3), 0xFFE070, Light::Flat);
  } else if (prop == "cactus") {
    // Trunk and arm are joined in one mask, so no outline cuts between them.
    part(c, R(x - 1.5, y - 8, 3, 8) | R(x - 4, y - 6, 3, 2) | R(x - 4, y - 8, 2, 3), 0x70A850, Light::Rim);
  } else if (prop == "books") {
    // The books take turns at 5 and 6 high. The extra row is added to the height and taken from
    // the top, so all of them stand on y.
    for (int i = 0; i < 4; ++i) c.fill(R(x - 4 + i * 2, y - 5 - (i % 2), 2, 5 + (i % 2)), i % 2 ? a : b);
  } else if (prop == "volcano") {
    part(c, polygon(W, H, {P(x - 6, y), P(x - 2, y - 8), P(x + 2, y - 8), P(x + 6, y)}), 0x5A3A48, Light::Rim);
    c.fill(R(x - 1, y - 11, 1, 1) | R(x + 1, y - 13, 1, 1) | R(x, y - 10, 1, 1), 0xFFE070);
  } else if (prop == "house") {
    part(c, R(x - 3, y - 5, 7, 5), 0xD8C8B0, Light::Rim);
    part(c, polygon(W, H, {P(x - 4.5, y - 5), P(x + 5.5, y - 5), P(x + 0.5, y - 9)}), 0x5A5A80, Light::Rim);
    c.put(static_cast<int>(x + 1), static_cast<int>(y - 3), 0xFFD870);
  } else if (prop != "none") {
    // "none" leaves the land bare on purpose; any other unmatched word is reported as an error.
    l.fail("unknown landmark \"" + prop + "\"");
  }
}

}  // namespace

// Paints from back to front, since later steps cover or blend with earlier ones. The sky, text and
// letters lines are required, while hill and subtitle may be left out. The dice have a fixed seed,
// so the stars fall in the same places each time.
QImage title_picture(const Book& book) {
  const Entry& e = book.get("title", "title");
  Canvas c(W, H);
  Dice dice(hash_name("title"));
  // Sky: night above, dawn below.
  const Line* sky = e.find("sky");
  if (!sky) e.fail("needs `sky TOP MIDDLE LOW`");
  const Rgb s0 = colour_arg(*sky, 0), s1 = colour_arg(*sky, 1), s2 = colour_arg(*sky, 2);
  // Both gradients use s1 at row 70, so the two halves of the sky meet without a visible step.
  c.gradient(R(0, 0, W, 70), s0, s1, 0, 70, 7);
  c.gradient(R(0, 70, W, H - 70), s1, s2, 70, H, 6);
  for (int i = 0; i < 110; ++i) {
    const int x = dice.below(W), y = dice.below(80);
    // Each star is mixed with the colour already there, so the sky has to be painted first. The
    // sky's share cycles through 0.25, 0.45 and 0.65 to vary the brightness.
    const Rgb st = mix(0xFFFFE8, c.get(x, y), 0.25 + (i % 3) * 0.2);
    c.put(x, y, st);
    if (i % 13 == 0) c.fill(R(x - 1, y, 3, 1) | R(x, y - 1, 1, 3), mix(0xFFFFE8, c.get(x, y), 0.4));
  }
  // The holon: rings of rings behind everything.
  for (int i = 1; i <= 5; ++i) {
    // The rings have radii 33, 46, 59, 72 and 85 and are slightly flattened. Each is one pixel
    // thick.
    const double r = 20 + i * 13;
    const Mask ring = E(95, 62, r, r * 0.92) - E(95, 62, r - 1, r * 0.92 - 1);
    // Only some ring pixels are tinted, so the sky shows through: every second diagonal on odd
    // rings, every third on even ones.
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        if (ring.at(x, y) && (x + y + i) % (i % 2 ? 2 : 3) == 0) c.put(x, y, mix(c.get(x, y), 0xFFF0D0, 0.28));
  }
  // Floating lands, then the near hill.
  for (const auto& l : e.lines)
    if (l.key == "island") island(c, book, l);
  const Line* hill = e.find("hill");
  const Rgb hc = hill ? colour_arg(*hill, 0) : 0x2B2A4A;
  // Shared by the hill's outline and the heroine's position, so changing the curve moves her with
  // it.
  auto hill_y = [](double x) { return 126 - 10 * std::sin(x / 30.0) - 4 * std::sin(x / 11.0); };
  // The outline starts and ends one pixel outside the grid, below the bottom row, so the hill is
  // filled right down to the edge.
  std::vector<P> pts = {P(-1, H + 1)};
  for (int x = 0; x <= W; x += 4) pts.push_back(P(x, hill_y(x)));
  pts.push_back(P(W + 1, H + 1));
  const Mask hm = polygon(W, H, pts);
  c.gradient(hm, hc, darker(hc, 0.3), 110, H, 4);
  // The hill minus itself moved down by one leaves the pixels with no hill above them, a thin
  // light along the crest.
  c.fill(hm - shift(hm, 0, 1), lighter(hc, 0.25));
  // The heroine looking up at it all, her hair in the wind.
  const double fx = 150, fy = std::floor(hill_y(fx)) + 1;
  // The legs come before the dress so that its hem hides their tops.
  part(c, R(fx - 2, fy - 4, 2, 5) | R(fx + 1, fy - 4, 2, 5), 0x3A3A6A, Light::Rim);
  part(c, polygon(W, H, {P(fx - 2.5, fy - 13), P(fx + 2.5, fy - 13), P(fx + 4.5, fy - 3), P(fx - 4.5, fy - 3)}),
       0x5A7AD0, Light::Rim);
  part(c, E(fx, fy - 16, 3.2, 3.4), 0x6A3A2A);
  part(c, curve(W, H, P(fx + 2, fy - 16), P(fx + 5, fy - 17), P(fx + 7, fy - 14), 1.5), 0x6A3A2A, Light::Rim);
  // The name.
  const Line* text = e.find("text");
  const Line* letters = e.find("letters");
  if (!text || !letters) e.fail("needs `text NAME` and `letters TOP BOTTOM OUTLINE SHADOW`");
  QFont font(QString::fromStdString(text->word(1)));
  font.setPixelSize(text->num(2));
  font.setBold(true);
  const QString name = QString::fromStdString(text->word(0));
  // Measured with the same font that draws the name, after size and weight are set; otherwise the
  // name would sit off centre.
  const int tw = QFontMetrics(font).horizontalAdvance(name);
  const int baseline = text->num(3);
  // The full name is needed because the local pointer text hides the function.
  const Mask glyphs = holon::art::text(W, H, name, font, (W - tw) / 2, baseline);
  const Rgb t0 = colour_arg(*letters, 0), t1 = colour_arg(*letters, 1), outline = colour_arg(*letters, 2),
            shadow = colour_arg(*letters, 3);
  // The order matters: shadow, outline, letters, then highlight, each covering part of the last.
  // The shadow is the thickened lettering moved 1 right and 2 down, so it shows past the outline
  // at the lower right.
  c.fill(shift(dilate(glyphs, 1), 1, 2), shadow);
  c.fill(dilate(glyphs, 1), outline);
  // The gradient roughly spans the letters: for size 40 on baseline 50 it runs from row 14 to row
  // 50.
  c.gradient(glyphs, t0, t1, baseline - text->num(2) + 4, baseline, 4);
  c.fill(glyphs - shift(glyphs, 0, 1), lighter(t0, 0.6));
  if (const Line* sub = e.find("subtitle")) {
    QFont sf(QString::fromStdString(sub->word(1)));
    sf.setPixelSize(sub->num(2));
    std::string words;
    // The words were split into separate arguments, so everything from the fourth on is joined
    // again with single spaces. Baseline, font and size come before them.
    for (size_t i = 3; i < sub->args.size(); ++i) words += (i > 3 ? " " : "") + sub->args[i];
    const QString st = QString::fromStdString(words);
    const int sw = QFontMetrics(sf).horizontalAdvance(st);
    const Mask sg = holon::art::text(W, H, st, sf, (W - sw) / 2, sub->num(0));
    c.fill(dilate(sg, 1), outline);
    c.fill(sg, colour_arg(*letters, 1));
  }
  // Tripling gives 573 x 435, so the copy drops the two bottom rows.
  return c.image(0, 3).copy(0, 0, 573, 433);
}

}  // namespace holon::art
