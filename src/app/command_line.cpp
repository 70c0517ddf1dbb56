/*
 * Turns the argument list into a CommandLine in one left-to-right pass, and holds the texts that
 * --help and --version print. Each argument is matched against the game's own options first, then
 * against two tables of Qt options, which are checked for form only, since QApplication reads them
 * later from the same argv. The first bad argument ends the pass with Action::Error. Help and
 * version are settled after the loop, so an error anywhere wins over both.
 */
#include "app/command_line.h"

#include <array>
#include <optional>
#include <string_view>

#ifndef HOLON_VERSION
// Must be a string literal: version_text joins it to its neighbours by literal concatenation.
#define HOLON_VERSION "0"
#endif

namespace holon {
namespace {

// Qt's own command-line options (QGuiApplication, QApplication), with or without a value. Qt takes
// them out of the arguments when the application object is made; they pass here untouched.
constexpr std::array<std::string_view, 13> kQtWithValue{
    "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",
    "style",       "stylesheet",         "qmljsdebugger"};
// These take no value, so "--sync=1" is refused as unknown.
constexpr std::array<std::string_view, 6> kQtFlags{"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};

template <size_t N>
bool among(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::string_view n : names) {
    if (n == name) return true;
  }
  return false;
}

}  // namespace

CommandLine parse_command_line(int argc, const char* const* argv) {
  CommandLine cl;
  auto fail = [&](std::string text) {
    cl.action = CommandLine::Action::Error;
    cl.error = std::move(text);
    return cl;
  };
  bool help = false, version = false;
  for (int i = 0; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Also refuses an empty argument and a lone "-", so arg[1] exists for the reads below.
    if (arg.size() < 2 || arg[0] != '-') return fail("引数 '" + std::string(arg) + "' は使えません");
    // "--name=value" or "--name value"; Qt's options also come with one dash.
    std::string_view name = arg.substr(arg[1] == '-' ? 2 : 1);
    std::optional<std::string_view> inline_value;
    // Cuts at the first '=': "--data-dir=/a=b" gives data-dir and "/a=b". The value is taken
    // before name is shortened, as it is read out of name.
    if (const auto eq = name.find('='); eq != std::string_view::npos) {
      inline_value = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    const bool ours = arg[1] == '-';
    // Without an inline value this takes the next argument as it stands, even one starting with a
    // dash, and moves i so the loop skips it.
    auto value = [&](std::string* out) -> bool {
      if (inline_value) {
        *out = std::string(*inline_value);
      } else if (i + 1 < argc) {
        *out = argv[++i];
      } else {
        return false;
      }
      return true;
    };
    if (ours && (name == "help" || name == "version")) {
      if (inline_value) return fail("--" + std::string(name) + " は値をとりません");
      (name == "help" ? help : version) = true;
    } else if (ours && (name == "data-dir" || name == "save-dir")) {
      std::string dir;
      if (!value(&dir) || dir.empty()) return fail("--" + std::string(name) + " にはフォルダを指定してください");
      (name == "data-dir" ? cl.folders.data_dir : cl.folders.save_dir) = dir;
    } else if (ours && name == "soundfont") {
      // "--soundfont=" is refused because an empty string means the option was not given.
      if (!value(&cl.soundfont) || cl.soundfont.empty()) return fail("--soundfont にはファイルを指定してください");
    } else if (among(kQtWithValue, name)) {
      // The value is dropped but must be consumed: in "-platform offscreen" the second word would
      // otherwise be refused as a stray argument.
      std::string ignored;
      if (!value(&ignored)) return fail(std::string(arg) + " には値が必要です");
    } else if (!among(kQtFlags, name) || inline_value) {
      return fail("不明なオプション '" + std::string(arg) + "'");
    }
  }
  // With both flags given, help wins.
  if (help) {
    cl.action = CommandLine::Action::Help;
  } else if (version) {
    cl.action = CommandLine::Action::Version;
  }
  return cl;
}

// The options and exit codes listed here repeat by hand what parse_command_line accepts and main
// returns, so they have to change together.
std::string usage_text() {
  return "使い方: holon [--data-dir フォルダ] [--save-dir フォルダ] [--soundfont ファイル]\n"
         "ホロン・ワークス: マウスで遊ぶ日本語のロールプレイングゲーム。\n"
         "\n"
         "  --data-dir DIR   ゲームのデータ（DIR/dat と DIR/cg）を DIR から読みます\n"
         "  --save-dir DIR   セーブ（8 つの .dat ファイル）と投稿.txt を DIR に置きます\n"
         "  --soundfont FILE 音楽をこの General MIDI サウンドフォント（.sf2 / .sf3）で鳴らします\n"
         "  --help           この説明を表示して終了します\n"
         "  --version        版を表示して終了します\n"
         "\n"
         "フォルダの決まり方:\n"
         "  プログラムと同じフォルダに dat/ と cg/ があり dat/ に書き込めるときは、すべてそこに置きます。\n"
         "  インストールされたときは、データを PREFIX/share/holon から読み、セーブと投稿.txt を\n"
         "  $XDG_DATA_HOME/holon（ふつうは ~/.local/share/holon）に置きます。最初の起動で、\n"
         "  インストールされた新しいセーブからそのフォルダを作ります。\n"
         "  プログラムのフォルダの dat/ に書き込めないときも、セーブと投稿.txt はこのプレイヤーの\n"
         "  フォルダに置きます。\n"
         "\n"
         "サウンドフォントの決まり方: --soundfont、設定ファイル（~/.config/holon/settings.conf）の\n"
         "  soundfont=ファイル、環境変数 HOLON_SOUNDFONT の順で、どれもなければ\n"
         "  /usr/share/sounds/sf2/default-GM.sf2、/usr/share/sounds/sf3/default-GM.sf3、\n"
         "  そのほかのパッケージのサウンドフォント（FluidR3_GM、MuseScore_General、TimGM6mb）。\n"
         "\n"
         "終了コード: 0 正常、1 起動できない（データがない、セーブのフォルダが使用中・作れない）、\n"
         "2 オプションの誤り。\n";
}

std::string version_text() { return "holon (ホロン・ワークス) " HOLON_VERSION "\n"; }

}  // namespace holon
