// holon: the game in a window.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <filesystem>
#include <iostream>
#include <memory>
#include <system_error>

#include "data/save_set.h"
#include "qt/dev_capture.h"
#include "qt/qt_front.h"
#include "shell/game.h"
#include "shell/rng.h"
#include "text/sjis.h"

namespace {

// The folder of the program file: data, pictures and saves live beside it.
std::filesystem::path program_dir() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && exe.has_parent_path()) return exe.parent_path();
  return std::filesystem::path(QCoreApplication::applicationDirPath().toStdString());
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8(holon::qt::kAppTitle));
  QApplication::setQuitOnLastWindowClosed(false);  // the game ends the program itself
  holon::qt::install_fonts();

  const auto capture = holon::qt::capture_from_env();
  const std::filesystem::path dir = program_dir();
  // One game at a time on a save folder: a second one would overwrite the first one's save.
  // Held until the program ends; the system releases it however the program ends.
  const auto lock = holon::SaveLock::acquire(dir / "dat");
  if (!lock) {
    const std::string text = holon::to_utf8(holon::save_in_use_text(dir / "dat"));
    std::cerr << "holon: " << text << "\n";
    if (!capture) {
      QMessageBox box(QMessageBox::Warning, QString::fromUtf8(holon::qt::kAppTitle), QString::fromStdString(text));
      box.exec();
    }
    return 1;
  }
  std::unique_ptr<holon::qt::QtHost> host;
  if (capture) {
    host = std::make_unique<holon::qt::UnattendedHost>();
  } else {
    host = std::make_unique<holon::qt::QtHost>();
  }
  holon::SeededRng rng;
  holon::Game game(*host, rng, dir);
  holon::qt::QtFront front(game, *host);
  front.set_on_finished([] { QCoreApplication::exit(0); });
  front.start();
  if (front.finished()) return 0;
  if (capture) holon::qt::schedule_capture(front, *capture);
  // The synthesiser and its soundfont load in the background once the title is up.
  QTimer::singleShot(0, &app, [&host] { host->music().preload(); });
  return QApplication::exec();
}
