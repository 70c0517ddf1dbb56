#include <QGuiApplication>
#include <optional>

#include "testdata/testdata.h"

namespace holon::testdata {

void write_game_folder(const std::filesystem::path& dir, const Options& opt) {
  // Text drawing needs a GUI application (for the font database); make a headless one for the
  // time of the call when the caller has none.
  int argc = 1;
  char name[] = "holon-testdata";
  char* argv[] = {name, nullptr};
  std::optional<QGuiApplication> app;
  if (!QCoreApplication::instance()) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app.emplace(argc, argv);
  }
  if (!opt.pictures_only) write_data_files(dir / "dat", opt);
  write_pictures(dir / "cg");
}

}  // namespace holon::testdata
