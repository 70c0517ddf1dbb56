// The story viewer: story chapters and the staff roll in the second window.
#pragma once

#include <cstdint>

namespace holon {

struct Game;

// Opens story chapter n (dat/story<n>.dat) in the story window and shows its first page.
void open_story(Game& g, int32_t n);
// Shows the next page, typing its text with a pause of `ms` per step.
void story_step(Game& g, int ms);

// The main window's "ストーリー0".."ストーリー11" buttons.
void Button41Click(Game& g);
void Button42Click(Game& g);
void Button43Click(Game& g);
void Button44Click(Game& g);
void Button45Click(Game& g);
void Button46Click(Game& g);
void Button48Click(Game& g);
void Button49Click(Game& g);
void Button50Click(Game& g);
void Button51Click(Game& g);
void Button52Click(Game& g);
void Button53Click(Game& g);

// The story window's handlers (its controls share names with the main window's).
namespace story {
void ok_bClick(Game& g);  // "NEXT"
void Button1Click(Game& g);  // "SKIP"
void midNotify(Game& g);  // the piece playing ended by itself
void Timer1Timer(Game& g);  // staff roll tick
void FormClose(Game& g);  // the story window closes
}  // namespace story

}  // namespace holon
