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
// The same once the first frame is painted, so its decoding never delays the first frame (the
// window manager shows the icon a moment later). A box before that sets the icon itself.
void install_program_icon_after_first_frame();

}  // namespace holon::qt
