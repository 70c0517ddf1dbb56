// The control model: plain objects holding exactly the properties the game reads and writes.
// The Qt front builds one widget per control from this tree and mirrors changes into it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "form/canvas.h"

namespace holon {

enum class Kind { Label, Button, ToggleButton, Edit, Panel, Picture, ListBox, Gauge };
enum class Align { Left, Right, Center };

// Colours are 0xRRGGBB.
namespace clr {
inline constexpr uint32_t kBtnFace = 0xF0F0F0;  // the standard button-face grey
inline constexpr uint32_t kWhite = 0xFFFFFF;
inline constexpr uint32_t kBlack = 0x000000;
inline constexpr uint32_t kNavy = 0x000080;
inline constexpr uint32_t kBlue = 0x0000FF;
inline constexpr uint32_t kLime = 0x00FF00;
inline constexpr uint32_t kRed = 0xFF0000;
inline constexpr uint32_t kGray = 0x808080;
inline constexpr uint32_t kGreen = 0x008000;
inline constexpr uint32_t kPurple = 0x800080;
inline constexpr uint32_t kFuchsia = 0xFF00FF;
inline constexpr uint32_t kPink = 0xFFE0F0;
inline constexpr uint32_t kDarkBlue = 0x000040;
}  // namespace clr

struct Font {
  const char* family = "ＭＳ Ｐゴシック";  // UTF-8 face name; the front maps it to an installed font
  int px = 12;
  bool bold = true;
  bool italic = true;
  uint32_t color = clr::kBlack;
};

struct Control {
  Control(Kind k, const char* n) : kind(k), name(n) {}
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control() = default;

  Kind kind;
  const char* name;
  Control* parent = nullptr;
  int left = 0, top = 0, width = 0, height = 0;
  std::string caption;  // CP932
  bool visible = true;
  bool enabled = true;
  uint32_t color = clr::kBtnFace;  // background
  bool transparent = false;  // no background of its own
  Font font;
  std::string hint;  // tooltip, CP932

  void place(int l, int t) { left = l, top = t; }
  // Visible on screen: itself and every parent visible.
  bool showing() const;
  // Visible and enabled, with every parent visible and enabled: a click would reach it.
  bool clickable() const;
};

struct Label : Control {
  explicit Label(const char* n) : Control(Kind::Label, n) {}
  Align align = Align::Left;
  bool wrap = false;
};

struct Button : Control {
  explicit Button(const char* n) : Control(Kind::Button, n) {}
};

// A toggle button of a group: pressing one raises the others of the same group.
struct ToggleButton : Control {
  explicit ToggleButton(const char* n) : Control(Kind::ToggleButton, n) {}
  int group = 0;
  bool down = false;
};

struct Edit : Control {
  explicit Edit(const char* n) : Control(Kind::Edit, n) {}
  std::string text;  // CP932
  int max_length = 0;  // characters; 0 = no limit
};

struct Panel : Control {
  explicit Panel(const char* n) : Control(Kind::Panel, n) {}
  bool border = true;
};

struct Picture : Control {
  explicit Picture(const char* n) : Control(Kind::Picture, n) {}
  Canvas canvas;
  bool stretch = false;  // scale the canvas to the control's size
  std::string description;  // CP932: what it shows, for a screen reader ("" for scenery)
};

struct ListBox : Control {
  explicit ListBox(const char* n) : Control(Kind::ListBox, n) {}
  std::vector<std::string> rows;  // CP932
  int selected = -1;
};

// A plain horizontal bar: value out of max, fore colour on back colour, no text.
struct Gauge : Control {
  explicit Gauge(const char* n) : Control(Kind::Gauge, n) {}
  int32_t value = 0;
  int32_t max = 100;
  uint32_t fore = clr::kBlack;
  uint32_t back = clr::kWhite;
};

// A game timer: the host fires it every `interval` ms while enabled and the game is idle.
struct Timer {
  const char* name;
  int interval;
  bool enabled = true;
};

// A window: owns nothing, lists its controls (declared as members of the derived form).
struct Form {
  Form() = default;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  std::string caption;  // CP932
  int width = 0, height = 0;  // outer size in the original frame's pixels
  bool visible = true;
  uint32_t color = clr::kBtnFace;
  Font font;

  std::vector<Control*> controls;  // in creation order: parents before children
  std::vector<Timer*> timers;

  Control* find(std::string_view name) const;
  Timer* find_timer(std::string_view name) const;

 protected:
  // Registers a control with its parent (nullptr = the form), geometry and caption (UTF-8).
  template <class C>
  C& add(C& c, Control* parent, int l, int t, int w, int h, const char* caption_utf8 = "") {
    reg(c, parent, l, t, w, h, caption_utf8);
    return c;
  }

 private:
  void reg(Control& c, Control* parent, int l, int t, int w, int h, const char* caption_utf8);
};

}  // namespace holon
