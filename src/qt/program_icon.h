// The program's icon, built into the program at every desktop size, so that its windows and
// boxes carry it wherever the game runs, installed or not.
#pragma once

#include <QIcon>

namespace holon::qt {

// The icon, every size of it; null if the program was built without it.
QIcon program_icon();

// Makes it the application's window icon: every window and box shows it. Call once after the
// QApplication exists.
void install_program_icon();

}  // namespace holon::qt
