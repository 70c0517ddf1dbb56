// The main window: every control with its name, parent, geometry, caption and style.
#pragma once

#include "form/controls.h"

namespace holon {

// The colours of the labels the screen effects flash, which they return to afterwards.
inline constexpr uint32_t kMyLabelColour = 0x0080C0;  // my_l
inline constexpr uint32_t kMsgLabelColour = 0x0000A0;  // moji_l
inline constexpr uint32_t kPartnerLabelColour = 0x400040;  // nakama_l

struct MainForm : Form {
  MainForm();

  // Client area the player sees (the original frame's 585 x 467 outer size less its border).
  static constexpr int kFrameW = 5, kFrameH = 24;
  static constexpr int kOuterW = 585, kOuterH = 467, kDebugOuterW = 700;

  // --- status: exploration box and enemy box ---
  Label tanken_l{"tanken_l"}, tochi_l{"tochi_l"}, job_l{"job_l"};
  Panel e_state_box{"e_state_box"};
  Label e_state_l{"e_state_l"};
  Gauge e_hp_l{"e_hp_l"};
  Label e_state_la{"e_state_la"}, e_state_lb{"e_state_lb"};

  // --- picture and message line ---
  Picture cg{"cg"};
  Label moji_l{"moji_l"};

  // --- player status ---
  Label my_l{"my_l"};
  Gauge exp_l{"exp_l"}, hp_l{"hp_l"};
  Label mp_l{"mp_l"}, my_state2_l{"my_state2_l"}, my_state3_l{"my_state3_l"};
  Label wepon_l{"wepon_l"}, my_l2{"my_l2"};
  Label Label7{"Label7"};
  Label cap_kagaku{"cap_kagaku"}, cap_yasei{"cap_yasei"}, cap_yume{"cap_yume"}, cap_mu{"cap_mu"};
  Label cap_tyusei{"cap_tyusei"}, cap_kedakasa{"cap_kedakasa"}, cap_itami{"cap_itami"}, cap_kami{"cap_kami"};
  Label cap_maou{"cap_maou"}, cap_tenkai{"cap_tenkai"};
  Gauge kagaku_l{"kagaku_l"}, yasei_l{"yasei_l"}, yume_l{"yume_l"}, mu_l{"mu_l"};
  Gauge tyusei_l{"tyusei_l"}, kedakasa_l{"kedakasa_l"}, itami_l{"itami_l"}, kami_l{"kami_l"};
  Gauge tenma_l{"tenma_l"};
  Label nakama_l{"nakama_l"}, point_l{"point_l"};

  // --- right-hand area backdrop (behind the list panel) ---
  Picture side_cg{"side_cg"};

  // --- command panels ---
  Panel main_com{"main_com"};
  Button walk_b{"walk_b"}, check_b{"check_b"}, sasou_b{"sasou_b"}, sasou2{"sasou2"}, sasou3{"sasou3"};
  Button sasou4{"sasou4"}, boss_b{"boss_b"}, item_b{"item_b"}, move_b{"move_b"}, store_b{"store_b"};
  Button wana_b{"wana_b"};

  Panel battle_com{"battle_com"};
  Button BitBtn4{"BitBtn4"}, b2{"b2"}, b3{"b3"}, b4{"b4"}, b5{"b5"}, BitBtn12{"BitBtn12"};

  Panel system_com{"system_com"};
  Button BitBtn10{"BitBtn10"}, BitBtn8{"BitBtn8"}, BitBtn9{"BitBtn9"}, tochiya_b{"tochiya_b"};
  Button BitBtn7{"BitBtn7"}, BitBtn11{"BitBtn11"};

  Panel item_com{"item_com"};
  Label sel_item_l{"sel_item_l"};
  Button Button11{"Button11"}, rea_b{"rea_b"}, wepon_b{"wepon_b"}, md_b{"md_b"}, nakama_b{"nakama_b"};
  Button tochi_b{"tochi_b"}, job_b{"job_b"}, Button13{"Button13"};

  Panel north_com{"north_com"};
  Button BitBtn1{"BitBtn1"}, BitBtn2{"BitBtn2"}, BitBtn3{"BitBtn3"};

  Panel yes_com{"yes_com"};
  Button BitBtn5{"BitBtn5"}, BitBtn6{"BitBtn6"};

  // --- list panel ---
  Panel list_box{"list_box"};
  ListBox list{"list"};
  Label Label20{"Label20"}, list_l{"list_l"};
  Picture nakama_cg{"nakama_cg"};
  Button ok_b{"ok_b"}, Button8{"Button8"};

  // --- partner and summon picture, over the picture box while a partner or summon acts ---
  Picture nakama_cg2{"nakama_cg2"};

  // --- title screen ---
  Panel start_box{"start_box"};
  Picture title_cg{"title_cg"};
  Label credit_l{"credit_l"};
  Button Button9{"Button9"}, Button40{"Button40"};
  Panel cus_box{"cus_box"};
  Label cus_head{"cus_head"}, cus_p1{"cus_p1"}, cus_n1{"cus_n1"}, cus_p2{"cus_p2"}, cus_n2{"cus_n2"};
  Label cus_p3{"cus_p3"}, cus_p4{"cus_p4"};
  Edit name_box{"name_box"}, name_box2{"name_box2"};
  ToggleButton cus1{"cus1"}, cus2{"cus2"}, cus3{"cus3"}, cus4{"cus4"};
  Button Button1{"Button1"};

  // --- story mode (outside the visible area until widened) ---
  Panel story_group{"story_group"};
  Button Button41{"Button41"}, Button42{"Button42"}, Button43{"Button43"}, Button44{"Button44"};
  Button Button45{"Button45"}, Button46{"Button46"}, Button48{"Button48"}, Button49{"Button49"};
  Button Button50{"Button50"}, Button51{"Button51"}, Button52{"Button52"}, Button53{"Button53"};
  Button Button2{"Button2"};

  // --- hidden pictures and the substitute-enemy label (below the visible area) ---
  Picture bak{"bak"}, haikei{"haikei"}, guest{"guest"};
  Picture k1{"k1"}, k2{"k2"}, k3{"k3"}, k4{"k4"};
  Label l{"l"};

  // --- timers ---
  Timer Timer1{"Timer1", 10}, Timer3{"Timer3", 100000}, Timer4{"Timer4", 500};

  // The four play-style buttons in order.
  ToggleButton* styles[4] = {&cus1, &cus2, &cus3, &cus4};
};

}  // namespace holon
