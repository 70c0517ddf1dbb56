/*
 * Plays the game from text commands, one a line, and prints what happens as lines of text. A
 * PlaySession is started once, then fed through line(), which passes the words to a command that
 * presses a control or runs a handler. Output comes by two paths: host events are printed while a
 * handler runs, and report_msg afterwards prints what changed in the windows. Commands that cannot
 * be carried out print a line and leave the session going. run_script ties a session to a pair of
 * streams.
 */
#include "play/driver.h"

#include <charconv>
#include <ctime>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include "core/core.h"
#include "dispatch/handlers.h"
#include "form/controls.h"
#include "play/state_json.h"
#include "text/sjis.h"
#include "title/title.h"

namespace holon {
namespace {

// Keeps any text on one output line. The backslash is doubled so that a real line break and a
// typed "\n" stay distinct.
std::string escape_utf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (char c : utf8) {
    switch (c) {
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\\': out += "\\\\"; break;
      default: out += c;
    }
  }
  return out;
}

std::string_view trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// Splits off the first word of `s` (words are separated by spaces or tabs).
std::string_view next_word(std::string_view& s) {
  s = trim(s);
  size_t end = s.find_first_of(" \t");
  std::string_view w = s.substr(0, end);
  // Just one separator is dropped, so "name  hi" leaves " hi"; the type command needs this to keep
  // leading spaces.
  s = end == std::string_view::npos ? std::string_view() : s.substr(end + 1);
  return w;
}

// The words of a command line up to a word that starts a comment.
std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> w;
  for (std::string_view x = next_word(s); !x.empty(); x = next_word(s)) {
    // A '#' inside a word, as in "a#b", does not start a comment.
    if (x.front() == '#') break;
    w.push_back(x);
  }
  return w;
}

// The whole text must be a number: "12x", an empty text, a leading '+' and a value out of range
// all fail.
bool parse_int(std::string_view s, long long& v) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

PlaySession::PlaySession(const PlayOptions& opt, Print print)
    : print_(std::move(print)),
      rng_(opt.seed.value_or(0)),
      g_(host_, rng_, opt.folders ? *opt.folders : GameFolders::portable(opt.dir)),
      echo_(opt.echo) {
  // Start-up seeds the generator from the host's clock: give it the seed or the real time.
  host_.clock = opt.seed ? *opt.seed : static_cast<int64_t>(std::time(nullptr));
  host_.watch(&g_.f.moji_l);
  // Each event is printed as it happens; none is kept, so a long script runs in constant memory.
  host_.keep_events = false;
  // The callback captures `this`, so the session must stay at the same address for as long as the
  // host may call it. An outer on_event hook sees each event before it is printed.
  host_.on_event = [this](const HostEvent& e) {
    if (on_event) on_event(e);
    print_event(e);
  };
}

void PlaySession::start() {
  run_handler(g_, FormCreate);
  report_msg();
}

void PlaySession::line(std::string_view raw) {
  const std::string_view text = trim(raw);
  if (text.empty() || text.front() == '#') return;
  if (echo_) print("> " + std::string(text));
  std::string_view rest = text;
  const std::string_view cmd = next_word(rest);
  if (cmd == "type") {
    // Takes the raw rest of the line rather than split words, because the text to type may hold
    // runs of spaces or a '#'.
    type(rest);
  } else {
    command(cmd, words(rest));
  }
  report_msg();
}

void PlaySession::command(std::string_view cmd, const std::vector<std::string_view>& args) {
  // Checks the argument count, both limits included, and prints the complaint itself, so the
  // branches below simply do nothing when it fails.
  auto want = [&](size_t lo, size_t hi) {
    if (args.size() >= lo && args.size() <= hi) return true;
    print("unknown arguments for " + std::string(cmd));
    return false;
  };
  if (cmd == "click") {
    if (want(1, 1)) click(args[0]);
  } else if (cmd == "row") {
    if (want(1, 1)) row(args[0]);
  } else if (cmd == "yes" || cmd == "no") {
    if (want(0, 0)) host_.queue_answer(cmd == "yes");
  } else if (cmd == "tick") {
    if (want(1, 2)) tick(args[0], args.size() > 1 ? args[1] : "1");
  } else if (cmd == "close") {
    if (!want(0, 1)) return;
    if (args.empty()) {
      request_close(g_);
    } else if (args[0] == "story") {
      close_story();
    } else {
      print("unknown window " + std::string(args[0]));
    }
  } else if (cmd == "dump") {
    if (want(0, 0)) print(state_json(g_.s));
  } else if (cmd == "show") {
    if (want(1, 1)) show(args[0]);
  } else {
    print("unknown command " + std::string(cmd));
  }
}

// A control of the main window, or of the story window as "story.NAME".
Control* PlaySession::control(std::string_view name) {
  // The prefix "story." is 6 characters long, hence the substr(6). An unknown name is reported
  // here, so callers just return on null.
  const bool story = name.starts_with("story.");
  Control* c = story ? g_.story.find(name.substr(6)) : g_.f.find(name);
  if (!c) print("unknown control " + std::string(name));
  return c;
}

void PlaySession::click(std::string_view name) {
  Control* c = control(name);
  if (c && !press(g_, *c)) refused(name);
}

void PlaySession::type(std::string_view rest) {
  const std::string_view name = next_word(rest);
  if (name.empty()) return print("unknown arguments for type");
  Control* c = control(name);
  if (!c) return;
  // The kind has to be checked before the cast to Edit below.
  if (c->kind != Kind::Edit) return print("unknown edit field " + std::string(name));
  if (g_.busy || g_.closed || !c->clickable()) return refused(name);
  // The text is the rest of the line after one separating blank, spaces kept.
  std::string why;
  if (!type_text(static_cast<Edit&>(*c), rest, &why)) {
    // The reason, if there is one, goes out as a hint ahead of the refusal.
    if (!why.empty()) g_.host.hint(why);
    refused(name);
  }
}

void PlaySession::row(std::string_view arg) {
  long long n = 0;
  if (!parse_int(arg, n)) return print("unknown row number " + std::string(arg));
  ListBox& list = g_.f.list;
  if (g_.busy || g_.closed || !list.clickable()) return refused(list.name);
  // Rows count from 0, so a list of 3 takes 0 to 2. The comparison is done in long long, before
  // the cast to int could cut a large number down.
  if (n < 0 || n >= static_cast<long long>(list.rows.size())) return refused("row " + std::string(arg));
  // The selection is set first so that the handler already finds the new row.
  list.selected = static_cast<int>(n);
  if (Handler fn = find_click("listMouseDown")) run_handler(g_, fn);
}

void PlaySession::tick(std::string_view name, std::string_view count_text) {
  long long count = 0;
  if (!parse_int(count_text, count) || count < 0) {
    return print("unknown count " + std::string(count_text));
  }
  const bool story = name.starts_with("story.");
  Handler fn = story ? find_story_timer(name.substr(6)) : find_timer(name);
  const Timer* t = story ? g_.story.find_timer(name.substr(6)) : g_.f.find_timer(name);
  // A timer needs both a handler and an entry in its window; lacking either it counts as unknown.
  if (!fn || !t) return print("unknown timer " + std::string(name));
  for (long long i = 0; i < count; ++i) {
    // Checked before every run, since a handler may switch its own timer off. With a count of 5
    // and a timer that stops in its second run, the handler runs twice and then "refused" is
    // printed. A count of 0 runs nothing.
    if (!t->enabled || !run_handler(g_, fn)) return refused(name);
  }
}

// The story window's close box: refused while the window is not shown or a handler runs, as
// the real window refuses it while a page is being typed.
void PlaySession::close_story() {
  if (g_.busy || g_.closed || !g_.story.visible) return refused("story");
  run_handler(g_, find_story_click("FormClose"));
}

// Prints one line: the fields common to all controls, then those of its kind. The kind decides
// which cast is valid, and flags appear as 0 or 1.
void PlaySession::show(std::string_view name) {
  const Control* c = control(name);
  if (!c) return;
  std::ostringstream s;
  s << c->name << " caption=" << escape_text(c->caption) << " visible=" << c->visible << " enabled=" << c->enabled;
  switch (c->kind) {
    case Kind::Edit: s << " text=" << escape_text(static_cast<const Edit*>(c)->text); break;
    case Kind::ToggleButton: s << " down=" << static_cast<const ToggleButton*>(c)->down; break;
    case Kind::ListBox: {
      const auto* l = static_cast<const ListBox*>(c);
      s << " rows=" << l->rows.size() << " selected=" << l->selected;
      break;
    }
    case Kind::Gauge: {
      const auto* gauge = static_cast<const Gauge*>(c);
      s << " value=" << gauge->value << " max=" << gauge->max;
      break;
    }
    default: break;
  }
  print(s.str());
}

void PlaySession::refused(std::string_view name) { print("refused " + std::string(name)); }

void PlaySession::print_event(const HostEvent& e) {
  switch (e.type) {
    case HostEvent::Pause:
      // The story window's typing and fades are reported as the page they end on.
      if (g_.story.visible) break;
      print("pause " + std::to_string(e.ms) + " " + escape_text(e.text));
      // Remembered as already shown, so report_msg does not print the same text again as "msg" if
      // the caption still holds it when the command ends.
      last_msg_ = e.text;
      break;
    case HostEvent::Box: print("box " + escape_text(e.text)); break;
    case HostEvent::Confirm: print("confirm " + escape_text(e.text) + (e.answer ? " -> yes" : " -> no")); break;
    case HostEvent::Error: print("error " + escape_text(e.text)); break;
    case HostEvent::Hint: print("hint " + escape_text(e.text)); break;
    case HostEvent::Url: print("url " + escape_text(e.text)); break;
    case HostEvent::Music: print("music " + escape_text(e.text)); break;
  }
}

// Compares the windows with what was last reported and prints only differences: the story window's
// state, then its page, then the main message. A main caption that changes and changes back within
// one command, with no pause printed, leaves no trace. The last page is kept when the story window
// closes, so reopening it on the same text prints no new page line.
void PlaySession::report_msg() {
  if (g_.story.visible != story_shown_) {
    story_shown_ = g_.story.visible;
    print(story_shown_ ? "story window shown" : "story window hidden");
  }
  if (story_shown_ && g_.story.moji.caption != last_page_) {
    last_page_ = g_.story.moji.caption;
    print("story " + escape_text(last_page_));
  }
  if (g_.f.moji_l.caption == last_msg_) return;
  last_msg_ = g_.f.moji_l.caption;
  print("msg " + escape_text(last_msg_));
}

// Conversion comes first because in CP932 the second byte of a character can be 0x5C, the
// backslash; escaping the raw bytes would break such characters.
std::string escape_text(std::string_view cp932) { return escape_utf8(to_utf8(cp932)); }

// Flushes after each command, so a program on the other end of a pipe can read the reply before
// sending the next line. Refused or unknown commands do not affect the result, which is 0 at the
// end of input.
int run_script(std::istream& in, std::ostream& out, const PlayOptions& opt) {
  PlaySession session(opt, [&out](std::string_view s) { out << s << '\n'; });
  session.start();
  out.flush();
  std::string line;
  while (std::getline(in, line)) {
    session.line(line);
    out.flush();
  }
  return 0;
}

// Reading starts at index 0, so argv must come without the program name. When an option is
// repeated the last value wins. On failure the result is empty and the reason goes to `error`,
// which may be null.
std::optional<PlayOptions> parse_play_args(int argc, const char* const* argv, std::string* error) {
  PlayOptions opt;
  bool have_dir = false;
  for (int i = 0; i < argc; ++i) {
    const std::string_view a = argv[i];
    // An option given last, without its value, fails the i + 1 test and ends up as an unexpected
    // argument.
    if (a == "--dir" && i + 1 < argc) {
      opt.dir = argv[++i];
      have_dir = true;
    } else if (a == "--data-dir" && i + 1 < argc) {
      opt.data_dir = argv[++i];
      have_dir = true;
    } else if (a == "--save-dir" && i + 1 < argc) {
      opt.save_dir = argv[++i];
    } else if (a == "--seed" && i + 1 < argc) {
      long long v = 0;
      if (!parse_int(argv[++i], v)) {
        if (error) *error = std::string("--seed needs a whole number, not '") + argv[i] + "'";
        return std::nullopt;
      }
      opt.seed = v;
    } else if (a == "--echo") {
      opt.echo = true;
    } else {
      if (error) *error = "unexpected argument '" + std::string(a) + "'";
      return std::nullopt;
    }
  }
  // --save-dir alone is not enough: it does not say where the game's data is.
  if (!have_dir) {
    if (error) *error = "--dir GAME_FOLDER or --data-dir DATA_FOLDER is required";
    return std::nullopt;
  }
  return opt;
}

}  // namespace holon
