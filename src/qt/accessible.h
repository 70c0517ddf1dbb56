// How the game's own widgets read to a screen reader (Qt's accessibility; AT-SPI on Linux):
// a label is static text with its text, a panel a grouping named by its caption, a gauge a
// progress bar with its value and maximum, a picture a graphic, a form window a window with its
// title.
#pragma once

namespace holon::qt {

// Adds the game's widgets to Qt's accessibility; once per process, before the windows are made.
void install_accessibility();

}  // namespace holon::qt
