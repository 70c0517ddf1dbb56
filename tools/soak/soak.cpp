#include "soak/soak.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <memory>
#include <ostream>
#include <random>
#include <sstream>

#include "play/driver.h"
#include "play/state_json.h"
#include "soak/monitor.h"
#include "soak/random_play.h"
#include "text/sjis.h"

namespace holon {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kAutosaveBox = "box オートセーブ完了。また遊んでね♪";

// What a save holds, by the names of the state's variables: the player's record (my.dat) but the
// MP, which a continue empties, and the player's tables.
constexpr std::string_view kSaved[] = {
    "my_name",  "my_lv",      "my_exp",    "my_hp",      "my_maxhp",  "my_maxmp", "my_at",    "my_chi",    "now_map",
    "my_ark",   "my_gold",    "my_flag12", "my_wepon",   "my_manto",  "my_def",   "tenma",    "my_nakama", "my_st1",
    "my_st2",   "walk_count", "kagaku",    "yasei",      "yume",      "mu",       "tyusei",   "kedakasa",  "itami",
    "kami",     "die_count",  "play_time", "point",      "suki_name", "my_job",   "my_tochi", "my_item",   "my_item_a",
    "my_magic", "my_extra",   "my_waza",   "my_job_exp", "map_clear"};

// The saved variables that `loaded` holds otherwise than `saved`, as "a, b"; empty when none.
std::string lost_in_the_save(const GameState& saved, const GameState& loaded) {
  std::string out;
  for (std::string_view name : state_differences(saved, loaded)) {
    if (std::find(std::begin(kSaved), std::end(kSaved), name) == std::end(kSaved)) continue;
    out += (out.empty() ? "" : ", ") + std::string(name);
  }
  return out;
}

// The private game folder: a copy of the data and pictures of the folder played, on a tmpfs when
// there is one (the save's writes wait for the disk otherwise).
fs::path private_copy(const SoakOptions& opt) {
  fs::path base = opt.work;
  if (base.empty()) base = access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm") : fs::temp_directory_path();
  const fs::path dir = base / ("holon-soak-" + std::to_string(getpid()) + "-" + std::to_string(opt.seed));
  fs::remove_all(dir);
  fs::create_directories(dir);
  if (!fs::is_directory(opt.game / "dat")) throw fs::filesystem_error("no dat/ folder", opt.game, std::error_code());
  for (const char* sub : {"dat", "cg"}) {
    if (fs::exists(opt.game / sub)) fs::copy(opt.game / sub, dir / sub, fs::copy_options::recursive);
  }
  return dir;
}

double cpu_seconds(const rusage& u) {
  auto sec = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return sec(u.ru_utime) + sec(u.ru_stime);
}

class Soak {
 public:
  Soak(const SoakOptions& opt, fs::path dir, std::ostream& progress)
      : opt_(opt),
        dir_(std::move(dir)),
        pick_(static_cast<std::mt19937::result_type>(opt.seed)),
        monitor_(progress, {opt.commands, opt.progress_seconds, opt.stall_seconds}, [this] { return context(); }) {
    if (opt.mix.empty()) {
      const auto mix = random_command_mix();
      mix_.assign(mix.begin(), mix.end());
    } else {
      mix_ = opt.mix;
    }
  }

  void run(SoakReport& r) {
    r_ = &r;
    for (int sitting = 0; sitting < opt_.sittings && fault_.empty(); ++sitting) play_sitting(sitting);
    r.ok = fault_.empty();
    if (!r.ok) {
      std::ostringstream s;
      s << fault_ << " (seed " << opt_.seed << ", sitting " << sitting_ + 1 << " of " << opt_.sittings << ", "
        << where() << ": " << line_ << ")\nthe last commands and events:\n"
        << recent_.text() << "the game folder as it was left: " << dir_.string() << "\n";
      r.failure = s.str();
    }
  }

 private:
  void play_sitting(int sitting) {
    sitting_ = sitting;
    PlayOptions po;
    po.dir = dir_;
    po.seed = sitting_seed(opt_.seed, sitting);
    PlaySession session(po, [this](std::string_view line) { printed(line); });
    session.on_event = [this, &session](const HostEvent& e) {
      if (is_victory(e, session.game().s)) ++r_->victories;
    };
    line_ = "(start-up)";
    part_ = SittingPart::Opening;
    session.start();
    if (!fault_.empty()) return;
    opened_ = false;
    const long long picks = opt_.commands / opt_.sittings + (sitting < opt_.commands % opt_.sittings ? 1 : 0);
    random_sitting(
        pick_, sitting, picks, [&](const SittingLine& l) { return play(session, l); }, mix_);
    if (fault_.empty()) ++r_->sittings;
  }

  bool play(PlaySession& session, const SittingLine& l) {
    const Game& g = session.game();
    if (l.part != SittingPart::Opening && !opened_) opened(g);
    line_.assign(l.text);
    part_ = l.part;
    recent_.add("> " + line_);
    autosaved_ = false;
    monitor_.begin(sitting_, r_->commands);
    session.line(l.text);
    monitor_.end();
    ++r_->lines;
    if (l.part == SittingPart::Pick) ++r_->commands;
    if (opened_) tally(g);
    if (!fault_.empty()) return false;
    // The values are checked just after a refresh has clamped them: at the sitting's end and
    // after the first refresh of every `check_every` commands.
    const bool check = (l.part == SittingPart::Refresh && r_->commands - checked_ >= opt_.check_every) ||
                       (l.part == SittingPart::Closing && l.text == "dump");
    if (check && !g.closed) {
      checked_ = r_->commands;
      check_values(session.game().s);
    }
    if (l.part == SittingPart::Closing && l.text == "close") closed(g);
    return fault_.empty();
  }

  std::string where() const {
    if (part_ == SittingPart::Opening) return "opening";
    return (part_ == SittingPart::Pick ? "command " : "after command ") + std::to_string(r_->commands);
  }

  // The sitting's opening is over: a continued save must hold what the last sitting saved.
  void opened(const Game& g) {
    opened_ = true;
    if (sitting_ > 0) {
      const std::string lost = lost_in_the_save(*saved_, g.s);
      if (!lost.empty()) return fail("the save did not load back: " + lost);
      ++r_->reloads;
    }
    walks_ = g.s.walk_count;
    deaths_ = g.s.die_count;
    in_battle_ = g.f.e_state_box.visible;
  }

  void closed(const Game& g) {
    if (!autosaved_) return fail("no autosave box when the sitting closed");
    ++r_->saves;
    saved_ = std::make_unique<GameState>(g.s);
    r_->level = g.s.my_lv;
    r_->map = g.s.now_map;
    r_->maps_cleared = static_cast<int>(std::count(g.s.map_clear.begin(), g.s.map_clear.end(), 100));
    r_->play_time = g.s.play_time;
    r_->point = g.s.point;
  }

  void tally(const Game& g) {
    if (g.s.walk_count > walks_) r_->walks += g.s.walk_count - walks_;
    if (g.s.die_count > deaths_) r_->deaths += g.s.die_count - deaths_;
    walks_ = g.s.walk_count;
    deaths_ = g.s.die_count;
    if (g.f.e_state_box.visible && !in_battle_) ++r_->battles;
    in_battle_ = g.f.e_state_box.visible;
  }

  void check_values(GameState& s) {
    if (opt_.before_check) opt_.before_check(s);
    if (std::string bad = clamped_value_out_of_range(s); !bad.empty()) fail("a clamped value out of range: " + bad);
  }

  static bool is_victory(const HostEvent& e, const GameState& s) {
    const std::string& won = SJ("を見事倒した!!");
    return e.type == HostEvent::Pause && e.text.size() == s.e_name.size() + won.size() &&
           e.text.starts_with(s.e_name) && e.text.ends_with(won);
  }

  // Each line the session prints.
  void printed(std::string_view line) {
    recent_.add(line);
    if (line.starts_with("error ")) fail("an error box");
    if (line.find("unknown") != std::string_view::npos) fail("an unknown line");
    if (line == kAutosaveBox) autosaved_ = true;
    if (line == "story window shown") {
      ++r_->chapters;
    } else if (line.starts_with("story ") && line != "story window hidden") {
      ++r_->pages;
    }
  }

  void fail(std::string what) {
    if (fault_.empty()) fault_ = std::move(what);
  }

  std::string context() const { return recent_.text() + "the game folder: " + dir_.string() + "\n"; }

  const SoakOptions& opt_;
  const fs::path dir_;
  std::mt19937 pick_;
  std::vector<std::string_view> mix_;
  RecentLines recent_{30};
  SoakReport* r_ = nullptr;
  std::string fault_, line_;  // the first fault; the line played last
  int sitting_ = 0;
  SittingPart part_ = SittingPart::Opening;  // of the line played last
  bool opened_ = false, autosaved_ = false, in_battle_ = false;
  int32_t walks_ = 0, deaths_ = 0;
  long long checked_ = 0;  // commands played at the last check
  std::unique_ptr<GameState> saved_;  // the state the last sitting saved
  Monitor monitor_;  // last: its thread reads the members above
};

}  // namespace

SoakReport run_soak(const SoakOptions& opt, std::ostream& progress) {
  SoakReport r;
  const auto start = std::chrono::steady_clock::now();
  fs::path dir;
  try {
    dir = private_copy(opt);
  } catch (const fs::filesystem_error& e) {
    r.failure = std::string("cannot make the private game folder: ") + e.what() + "\n";
    return r;
  }
  {
    Soak soak(opt, dir, progress);
    soak.run(r);
  }
  if (r.ok) fs::remove_all(dir);
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  r.cpu_seconds = cpu_seconds(u);
  r.peak_rss_kib = u.ru_maxrss;
  r.wall_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return r;
}

std::string soak_summary(const SoakReport& r) {
  std::ostringstream s;
  s.setf(std::ios::fixed);
  s.precision(1);
  s << "holon-soak: " << (r.ok ? "passed" : "FAILED") << "\n"
    << "commands " << r.commands << " in " << r.sittings << " sittings (" << r.lines << " lines)\n"
    << "wall " << r.wall_seconds << " s, CPU " << r.cpu_seconds << " s, "
    << static_cast<long long>(r.wall_seconds > 0 ? static_cast<double>(r.commands) / r.wall_seconds : 0)
    << " commands/s\n"
    << "walks " << r.walks << ", battles " << r.battles << ", victories " << r.victories << ", deaths " << r.deaths
    << "\n"
    << "story: chapters " << r.chapters << ", pages " << r.pages << "\n"
    << "saves written " << r.saves << ", reloaded " << r.reloads << "\n"
    << "at the last save: level " << r.level << ", map " << r.map << ", maps cleared " << r.maps_cleared
    << ", play time " << r.play_time << ", score " << r.point << "\n"
    << "peak memory " << r.peak_rss_kib / 1024 << " MiB\n";
  return s.str();
}

}  // namespace holon
