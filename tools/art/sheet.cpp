// The review sheet: every picture of a cg folder in a labelled grid, each scaled to a 128 x 128
// cell by a whole factor (nearest neighbour); sprites show a checker where the key colour is.
#include <QFont>
#include <QPainter>
#include <algorithm>
#include <cctype>

#include "art/art.h"

namespace holon::art {
namespace fs = std::filesystem;

namespace {

// Orders names with their numbers read as numbers: e2 before e10.
bool natural_less(const std::string& a, const std::string& b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    // Only when both names have a digit here are whole runs compared by value; a digit against a
    // letter is settled as plain characters.
    if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
      size_t i2 = i, j2 = j;
      while (i2 < a.size() && std::isdigit(static_cast<unsigned char>(a[i2]))) ++i2;
      while (j2 < b.size() && std::isdigit(static_cast<unsigned char>(b[j2]))) ++j2;
      const long x = std::stol(a.substr(i, i2 - i)), y = std::stol(b.substr(j, j2 - j));
      if (x != y) return x < y;
      // Equal values can differ in length, so each index moves past its own run. e02 and e2 both
      // reach their end here and count as equal.
      i = i2, j = j2;
    } else {
      if (a[i] != b[j]) return a[i] < b[j];
      ++i, ++j;
    }
  }
  // One name has run out, so the one with less left comes first, as e1 does before e1b.
  return a.size() - i < b.size() - j;
}

// Groups in the order a reviewer reads them.
int group_of(const std::string& n) {
  // The first matching prefix wins, so longer or stricter entries must stand before the ones they
  // begin with. tochi.bmp matches "tochi." at 7, while tochi3.bmp goes on to "tochi" at 17.
  static const char* kOrder[] = {"title",  "map",    "idou", "store",  "yado",   "lib",  "dougu", "tochi.", "takara",
                                 "otoshi", "doku",   "rain", "rak",    "koin",   "die",  "blood", "ex",     "tochi",
                                 "e",      "vomact", "mara", "nakama", "cloits", "pipe", "binta", "s",      "k"};
  for (int i = 0; i < static_cast<int>(std::size(kOrder)); ++i) {
    const std::string p = kOrder[i];
    // A single letter would catch far too many names, so e, s and k count only with a digit behind
    // them: e1.bmp belongs to the group, edge.bmp does not.
    if (n.rfind(p, 0) == 0 && (p != "e" || (n.size() > 1 && std::isdigit(static_cast<unsigned char>(n[1])))) &&
        (p != "s" || (n.size() > 1 && std::isdigit(static_cast<unsigned char>(n[1])))) &&
        (p != "k" || (n.size() > 1 && std::isdigit(static_cast<unsigned char>(n[1])))))
      return i;
  }
  // Larger than any index in the table, so names that match nothing are sorted to the end.
  return 100;
}

}  // namespace

// Gathers and sorts the names, sizes the sheet from their count, then draws each cell. An empty
// prefix takes every .bmp in the folder.
QImage contact_sheet(const fs::path& cg_dir, const std::string& only_prefix, int cell) {
  std::vector<std::string> names;
  for (const auto& de : fs::directory_iterator(cg_dir)) {
    const std::string n = de.path().filename().string();
    if (de.path().extension() == ".bmp" && n.rfind(only_prefix, 0) == 0) names.push_back(n);
  }
  // A directory is listed in no particular order, so sorting is what makes the sheet's layout
  // repeatable.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const int ga = group_of(a), gb = group_of(b);
    return ga != gb ? ga < gb : natural_less(a, b);
  });
  cell = std::clamp(cell, 32, 1024);
  // A cell of 128 gives 10 columns and one of 1024 gives 1. Clamping the cell first also rules out
  // a division by zero.
  const int cols = std::clamp(1280 / cell, 1, 10), pad = 6, label = 14;
  const int cw = cell + 2 * pad, ch = cell + label + 2 * pad;
  // Rounds up, so 23 pictures in 10 columns take 3 rows. An empty folder still gets one row, since
  // an image of no height could not be painted on.
  const int rows = std::max(1, static_cast<int>((names.size() + cols - 1) / cols));
  QImage sheet(cols * cw, rows * ch, QImage::Format_RGB32);
  sheet.fill(QColor(0x2A, 0x2A, 0x34));
  QPainter p(&sheet);
  QFont f(QStringLiteral("IPAPGothic"));
  f.setPixelSize(11);
  p.setFont(f);
  for (size_t i = 0; i < names.size(); ++i) {
    const int x0 = static_cast<int>(i % cols) * cw + pad, y0 = static_cast<int>(i / cols) * ch + pad;
    QImage img(QString::fromStdString((cg_dir / names[i]).string()));
    p.setPen(QColor(0xE0, 0xE0, 0xE8));
    p.drawText(QRect(x0 - pad, y0 + cell, cw, label + pad), Qt::AlignCenter, QString::fromStdString(names[i]));
    // Must come before the pixel and size reads below, which need a loaded image. The name is
    // already drawn, so the bad file can be identified.
    if (img.isNull()) {
      p.drawText(QRect(x0, y0, cell, cell), Qt::AlignCenter, QStringLiteral("unreadable"));
      continue;
    }
    img = img.convertToFormat(QImage::Format_RGB32);
    // Sprites: the bottom-left pixel of the top-left 64 x 64 is the key colour.
    static const char* const kBackgrounds[] = {"idou.bmp", "store.bmp", "yado.bmp",
                                               "lib.bmp",  "dougu.bmp", "tochi.bmp"};
    const bool sprite =
        img.width() <= 64 && img.height() <= 64 && !names[i].starts_with("map") &&
        std::none_of(std::begin(kBackgrounds), std::end(kBackgrounds), [&](const char* b) { return names[i] == b; });
    const QRgb key = img.pixel(0, std::min(63, img.height() - 1));
    // Whole division keeps pixels square and equal: in a cell of 128, a 64-pixel picture doubles
    // and a 48-pixel one also only doubles, to 96.
    const int scale = std::max(1, std::min(cell / img.width(), cell / img.height()));
    QImage shown = img.width() > cell ? img.scaled(cell, cell, Qt::KeepAspectRatio, Qt::FastTransformation)
                                      : img.scaled(img.width() * scale, img.height() * scale, Qt::IgnoreAspectRatio,
                                                   Qt::FastTransformation);
    // Comparing with the key after scaling works because the fast transformation copies pixels and
    // blends no new colours. The checker's squares are 8 pixels of the scaled picture.
    if (sprite) {
      for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
          if (shown.pixel(x, y) == key) shown.setPixel(x, y, ((x / 8 + y / 8) % 2) ? 0xFF9A9AA8 : 0xFFB8B8C4);
    }
    p.drawImage(x0 + (cell - shown.width()) / 2, y0 + (cell - shown.height()) / 2, shown);
  }
  return sheet;
}

}  // namespace holon::art
