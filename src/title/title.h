// The game's start and end: start-up, the title screen, new game and continue, the play-time
// clock, and the close that saves and writes the score report.
#pragma once

namespace holon {

struct Game;

// The title screen's picture, in cg/ (start-up reads it ahead while the window is made).
inline constexpr const char* kTitlePicture = "title.bmp";

void FormCreate(Game& g);
void Button40Click(Game& g);  // "NEW GAME"
void Button1Click(Game& g);  // "START TO WONDER"
void Button9Click(Game& g);  // "COUNTINUE"
void Button2Click(Game& g);  // "DEBUG MODE"
void Timer3Timer(Game& g);  // play-time clock

void FormClose(Game& g);
void write_report(Game& g);

}  // namespace holon
