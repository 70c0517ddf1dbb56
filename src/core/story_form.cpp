/*
 * Lays out the story window in its constructor, with the picture on the left, the text beside it
 * and the staff roll in a panel. The window starts hidden and its timer stopped, though
 * registered, so other code must start both.
 */
#include "core/story_form.h"

#include "text/sjis.h"

namespace holon {

StoryForm::StoryForm() {
  caption = from_utf8("STORY");
  // Client area 462 x 131; the frame adds the same border as the main window's.
  width = 462 + 5;
  height = 131 + 24;
  color = clr::kBlack;
  visible = false;
  font.px = 12;

  add(cg, nullptr, 0, 0, 128, 128);
  cg.stretch = true;
  cg.canvas.resize(128, 128, clr::kBlack);
  add(moji, nullptr, 132, 4, 329, 125);
  moji.color = clr::kBlack;
  moji.font = Font{"ＭＳ 明朝", 19, true, false, clr::kWhite};
  moji.wrap = true;
  add(ok_b, nullptr, 364, 100, 97, 29, "NEXT");
  ok_b.font.px = 15;
  // At y 136 this lies below the 131 pixel client area, as does roll_box.
  add(Button1, nullptr, 364, 136, 97, 29, "SKIP");
  add(roll_box, nullptr, 0, 136, 461, 129);
  roll_box.color = clr::kBlack;
  roll_box.border = false;
  roll_box.visible = false;
  add(staff_cg, &roll_box, 24, 4, 437, 125);
  staff_cg.canvas.resize(437, 125, clr::kBlack);
  Timer1.enabled = false;
  timers = {&Timer1};
}

}  // namespace holon
