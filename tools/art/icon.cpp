// The program's icon: the heroine's face (brown ponytail with a red tie, blue eyes, blue dress)
// on a transparent ground. It is drawn on three small grids, 16, 24 and 32 pixels, each with its
// own placement so every pixel counts, and the desktop sizes are whole multiples of these.
#include <QDir>
#include <QString>
#include <algorithm>
#include <array>
#include <utility>

#include "art/art.h"
#include "art/raster.h"

namespace holon::art {
namespace fs = std::filesystem;
namespace {

// The heroine's colours, as in the story scenes (blue dress, brown hair).
constexpr Rgb kSkin = 0xF8D8C0, kHair = 0x6A3A2A, kIris = 0x4A6AC8, kDress = 0x5A7AD0, kCollar = 0xF4F4F4;
constexpr Rgb kTie = 0xE04858, kInk = 0x2A1A20, kLip = 0xA04048, kBlush = 0xF4A0A8;

Ramp skin_ramp() {
  Ramp r = ramp_of(kSkin);
  r.c[1] = mix(darker(kSkin, 0.12), 0xD06050, 0.22);
  r.c[0] = mix(darker(kSkin, 0.3), 0xA04040, 0.25);
  return r;
}

// Where the parts go on a grid of n pixels. Positions are pixel centres.
struct Layout {
  double hx, hy, hrx, hry;  // head
  double tx, ty, trx, try_;  // ponytail (behind, at the upper right)
  double kx, ky, kr;  // hair tie
  double fringe_y;  // lowest row of the fringe tips
  int eye_y, eye_l, eye_r, eye_w, eye_h;  // eyes: top row (the lash), left columns, size
  int mouth_x, mouth_y;
  int neck_x, neck_y, neck_w;
  double body_y, body_rx, body_ry;
};

Layout layout_of(int n) {
  switch (n) {
    case 16:
      return {7, 7.5, 5.5, 5.0, 13.5, 9, 1.6, 4.2, 11.5, 2.5, 0.5, 5.5, 6, 4, 9, 2, 4, 7, 11, 5, 12, 4, 17, 6.5, 3.5};
    case 24:
      return {10.5, 11, 8, 7.5, 20, 13.5, 2.6, 6.5, 17.5, 4, 1.4, 8.5, 10, 6, 13, 3, 5, 10, 16, 8, 17, 6, 25.5, 10, 5};
    default:
      return {14.5, 14.5, 10.5, 10, 27, 18, 3.5, 8.5, 24, 5.5, 1.4, 11.5, 13,
              8,    18,   4,    6,  14, 21, 12,  23,  6,  34,  13,  6.5};
  }
}

void draw_face(Canvas& c, int n) {
  const Layout L = layout_of(n);
  auto E = [n](double x, double y, double rx, double ry) { return ellipse(n, n, x, y, rx, ry); };
  auto R = [n](int x, int y, int w, int h) { return rect(n, n, x, y, w, h); };
  const Ramp skin = skin_ramp(), hair = ramp_of(kHair), dress = ramp_of(kDress), tie = ramp_of(kTie);

  // The ponytail behind the head, then its tie.
  const Mask tail =
      E(L.tx, L.ty, L.trx, L.try_) | E(L.tx - L.trx * 0.6, L.ty - L.try_ * 0.55, L.trx * 0.9, L.trx * 0.9);
  c.part(tail, hair, kInk, Light::Sphere);
  // Shoulders in the blue dress with a white collar, and the neck.
  const Mask body = E(L.hx, L.body_y, L.body_rx, L.body_ry);
  c.part(body, dress, kInk, Light::Rim);
  c.fill(rect(n, n, L.neck_x - 1, L.neck_y, L.neck_w + 2, n) & dilate(body) &
             E(L.hx, L.body_y - L.body_ry, L.neck_w * 1.2, L.body_ry * 0.5),
         kCollar);
  c.fill(R(L.neck_x, L.neck_y, L.neck_w, n) & E(L.hx, L.body_y - L.body_ry, L.neck_w * 0.6, L.body_ry * 0.45), skin[1]);
  c.fill(R(L.neck_x, L.neck_y, L.neck_w, static_cast<int>(L.body_y - L.body_ry) - L.neck_y + 1), skin[1]);
  // The head: round, with a pointed chin.
  const Mask head = E(L.hx, L.hy, L.hrx, L.hry) |
                    polygon(n, n,
                            {QPointF(L.hx - L.hrx * 0.9, L.hy + 1), QPointF(L.hx + L.hrx * 0.9, L.hy + 1),
                             QPointF(L.hx + 0.5, L.hy + L.hry * 1.12), QPointF(L.hx - 0.5, L.hy + L.hry * 1.12)});
  c.part(head, skin, kInk, Light::Rim);
  // Hair: a cap over the crown, a zigzag fringe and a lock down each side.
  Mask front = E(L.hx, L.hy - 0.5, L.hrx + 1, L.hry) - R(0, static_cast<int>(L.hy), n, n);
  const int teeth = n == 16 ? 3 : 4;
  std::vector<QPointF> fringe = {
      QPointF(L.hx - L.hrx - 0.5, L.hy + L.hry * 0.55), QPointF(L.hx - L.hrx - 0.5, L.hy - L.hry * 0.5),
      QPointF(L.hx + L.hrx + 0.5, L.hy - L.hry * 0.5), QPointF(L.hx + L.hrx + 0.5, L.hy + L.hry * 0.55)};
  for (int i = 0; i <= teeth * 2; ++i) {
    const double x = L.hx + L.hrx - (2 * L.hrx) * i / (teeth * 2.0);
    fringe.push_back(QPointF(x, i % 2 ? L.fringe_y - L.hry * 0.35 : L.fringe_y));
  }
  front |= polygon(n, n, fringe);
  front &= dilate(head) | R(0, 0, n, static_cast<int>(L.hy));
  c.part(front, hair, kInk, Light::Sphere, -0.9);
  // The shine band across the crown.
  if (n >= 24) {
    const Mask band = (E(L.hx - 1, L.hy - L.hry * 0.35, L.hrx * 0.7, L.hry * 0.4) -
                       E(L.hx - 1, L.hy - L.hry * 0.2, L.hrx * 0.7, L.hry * 0.4)) &
                      erode(front) & R(0, 0, n, static_cast<int>(L.hy - L.hry * 0.3));
    c.fill(band, hair[4]);
  } else {
    c.put(static_cast<int>(L.hx) - 2, static_cast<int>(L.hy - L.hry) + 1, hair[4]);
    c.put(static_cast<int>(L.hx) - 1, static_cast<int>(L.hy - L.hry) + 1, hair[4]);
  }
  c.fill((shift(front, 0, 1) - front) & erode(head), skin[1]);  // the fringe's shade on the forehead
  // The tie where the ponytail starts.
  c.part(E(L.kx, L.ky, L.kr, L.kr), tie, kInk, Light::Sphere);

  // Eyes: a dark lash row, the iris darker at the top, a white glint.
  const Ramp ir = ramp_of(kIris);
  for (int s = 0; s < 2; ++s) {
    const int x = s == 0 ? L.eye_l : L.eye_r, y = L.eye_y, w = L.eye_w, h = L.eye_h;
    c.fill(R(x, y, w, 1), kInk);
    // The iris from dark at the lash to light at the bottom, a darker pupil, a white glint.
    for (int row = 1; row < h; ++row) c.fill(R(x, y + row, w, 1), ir[std::min(3, (row - 1) * 4 / (h - 1))]);
    if (w >= 3) c.fill(R(x + (w - 1) / 2, y + h / 2, w >= 4 ? 2 : 1, h >= 5 ? 2 : 1), darker(kIris, 0.7));
    c.put(x, y + 1, 0xFFFFFF);
    if (h >= 5) c.put(x, y + 2, 0xFFFFFF);
    // The lash flicks out at the outer corner.
    if (n >= 24) c.put(s == 0 ? x - 1 : x + w, y, kInk);
    // Blush below the outer half.
    if (n >= 24) {
      c.put(s == 0 ? x - 1 : x + w - 1, y + h + 1, mix(kSkin, kBlush, 0.8));
      c.put(s == 0 ? x : x + w, y + h + 1, mix(kSkin, kBlush, 0.8));
    }
  }
  // A small smile.
  if (n >= 32) {
    c.fill(R(L.mouth_x - 1, L.mouth_y, 1, 1) | R(L.mouth_x, L.mouth_y + 1, 2, 1) | R(L.mouth_x + 2, L.mouth_y, 1, 1),
           kLip);
  } else if (n >= 24) {
    c.fill(R(L.mouth_x, L.mouth_y, 2, 1), kLip);
  } else {
    c.put(L.mouth_x, L.mouth_y, kLip);
  }
}

// The grids the icon is drawn on and the desktop sizes each one serves.
constexpr std::array<std::pair<int, int>, 7> kSizes = {
    {{16, 16}, {24, 24}, {32, 32}, {48, 24}, {64, 32}, {128, 32}, {256, 32}}};

}  // namespace

std::vector<int> icon_sizes() {
  std::vector<int> v;
  for (const auto& [size, grid] : kSizes) v.push_back(size);
  return v;
}

QImage icon_picture(int size) {
  int grid = 0;
  for (const auto& [s, g] : kSizes)
    if (s == size) grid = g;
  if (!grid) throw ArtError("no icon of " + std::to_string(size) + " pixels");
  Canvas c(grid, grid);
  draw_face(c, grid);
  const int scale = size / grid;
  QImage img(size, size, QImage::Format_ARGB32);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const int gx = x / scale, gy = y / scale;
      img.setPixel(x, y, c.covered(gx, gy) ? 0xFF000000u | c.get(gx, gy) : 0u);
    }
  return img;
}

int write_icons(const fs::path& dir, const std::string& name) {
  int n = 0;
  for (const int size : icon_sizes()) {
    const fs::path folder = dir / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    fs::create_directories(folder);
    const fs::path out = folder / (name + ".png");
    if (!icon_picture(size).save(QString::fromStdString(out.string()), "PNG"))
      throw ArtError("cannot write " + out.string());
    ++n;
  }
  return n;
}

}  // namespace holon::art
