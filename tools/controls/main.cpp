// holon-controls SRC_DIR [OUT]: writes the map from the screen to the code (docs/controls.md):
// every control and timer of the two windows with its caption, window, panel, the handler it runs
// and the file under SRC_DIR that defines that handler. Exit 1 when a handler of the tables is
// defined in no file or in more than one.
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "controls/definitions.h"
#include "core/main_form.h"
#include "core/story_form.h"
#include "dispatch/handlers.h"
#include "text/sjis.h"

namespace holon::controls {
namespace {

const char* kind_name(Kind k) {
  switch (k) {
    case Kind::Label: return "Label";
    case Kind::Button: return "Button";
    case Kind::ToggleButton: return "ToggleButton";
    case Kind::Edit: return "Edit";
    case Kind::Panel: return "Panel";
    case Kind::Picture: return "Picture";
    case Kind::ListBox: return "ListBox";
    case Kind::Gauge: return "Gauge";
  }
  return "";
}

// A caption as table text: its line breaks as <br>, Markdown's own characters escaped.
std::string cell_text(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const char c = utf8[i];
    if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') continue;
    if (c == '\r' || c == '\n') {
      out += "<br>";
    } else {
      if (std::string_view("\\|*_`<[]").find(c) != std::string_view::npos) out += '\\';
      out += c;
    }
  }
  return out;
}

std::string code(std::string_view s) { return s.empty() ? "" : "`" + std::string(s) + "`"; }

const Binding* find(std::span<const Binding> table, std::string_view name) {
  for (const Binding& b : table) {
    if (name == b.name) return &b;
  }
  return nullptr;
}

struct Writer {
  std::map<std::string, std::vector<std::string>> defined;
  std::ostringstream out;
  bool ok = true;

  // The handler's name and the link to the file that defines it.
  std::string handler_cells(const Binding* b) {
    if (!b) return " | ";
    const auto it = defined.find(b->handler);
    const size_t n = it == defined.end() ? 0 : it->second.size();
    if (n != 1) {
      std::cerr << "holon-controls: " << b->handler << " (run by " << b->name << ") is defined in " << n << " files\n";
      ok = false;
      return code(b->handler) + " | ";
    }
    const std::string& file = it->second.front();
    return code(b->handler) + " | [" + file + "](../" + file + ")";
  }

  void controls(const char* window, const Form& form, std::span<const Binding> clicks) {
    for (const Control* c : form.controls) {
      out << "| " << code(c->name) << " | " << kind_name(c->kind) << " | " << cell_text(to_utf8(c->caption)) << " | "
          << window << " | " << (c->parent ? code(c->parent->name) : "") << " | "
          << handler_cells(find(clicks, c->name)) << " |\n";
    }
  }

  void timers(const char* window, const Form& form, std::span<const Binding> table) {
    for (const Timer* t : form.timers) {
      out << "| " << code(t->name) << " | " << window << " | " << t->interval << " ms | "
          << handler_cells(find(table, t->name)) << " |\n";
    }
  }

  // The rows of a click table that name no control of the window: events of the window itself.
  void events(const char* window, const Form& form, std::span<const Binding> clicks) {
    for (const Binding& b : clicks) {
      if (!form.find(b.name)) out << "| " << code(b.name) << " | " << window << " | " << handler_cells(&b) << " |\n";
    }
  }
};

constexpr const char* kHead =
    "<!-- Written by holon-controls from the sources; do not edit. After a change to a window's\n"
    "     controls or to the click and timer tables: cmake --build BUILD_DIR --target controls_doc -->\n"
    "# The controls and what they run\n"
    "\n"
    "Every control and timer of the two windows, as the window is created: its name (many are named\n"
    "by their place, `BitBtn12`, `Button41`, and keep those names), its caption, its window and the\n"
    "panel it sits on, the handler a press runs (`dispatch/handlers.cpp`) and the file that defines\n"
    "that handler. A caption the game sets while playing shows as it starts (often empty).\n"
    "\n";

// The page, or nullopt when a handler's file is not known.
std::optional<std::string> page(const std::filesystem::path& src) {
  Writer w;
  w.defined = handler_files(src);
  const MainForm main_form;
  const StoryForm story_form;
  w.out << kHead;
  w.out << "## Controls\n\n"
        << "| Control | Kind | Caption | Window | Panel | Handler | Defined in |\n"
        << "|---|---|---|---|---|---|---|\n";
  w.controls("MainForm", main_form, click_table());
  w.controls("StoryForm", story_form, story_click_table());
  w.out << "\n## Timers\n\n"
        << "| Timer | Window | Every | Handler | Defined in |\n"
        << "|---|---|---|---|---|\n";
  w.timers("MainForm", main_form, timer_table());
  w.timers("StoryForm", story_form, story_timer_table());
  w.out << "\n## Other events\n\n"
        << "What the windows run on something other than a press: `listMouseDown` a press on the\n"
        << "list's rows, `midNotify` the end of a piece of music, `FormClose` the closing of the\n"
        << "story window.\n\n"
        << "| Event | Window | Handler | Defined in |\n"
        << "|---|---|---|---|\n";
  w.events("MainForm", main_form, click_table());
  w.events("StoryForm", story_form, story_click_table());
  if (!w.ok) return std::nullopt;
  return w.out.str();
}

}  // namespace
}  // namespace holon::controls

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: holon-controls SRC_DIR [OUT]\n";
    return 2;
  }
  const auto text = holon::controls::page(argv[1]);
  if (!text) return 1;
  if (argc == 2) {
    std::cout << *text;
    return std::cout ? 0 : 1;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << *text;
  if (!out.flush()) {
    std::cerr << "holon-controls: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
