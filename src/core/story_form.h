// The story window: page picture, typed text, NEXT and SKIP, the staff roll area.
#pragma once

#include "form/controls.h"

namespace holon {

struct StoryForm : Form {
  StoryForm();

  Picture cg{"cg"};
  Label moji{"moji"};
  Button ok_b{"ok_b"}, Button1{"Button1"};
  Panel roll_box{"roll_box"};
  Picture staff_cg{"staff_cg"};
  Timer Timer1{"Timer1", 10};
};

}  // namespace holon
