// holon-art --content CONTENT_DIR --out CG_DIR       draws every picture into CG_DIR
// holon-art --content CONTENT_DIR --effect-source F  writes the "効果UP!!" frames as C++ source
// holon-art --contact-sheet OUT.png CG_DIR [PREFIX] [--cell N]  one labelled review sheet
// holon-art --icons DIR NAME                          the program's icon as DIR/NxN/apps/NAME.png
#include <QGuiApplication>
#include <cstring>
#include <fstream>
#include <iostream>

#include "art/art.h"

namespace {

int usage() {
  std::cerr << "usage: holon-art --content CONTENT_DIR --out CG_DIR\n"
               "       holon-art --content CONTENT_DIR --effect-source FILE.cpp\n"
               "       holon-art --contact-sheet OUT.png CG_DIR [NAME_PREFIX] [--cell PIXELS]\n"
               "       holon-art --icons DIR NAME\n";
  return 2;
}

}  // namespace

// Qt's note that no runtime folder is set means nothing to an offscreen drawing tool.
static void quiet(QtMsgType type, const QMessageLogContext&, const QString& msg) {
  if (msg.startsWith(QStringLiteral("QStandardPaths:"))) return;
  std::cerr << (type == QtDebugMsg ? "" : "holon-art: ") << msg.toStdString() << "\n";
}

int main(int argc, char** argv) {
  qInstallMessageHandler(quiet);
  // Fonts need a GUI application object; the offscreen platform needs no display.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  std::filesystem::path content, out, effect, sheet, sheet_dir, icons;
  std::string prefix, icon_name;
  int cell = 128;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--content") && i + 1 < argc) content = argv[++i];
    else if (!std::strcmp(argv[i], "--out") && i + 1 < argc) out = argv[++i];
    else if (!std::strcmp(argv[i], "--effect-source") && i + 1 < argc) effect = argv[++i];
    else if (!std::strcmp(argv[i], "--contact-sheet") && i + 2 < argc) {
      sheet = argv[++i];
      sheet_dir = argv[++i];
      if (i + 1 < argc && argv[i + 1][0] != '-') prefix = argv[++i];
    } else if (!std::strcmp(argv[i], "--icons") && i + 2 < argc) {
      icons = argv[++i];
      icon_name = argv[++i];
    } else if (!std::strcmp(argv[i], "--cell") && i + 1 < argc) {
      cell = std::atoi(argv[++i]);
    } else return usage();
  }
  try {
    if (!sheet.empty()) {
      if (!std::filesystem::is_directory(sheet_dir)) throw holon::art::ArtError("no folder " + sheet_dir.string());
      if (!holon::art::contact_sheet(sheet_dir, prefix, cell).save(QString::fromStdString(sheet.string()), "PNG"))
        throw holon::art::ArtError("cannot write " + sheet.string());
      return 0;
    }
    if (!icons.empty()) {
      holon::art::write_icons(icons, icon_name);
      return 0;
    }
    if (content.empty() || (out.empty() && effect.empty())) return usage();
    const auto book = holon::art::Book::load(content);
    if (!out.empty()) {
      const int n = holon::art::write_all(book, out);
      std::cout << "holon-art: " << n << " pictures in " << out.string() << "\n";
    }
    if (!effect.empty()) {
      // Drawn before the file is opened, so a failing recipe leaves no empty source behind.
      const std::string source = holon::art::effect_source(book);
      std::ofstream f(effect, std::ios::binary);
      f << source;
      if (!f) throw holon::art::ArtError("cannot write " + effect.string());
    }
  } catch (const std::exception& e) {
    std::cerr << "holon-art: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
