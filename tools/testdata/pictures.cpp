// The pictures of the test game folder: the title, one landscape per map, building backgrounds,
// sprites on the transparent colour (magenta, bottom-left pixel) and 128 x 128 portraits.
// Drawn with QPainter from fixed numbers only, so every run writes the same bytes.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QString>
#include <string>

#include "common/folder_files.h"
#include "testdata/testdata.h"

namespace holon::testdata {
namespace {

const QColor kKey(0xFF, 0x00, 0xFF);  // transparent colour of sprites

QFont game_font(int px, bool smooth) {
  QFont f(QStringLiteral("IPAPGothic"));
  f.setPixelSize(px);
  f.setBold(true);
  f.setHintingPreference(QFont::PreferFullHinting);
  if (!smooth) f.setStyleStrategy(QFont::NoAntialias);
  return f;
}

// A small fixed sequence for scattering details (stars, grass).
struct Lcg {
  uint32_t s;
  int next(int n) {
    s = s * 1103515245u + 12345u;
    return static_cast<int>((s >> 16) % static_cast<uint32_t>(n));
  }
};

QImage title_picture() {
  QImage img(573, 433, QImage::Format_RGB32);
  QPainter p(&img);
  QLinearGradient sky(0, 0, 0, 433);
  sky.setColorAt(0.0, QColor(0x14, 0x1E, 0x5A));
  sky.setColorAt(0.6, QColor(0x8A, 0x4F, 0x9E));
  sky.setColorAt(1.0, QColor(0xF8, 0xB1, 0x95));
  p.fillRect(img.rect(), sky);
  Lcg r{7};
  for (int i = 0; i < 90; ++i) {
    const int x = r.next(573), y = r.next(260), s = 1 + r.next(2);
    p.fillRect(x, y, s, s, QColor(0xFF, 0xFF, 0xE0));
  }
  // Two ranges of hills.
  p.setPen(Qt::NoPen);
  QPolygon far, near;
  far << QPoint(0, 433);
  near << QPoint(0, 433);
  for (int x = 0; x <= 573; x += 16) {
    far << QPoint(x, 300 + ((x * 7) % 50) - ((x / 16) % 3) * 10);
    near << QPoint(x, 350 + ((x * 13) % 40) - ((x / 16) % 2) * 12);
  }
  far << QPoint(573, 433);
  near << QPoint(573, 433);
  p.setBrush(QColor(0x4A, 0x3B, 0x6E));
  p.drawPolygon(far);
  p.setBrush(QColor(0x2B, 0x2A, 0x4A));
  p.drawPolygon(near);

  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  const QString title = QStringLiteral("ホロン・ワークス");
  const QRect band(0, 110, 573, 90);
  p.setFont(game_font(60, true));
  p.setPen(QColor(0x20, 0x10, 0x30));
  p.drawText(band.translated(4, 4), Qt::AlignCenter, title);
  p.setPen(QColor(0xFF, 0xF4, 0xC0));
  p.drawText(band, Qt::AlignCenter, title);
  p.setFont(game_font(18, true));
  p.setPen(QColor(0xFF, 0xFF, 0xFF));
  p.drawText(QRect(0, 205, 573, 30), Qt::AlignCenter, QStringLiteral("- テストデータ -"));
  return img;
}

// A landscape: sky and ground colours and the shape of the hills vary with the map number.
QImage map_picture(int m) {
  QImage img(64, 64, QImage::Format_RGB32);
  QPainter p(&img);
  const QColor sky_top = QColor::fromHsv((m * 37) % 360, 120, 200);
  const QColor sky_low = QColor::fromHsv((m * 37 + 20) % 360, 50, 250);
  const QColor ground = QColor::fromHsv((m * 53 + 90) % 360, 150, 150);
  const QColor ground_dark = ground.darker(140);
  const int horizon = 34 + (m % 5) * 3;
  for (int y = 0; y < horizon; ++y) {
    const double t = static_cast<double>(y) / horizon;
    p.fillRect(0, y, 64, 1,
               QColor::fromRgbF(sky_top.redF() * (1 - t) + sky_low.redF() * t,
                                sky_top.greenF() * (1 - t) + sky_low.greenF() * t,
                                sky_top.blueF() * (1 - t) + sky_low.blueF() * t));
  }
  // Sun or moon.
  p.setPen(Qt::NoPen);
  p.setBrush(m % 2 ? QColor(0xFF, 0xF0, 0xA0) : QColor(0xFF, 0xFF, 0xFF));
  p.drawEllipse(QPoint(8 + (m * 11) % 48, 6 + (m % 3) * 4), 4, 4);
  // Hills, then the ground.
  QPolygon hills;
  hills << QPoint(0, 64);
  for (int x = 0; x <= 64; x += 8) hills << QPoint(x, horizon - 4 - ((x * (m + 3)) % 11));
  hills << QPoint(64, 64);
  p.setBrush(ground_dark);
  p.drawPolygon(hills);
  p.fillRect(0, horizon, 64, 64 - horizon, ground);
  Lcg r{static_cast<uint32_t>(m + 1)};
  for (int i = 0; i < 24; ++i) p.fillRect(r.next(64), horizon + 2 + r.next(62 - horizon), 2, 1, ground_dark);
  return img;
}

// A building background: a landscape with a house marked by one character.
QImage building_picture(int seed, const QString& glyph) {
  QImage img = map_picture(seed);
  QPainter p(&img);
  p.setPen(QColor(0x30, 0x20, 0x10));
  p.setBrush(QColor(0xE8, 0xD8, 0xB0));
  p.drawRect(16, 26, 32, 30);
  QPolygon roof;
  roof << QPoint(12, 27) << QPoint(32, 10) << QPoint(52, 27);
  p.setBrush(QColor(0xA0, 0x30, 0x30));
  p.drawPolygon(roof);
  p.setFont(game_font(18, false));
  p.setPen(QColor(0x20, 0x20, 0x60));
  p.drawText(QRect(16, 28, 32, 26), Qt::AlignCenter, glyph);
  return img;
}

// A creature on the transparent colour: a round body with eyes; horns on bosses.
QImage creature(int n, bool horns) {
  QImage img(64, 64, QImage::Format_RGB32);
  img.fill(kKey);
  QPainter p(&img);
  const QColor body = QColor::fromHsv((n * 47 + 10) % 360, 170, 210);
  p.setPen(QColor(0x20, 0x20, 0x20));
  p.setBrush(body);
  p.drawEllipse(QRect(10 + n % 4, 16 + n % 3 * 2, 44 - n % 4 * 2, 40 - n % 3 * 2));
  if (horns) {
    QPolygon left, right;
    left << QPoint(18, 22) << QPoint(14, 6) << QPoint(26, 18);
    right << QPoint(46, 22) << QPoint(50, 6) << QPoint(38, 18);
    p.setBrush(QColor(0xF0, 0xE0, 0x90));
    p.drawPolygon(left);
    p.drawPolygon(right);
  }
  p.setBrush(QColor(0xFF, 0xFF, 0xFF));
  p.drawEllipse(QRect(21, 28, 8, 10));
  p.drawEllipse(QRect(35, 28, 8, 10));
  p.setBrush(QColor(0x10, 0x10, 0x10));
  p.drawRect(24, 32, 3, 4);
  p.drawRect(38, 32, 3, 4);
  p.drawLine(26, 46, 38, 46);
  return img;
}

// A sign on the transparent colour: a coloured plate with one character.
QImage sign(const QString& glyph, const QColor& plate) {
  QImage img(64, 64, QImage::Format_RGB32);
  img.fill(kKey);
  QPainter p(&img);
  p.setPen(QColor(0x20, 0x20, 0x20));
  p.setBrush(plate);
  p.drawRect(8, 12, 47, 40);
  p.setFont(game_font(glyph.size() > 1 ? 20 : 30, false));
  p.setPen(QColor(0xFF, 0xFF, 0xFF));
  p.drawText(QRect(8, 12, 48, 41), Qt::AlignCenter, glyph);
  return img;
}

// A 128 x 128 portrait: a face whose colours vary with n, and a character below it.
QImage portrait(int n, const QString& glyph) {
  QImage img(128, 128, QImage::Format_RGB32);
  img.fill(QColor::fromHsv((n * 29) % 360, 60, 235));
  QPainter p(&img);
  p.setPen(QColor(0x30, 0x20, 0x20));
  p.setBrush(QColor::fromHsv((n * 71 + 20) % 360, 160, 140));  // hair
  p.drawEllipse(QRect(26, 12, 76, 80));
  p.setBrush(QColor(0xFF, 0xE0, 0xC8));  // face
  p.drawEllipse(QRect(34, 28, 60, 62));
  p.setBrush(QColor(0x20, 0x20, 0x40));
  p.drawEllipse(QRect(48, 50, 8, 10));
  p.drawEllipse(QRect(72, 50, 8, 10));
  p.drawArc(QRect(54, 64, 20, 14), 200 * 16, 140 * 16);
  p.setFont(game_font(20, false));
  p.drawText(QRect(0, 96, 128, 30), Qt::AlignCenter, glyph);
  return img;
}

}  // namespace

void write_pictures(const std::filesystem::path& cg) {
  auto out = [&](const std::string& name, const QImage& img) { tools::write_bmp(cg / name, img); };

  out("title.bmp", title_picture());
  for (int m = 0; m <= 30; ++m) out("map" + std::to_string(m) + ".bmp", map_picture(m));

  out("idou.bmp", building_picture(3, QStringLiteral("移")));
  out("store.bmp", building_picture(4, QStringLiteral("町")));
  out("yado.bmp", building_picture(5, QStringLiteral("宿")));
  out("lib.bmp", building_picture(6, QStringLiteral("本")));
  out("dougu.bmp", building_picture(7, QStringLiteral("店")));
  out("tochi.bmp", building_picture(8, QStringLiteral("土")));

  // A sprite for every enemy number (this folder's enemy.dat names e<slot>.bmp, the real
  // content e<n>.bmp), then the road's special visitors.
  for (int n = 0; n < 150; ++n) out("e" + std::to_string(n) + ".bmp", creature(n, n % 10 >= 7));
  out("ex3.bmp", creature(33, true));
  out("ex5.bmp", creature(55, true));

  const struct {
    const char* file;
    const char16_t* glyph;
    QRgb plate;
  } kSigns[] = {
      {"takara0.bmp", u"宝", 0x8B5A2B},     {"takara1.bmp", u"開", 0xC8A040}, {"takara_neo0.bmp", u"謎", 0x6A3D9A},
      {"takara_neo1.bmp", u"開", 0x9A6DCA}, {"otoshi.bmp", u"穴", 0x505050},  {"doku.bmp", u"毒", 0x3A8A3A},
      {"rain.bmp", u"雨", 0x3A6ACA},        {"rak.bmp", u"書", 0xD07020},     {"koin.bmp", u"金", 0xC8A000},
      {"die.bmp", u"倒", 0xC03030},         {"blood.bmp", u"血", 0x800000},
  };
  for (const auto& s : kSigns) out(s.file, sign(QString::fromUtf16(s.glyph), QColor::fromRgb(s.plate)));
  for (int t = 0; t <= 20; ++t) {
    out("tochi" + std::to_string(t) + ".bmp", sign(QString::number(t), QColor::fromHsv((t * 17 + 20) % 360, 150, 140)));
  }

  out("vomact.bmp", portrait(1, QStringLiteral("王")));
  out("mara.bmp", portrait(2, QStringLiteral("商")));
  out("cloits.bmp", portrait(3, QStringLiteral("召")));
  out("pipe.bmp", portrait(4, QStringLiteral("召")));
  out("binta.bmp", portrait(5, QStringLiteral("召")));
  // Partners (items 460..469) and the staff roll's parade (246..263).
  for (int i = 460; i <= 469; ++i) out("nakama" + std::to_string(i) + ".bmp", portrait(i, QStringLiteral("仲")));
  for (int i = 246; i <= 263; ++i) out("nakama" + std::to_string(i) + ".bmp", portrait(i, QString::number(i)));
}

}  // namespace holon::testdata
