// holon: the game in a window.
#include <QApplication>
#include <QTimer>
#include <filesystem>
#include <future>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <variant>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/command_line.h"
#include "core/game.h"
#include "core/rng.h"
#include "data/game_folders.h"
#include "data/save_set.h"
#include "qt/accessible.h"
#include "qt/dev_capture.h"
#include "qt/dialogs.h"
#include "qt/program_icon.h"
#include "qt/qt_front.h"
#include "text/sjis.h"
#include "title/title.h"

namespace {

#ifndef HOLON_DATA_FROM_PROGRAM
#define HOLON_DATA_FROM_PROGRAM "../share/holon"
#endif

// The folder of the program file: a portable game folder, or the install's bin/. Without
// /proc, the folder of the path it was started by.
std::filesystem::path program_dir(const char* argv0) {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && exe.has_parent_path()) return exe.parent_path();
  return std::filesystem::absolute(argv0 ? argv0 : "", ec).parent_path();
}

// Tells the player why the game cannot start (a box, and standard error).
int refuse_start(const std::string& text_utf8, bool boxes) {
  std::cerr << "holon: " << text_utf8 << "\n";
  if (boxes) {
    holon::qt::show_box(nullptr, holon::qt::BoxKind::Warning, QString::fromStdString(text_utf8));
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Our options are read before Qt needs a display, so --help works anywhere.
  const holon::CommandLine cl = holon::parse_command_line(argc - 1, argv + 1);
  switch (cl.action) {
    case holon::CommandLine::Action::Help: std::cout << holon::usage_text(); return 0;
    case holon::CommandLine::Action::Version: std::cout << holon::version_text(); return 0;
    case holon::CommandLine::Action::Error:
      std::cerr << "holon: " << cl.error << "\n使い方は holon --help で表示されます。\n";
      return 2;
    case holon::CommandLine::Action::Run: break;
  }

  const auto located = holon::locate_game_folders(
      cl.folders, holon::FolderSearch::from_process(program_dir(argv[0]), HOLON_DATA_FROM_PROGRAM));
  QApplication app(argc, argv);
  // The title's picture is decoded on another thread while the windows are made, and taken just
  // before the title is shown. (Not before the application exists: Qt's image readers share
  // its plugin loader.)
  std::future<holon::PictureCache::Entry> title;
  if (const auto* where = std::get_if<holon::LocatedFolders>(&located)) {
    title = std::async(std::launch::async, [file = where->folders.data / "cg" / holon::kTitlePicture] {
      holon::DiskFiles disk;
      return holon::PictureCache::read_ahead(disk, file);
    });
  }
  QApplication::setApplicationName(QString::fromUtf8(holon::qt::kAppTitle));
  // Ties the window to its menu entry and icon (Wayland, task bars).
  QGuiApplication::setDesktopFileName(QStringLiteral("example.holon.Holon"));
  // The icon in the windows and the boxes themselves, also where no menu entry is installed;
  // decoded once the first frame is on the screen.
  holon::qt::install_program_icon_after_first_frame();
  QApplication::setQuitOnLastWindowClosed(false);  // the game ends the program itself
  holon::qt::install_fonts();
  const std::future<void> fonts = holon::qt::list_fonts_ahead();
  // The screen reader's bridge waits for the session bus meanwhile, not after the fonts in turn.
  holon::qt::connect_screen_reader();
  holon::qt::exit_after_first_frame_if_asked();

  const auto capture = holon::qt::capture_from_env();
  const bool boxes = !capture;
  if (const auto* error = std::get_if<std::string>(&located)) return refuse_start(*error, boxes);
  const holon::LocatedFolders& where = std::get<holon::LocatedFolders>(located);
  const holon::GameFolders& folders = where.folders;
  if (const std::string e = holon::make_save_folder(folders); !e.empty()) return refuse_start(e, boxes);
  // One game at a time on a save folder: a second one would overwrite the first one's save.
  // Held until the program ends; the system releases it however the program ends.
  const auto lock = holon::SaveLock::acquire(folders.saves);
  if (!lock) return refuse_start(holon::to_utf8(holon::save_in_use_text(folders.saves)), boxes);
  // A new player's folder starts from the fresh save of the game data.
  if (const std::string e = holon::seed_save_folder(folders); !e.empty()) return refuse_start(e, boxes);
  if (!where.notice.empty()) {
    std::cerr << "holon: " << where.notice << "\n";
    if (boxes) {
      holon::qt::show_box(nullptr, holon::qt::BoxKind::Information, QString::fromStdString(where.notice));
    }
  }
  std::unique_ptr<holon::qt::QtHost> host;
  if (capture) {
    host = std::make_unique<holon::qt::UnattendedHost>();
  } else {
    host = std::make_unique<holon::qt::QtHost>();
  }
  holon::SeededRng rng;
  holon::Game game(*host, rng, folders);
  host->hold_music();  // the front sets the synthesiser up once the title is shown
  holon::qt::QtFront front(game, *host);
  front.set_on_finished([] { QCoreApplication::exit(0); });
  if (const auto settings = holon::qt::settings_file()) front.use_settings(*settings);
  front.choose_soundfont(cl.soundfont);
  if (title.valid()) game.pictures.adopt(title.get());
  front.start();
  if (front.finished()) return 0;
#ifdef __GLIBC__
  // Start-up frees much in pieces the allocator keeps (the data files' text, the fonts' listing
  // on its thread, the title's decoding): given back to the system once the title has settled.
  QTimer::singleShot(2000, &app, [] { malloc_trim(0); });
#endif
  if (capture) holon::qt::schedule_capture(front, *capture);
  return QApplication::exec();
}
