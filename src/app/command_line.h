// The game program's command line: the folder options, --help and --version. The options of Qt
// itself (-platform, -style, ...) are left for Qt.
#pragma once

#include <string>

#include "data/game_folders.h"

namespace holon {

struct CommandLine {
  enum class Action { Run, Help, Version, Error };
  Action action = Action::Run;
  FolderChoice folders;
  std::string soundfont;  // --soundfont FILE; empty when not given
  std::string error;  // UTF-8, with Action::Error
};

// Reads the arguments after the program's name.
CommandLine parse_command_line(int argc, const char* const* argv);

// What --help prints (UTF-8).
std::string usage_text();
// What --version prints.
std::string version_text();

}  // namespace holon
