// The music source notation: a header (tempo, meter, key, form), voices, accompaniment figures
// over chord symbols, drum beats on a step grid, and sections whose melodies are written in an
// MML-like note language. See content/music/README.md.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <set>

#include "music/gm.h"
#include "music/song.h"

namespace holon::music {
namespace {

// Ticks in a whole note. A written length N lasts kWhole / N ticks, so 4 is a quarter and 8 an
// eighth.
constexpr int kWhole = 4 * kTicksPerQuarter;

// One source line that still has text once its comment and outer spaces are gone. Its number
// counts from 1 and includes the blank lines that were dropped, so that faults point at the right
// place.
struct Line {
  int no = 0;
  std::string text;  // without the comment
  bool indented = false;
};

// Splits at runs of white space and never yields an empty word. A stored line holds some text, so
// its first word exists and callers may read w[0] unchecked.
std::vector<std::string> split_words(std::string_view s) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    size_t j = i;
    while (j < s.size() && !std::isspace(static_cast<unsigned char>(s[j]))) ++j;
    if (j > i) out.emplace_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

// Accepts the text only if all of it is one number: "4x", an empty text, a leading '+' and a value
// too large for int all give nullopt. A leading '-' is accepted, so callers check the range
// themselves.
std::optional<int> to_int(std::string_view s) {
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

// ---------------------------------------------------------------------------------------------
// Chords

struct Chord {
  bool none = true;  // "N": no chord (figures rest)
  // Root and bass are pitch classes 0..11 with C as 0; the others are semitones above the root. A
  // seventh of -1 means the chord has none.
  int root = 0, third = 4, fifth = 7, seventh = -1, ninth = 14, bass = 0;
};

// Intervals in semitones above the root, copied into a Chord when the text after the root letter
// equals the name.
struct Quality {
  std::string_view name;
  int third, fifth, seventh, ninth;
};

// Names are case sensitive: "m7" is minor, "M7" major. The sixth chords keep their sixth (9
// semitones) in the seventh's place, so a figure's '7' plays it. Every row has a ninth, so a
// figure's '9' works over any chord, whether or not its name mentions one.
constexpr Quality kQualities[] = {
    {"", 4, 7, -1, 14},      {"m", 3, 7, -1, 14},     {"7", 4, 7, 10, 14},    {"maj7", 4, 7, 11, 14},
    {"M7", 4, 7, 11, 14},    {"m7", 3, 7, 10, 14},    {"dim", 3, 6, -1, 14},  {"dim7", 3, 6, 9, 14},
    {"m7b5", 3, 6, 10, 14},  {"aug", 4, 8, -1, 14},   {"sus4", 5, 7, -1, 14}, {"sus2", 2, 7, -1, 14},
    {"7sus4", 5, 7, 10, 14}, {"6", 4, 7, 9, 14},      {"m6", 3, 7, 9, 14},    {"add9", 4, 7, -1, 14},
    {"madd9", 3, 7, -1, 14}, {"9", 4, 7, 10, 14},     {"m9", 3, 7, 10, 14},   {"maj9", 4, 7, 11, 14},
    {"7b9", 4, 7, 10, 13},   {"mmaj7", 3, 7, 11, 14},
};

// Reads a capital letter and its accidentals at s[i] and moves i past them, leaving the rest to
// the caller. A 'b' straight after the letter counts as a flat: "Bb7" gives 10 and leaves "7".
std::optional<int> pitch_class(std::string_view s, size_t& i) {
  static constexpr int kLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A..G
  if (i >= s.size() || s[i] < 'A' || s[i] > 'G') return std::nullopt;
  int pc = kLetter[s[i] - 'A'];
  ++i;
  while (i < s.size() && (s[i] == '#' || s[i] == 'b')) {
    pc += s[i] == '#' ? 1 : -1;
    ++i;
  }
  // The second modulo brings negative sums back into 0..11: "Cb" is 0 - 1 = -1, which becomes 11.
  return (pc % 12 + 12) % 12;
}

// Splits a symbol into root, quality and an optional bass after a slash. "F#m7/C#" gives root 6,
// the intervals of "m7" and bass 1. An unknown root, quality or bass gives nullopt, which
// parse_chords reports with its line.
std::optional<Chord> parse_chord(std::string_view s) {
  Chord c;
  if (s == "N") return c;
  size_t i = 0;
  auto root = pitch_class(s, i);
  if (!root) return std::nullopt;
  std::string_view rest = s.substr(i);
  std::string_view bass;
  if (auto slash = rest.find('/'); slash != std::string_view::npos) {
    bass = rest.substr(slash + 1);
    rest = rest.substr(0, slash);
  }
  const Quality* q = nullptr;
  for (const Quality& k : kQualities) {
    if (k.name == rest) q = &k;
  }
  if (!q) return std::nullopt;
  c.none = false;
  c.root = *root;
  c.third = q->third;
  c.fifth = q->fifth;
  c.seventh = q->seventh;
  c.ninth = q->ninth;
  // Without a slash the bass tone of a figure falls on the root.
  c.bass = c.root;
  if (!bass.empty()) {
    size_t j = 0;
    auto b = pitch_class(bass, j);
    // The bass must be a bare pitch; leftover text, as in "C/Gm", rejects the symbol.
    if (!b || j != bass.size()) return std::nullopt;
    c.bass = *b;
  }
  return c;
}

// Covers ticks from start up to but not including end, so adjoining spans never both claim a tick.
struct ChordSpan {
  int start = 0, end = 0;
  Chord chord;
};

// ---------------------------------------------------------------------------------------------
// Declarations

struct Voice {
  std::string name;
  bool drums = false;
  int program = 0, volume = 100, pan = 64, reverb = 40, chorus = 0;
  // These are starting values for each section; the note language changes octave, velocity and
  // gate as it goes. The gate counts eighths of a note that sound, 8 being fully joined.
  int octave = 4, velocity = 90, gate = 7;
  int channel = 0;
};

// One chord tone of a figure step: '1' root, '3', '5', '7', '8' (root an octave up), '9', 'b' bass.
struct Tone {
  char degree = '1';
  int shift = 0;  // octaves
};

// Hold lengthens what the step before it sounds, Rest silences it, and Play strikes the tones.
// Tones and accent matter only for Play.
struct Step {
  enum Kind { Rest, Hold, Play } kind = Rest;
  std::vector<Tone> tones;
  bool accent = false;
};

struct Figure {
  int step = 0;  // ticks
  std::vector<Step> steps;
};

// A drum pattern. All rows have count characters, and the step number modulo count picks the
// character, so count must not be 0 when the beat is played; run() refuses beats without rows
// before it builds any section.
struct Beat {
  int step = 0;
  int count = 0;  // steps
  struct Row {
    int key;
    std::string grid;  // one of ". x X o" per step
  };
  std::vector<Row> rows;
};

// One indented line of a section, kept as text until the meter, voices, figures and beats are all
// known. Several entries may share a key; they are then read one after another as a single text.
struct Entry {
  std::string key;  // "chords", "bars" or a voice name
  std::string content;
  int line = 0;
};

struct SectionSrc {
  std::string name, from;
  int line = 0;
  std::vector<Entry> entries;
};

// A note before articulation: full written length, gate still to apply.
struct RawNote {
  int tick, length, key, velocity, gate;
};

// A section built once, with ticks counted from its own start. The form can then place it any
// number of times by adding an offset.
struct SectionOut {
  int ticks = 0;
  std::map<std::string, std::vector<RawNote>> notes;  // by voice
};

// Builds one Song from one source text. The constructor cuts the text into lines; run() then reads
// the declarations, builds the sections, lays them out in the order of the form and finishes the
// notes. run() adds parts to song_ and fills the declaration maps, so an object serves for one
// call only.
class Parser {
 public:
  Parser(std::string_view text, std::string name) : name_(std::move(name)) { split_lines(text); }
  Song run();

 private:
  [[noreturn]] void fail(int line, const std::string& what) const {
    throw SourceError(name_ + ".mus:" + std::to_string(line) + ": " + what);
  }
  void split_lines(std::string_view text);
  void header(const Line& l, const std::vector<std::string>& w);
  void declare_voice(const Line& l, const std::vector<std::string>& w);
  void declare_figure(const Line& l);
  int parse_length(std::string_view s, int line) const;
  SectionOut build_section(const SectionSrc& s);
  std::vector<ChordSpan> parse_chords(const Entry& e, int bar) const;
  // Returns the tick where the voice's writing ends, rests included.
  int write_voice(const Voice& v, const std::vector<const Entry*>& chunks, const std::vector<ChordSpan>& chords,
                  int section_ticks, std::vector<RawNote>& out) const;
  int metric_accent(int tick) const;
  int beat_ticks() const;

  std::string name_;
  std::vector<Line> lines_;
  Song song_;
  // A note without an accidental of its own takes its offset from here; see read_pitch in
  // write_voice.
  int key_[7] = {0, 0, 0, 0, 0, 0, 0};  // signature offset per letter c d e f g a b
  int swing_ = 50;
  double level_ = 0;  // dB; scales every voice's vol
  std::string level_text_;
  // Also tells whether a level was given, since line numbers start at 1.
  int level_line_ = 0;
  std::vector<std::string> form_;
  int form_line_ = 0;
  std::vector<Voice> voices_;
  std::map<std::string, Figure> figures_;
  std::map<std::string, Beat> beats_;
  std::map<std::string, SectionSrc> sections_;
};

// The comment is cut before the trailing white space is trimmed, so a line holding only a comment
// becomes empty and is dropped, and a carriage return at the line end goes too. Indentation is
// noted before it is removed, because it decides whether a line belongs to the open section or
// beat.
void Parser::split_lines(std::string_view text) {
  int no = 0;
  size_t i = 0;
  while (i <= text.size()) {
    size_t j = text.find('\n', i);
    if (j == std::string_view::npos) j = text.size();
    std::string_view raw = text.substr(i, j - i);
    ++no;
    if (auto c = raw.find(';'); c != std::string_view::npos) raw = raw.substr(0, c);
    while (!raw.empty() && std::isspace(static_cast<unsigned char>(raw.back()))) raw.remove_suffix(1);
    if (!raw.empty()) {
      Line l;
      l.no = no;
      l.indented = raw.front() == ' ' || raw.front() == '\t';
      size_t k = raw.find_first_not_of(" \t");
      l.text = std::string(raw.substr(k));
      lines_.push_back(std::move(l));
    }
    if (j == text.size()) break;
    i = j + 1;
  }
}

// Turns "4", "8." or "2.." into ticks. Only lengths that divide the whole note evenly are taken,
// so a plain length is never rounded.
int Parser::parse_length(std::string_view s, int line) const {
  size_t dots = 0;
  while (!s.empty() && s.back() == '.') {
    s.remove_suffix(1);
    ++dots;
  }
  auto n = to_int(s);
  if (!n || *n <= 0 || kWhole % *n != 0) fail(line, "bad note length '" + std::string(s) + "'");
  // Each dot adds half of what was added before: "4." is a quarter plus an eighth, and "4.." adds
  // a sixteenth more.
  int t = kWhole / *n, add = t;
  for (size_t d = 0; d < dots; ++d) {
    add /= 2;
    t += add;
  }
  return t;
}

// In N/8 meters with N divisible by 3 the beat is a dotted quarter, so 6/8 has two beats to the
// bar. Otherwise it is the note named by the lower number.
int Parser::beat_ticks() const {
  if (song_.meter_den == 8 && song_.meter_num % 3 == 0) return 3 * kWhole / 8;
  return kWhole / song_.meter_den;
}

// Velocity change by position: bar start, beat, anything else. With velocity 90, the notes of a
// 4/4 bar in eighths get 96, 87, 92, 87 and so on. Ticks are relative to the section, which agrees
// with the piece because sections last whole bars.
int Parser::metric_accent(int tick) const {
  if (tick % song_.bar_ticks() == 0) return 6;
  if (tick % beat_ticks() == 0) return 2;
  return -3;
}

// Handles the unindented lines that declare no voice, figure, beat or section. The values are only
// stored here; sections are built after the last line is read, so a meter or key further down
// still governs the whole piece.
void Parser::header(const Line& l, const std::vector<std::string>& w) {
  const std::string& k = w[0];
  auto need = [&](size_t n) {
    if (w.size() != n) fail(l.no, "'" + k + "' takes " + std::to_string(n - 1) + " value(s)");
  };
  if (k == "title") {
    // Skips the word "title" and one character after it, and keeps the spacing inside the title as
    // written.
    song_.title = l.text.size() > 6 ? l.text.substr(6) : "";
  } else if (k == "tempo") {
    need(2);
    auto t = to_int(w[1]);
    if (!t || *t < 30 || *t > 300) fail(l.no, "tempo must be 30..300");
    song_.tempo = *t;
  } else if (k == "meter") {
    need(2);
    auto slash = w[1].find('/');
    auto n = to_int(std::string_view(w[1]).substr(0, slash));
    auto d = slash == std::string::npos ? std::nullopt : to_int(std::string_view(w[1]).substr(slash + 1));
    if (!n || !d || *n < 1 || *n > 16 || (*d != 2 && *d != 4 && *d != 8)) fail(l.no, "meter must be N/2, N/4 or N/8");
    song_.meter_num = *n;
    song_.meter_den = *d;
  } else if (k == "key") {
    need(2);
    static const std::map<std::string, int> kKeys = {
        {"C", 0},   {"G", 1},   {"D", 2},   {"A", 3},   {"E", 4},   {"B", 5},    {"F#", 6},   {"F", -1},  {"Bb", -2},
        {"Eb", -3}, {"Ab", -4}, {"Db", -5}, {"Gb", -6}, {"Am", 0},  {"Em", 1},   {"Bm", 2},   {"F#m", 3}, {"C#m", 4},
        {"G#m", 5}, {"Dm", -1}, {"Gm", -2}, {"Cm", -3}, {"Fm", -4}, {"Bbm", -5}, {"Ebm", -6},
    };
    auto it = kKeys.find(w[1]);
    if (it == kKeys.end()) fail(l.no, "unknown key '" + w[1] + "'");
    // Cleared first, so that a second key line replaces the first instead of adding to it. The
    // value counts sharps when positive and flats when negative: D is 2 and raises f and c, the
    // first two of kSharps.
    std::fill(std::begin(key_), std::end(key_), 0);
    static constexpr int kSharps[] = {3, 0, 4, 1, 5, 2, 6};  // f c g d a e b
    static constexpr int kFlats[] = {6, 2, 5, 1, 4, 0, 3};  // b e a d g c f
    for (int i = 0; i < std::abs(it->second); ++i) {
      if (it->second > 0) key_[kSharps[i]] = 1;
      else key_[kFlats[i]] = -1;
    }
  } else if (k == "swing") {
    need(2);
    auto s = to_int(w[1]);
    if (!s || *s < 50 || *s > 75) fail(l.no, "swing must be 50..75");
    swing_ = *s;
  } else if (k == "level") {
    need(2);
    if (level_line_) fail(l.no, "level given twice (first on line " + std::to_string(level_line_) + ")");
    // Decibels as a signed decimal: "-6", "+1.5".
    std::string_view t = w[1];
    // from_chars does not accept a '+', so the sign is taken off here and a minus is applied again
    // after the conversion.
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) t.remove_prefix(1);
    // Checks the whole text beforehand, because from_chars stops quietly at the first character it
    // cannot use and would read "6dB" as 6.
    const bool plain = t.find_first_not_of("0123456789.") == std::string_view::npos &&
                       t.find_first_of("0123456789") != std::string_view::npos &&
                       std::count(t.begin(), t.end(), '.') <= 1;
    double db = 0;
    if (plain) std::from_chars(t.data(), t.data() + t.size(), db);
    if (w[1].front() == '-') db = -db;
    if (!plain || db < -40 || db > 12) fail(l.no, "level must be decibels from -40 to +12, not '" + w[1] + "'");
    level_ = db;
    level_text_ = w[1];
    level_line_ = l.no;
  } else if (k == "form") {
    if (w.size() < 2) fail(l.no, "form names at least one section");
    form_.assign(w.begin() + 1, w.end());
    form_line_ = l.no;
  } else {
    fail(l.no, "unknown line '" + k + "'");
  }
}

// Takes the instrument as "drums", a program number 0..127 or a General MIDI name, in that order,
// then pairs of option and value. The voice gets its channel last and is stored only when
// everything has been accepted.
void Parser::declare_voice(const Line& l, const std::vector<std::string>& w) {
  if (w.size() < 3) fail(l.no, "voice NAME INSTRUMENT [options]");
  // In a section the first word of a line is either one of these or a voice name, so a voice
  // called "bars" could not be told apart.
  static const std::set<std::string> kReserved = {"chords", "bars"};
  Voice v;
  v.name = w[1];
  if (kReserved.count(v.name)) fail(l.no, "'" + v.name + "' cannot name a voice");
  for (const Voice& o : voices_) {
    if (o.name == v.name) fail(l.no, "voice '" + v.name + "' declared twice");
  }
  if (w[2] == "drums") {
    v.drums = true;
    v.reverb = 30;
  } else if (auto p = to_int(w[2]); p && *p >= 0 && *p < 128) {
    v.program = *p;
  } else if (int g = gm_program(w[2]); g >= 0) {
    v.program = g;
  } else {
    fail(l.no, "unknown instrument '" + w[2] + "'");
  }
  for (size_t i = 3; i < w.size(); i += 2) {
    if (i + 1 >= w.size()) fail(l.no, "option '" + w[i] + "' needs a value");
    auto n = to_int(w[i + 1]);
    // Checks and returns the value of the current option; a value that is not a number fails the
    // same way as one out of range.
    auto in = [&](int lo, int hi) {
      if (!n || *n < lo || *n > hi) fail(l.no, w[i] + " must be " + std::to_string(lo) + ".." + std::to_string(hi));
      return *n;
    };
    if (w[i] == "vol") v.volume = in(0, 127);
    else if (w[i] == "pan") v.pan = in(0, 127);
    else if (w[i] == "rev") v.reverb = in(0, 127);
    else if (w[i] == "cho") v.chorus = in(0, 127);
    else if (w[i] == "oct") v.octave = in(0, 8);
    else if (w[i] == "vel") v.velocity = in(1, 127);
    else if (w[i] == "q") v.gate = in(1, 8);
    else fail(l.no, "unknown voice option '" + w[i] + "'");
  }
  if (v.drums) {
    v.channel = 9;
  } else {
    int melodic = 0;
    for (const Voice& o : voices_) melodic += o.drums ? 0 : 1;
    if (melodic >= 15) fail(l.no, "at most 15 pitched voices");
    // Channel 9, counted from 0, is percussion, so pitched voices step over it: the ninth gets 8,
    // the tenth 10 and the fifteenth 15, the last channel there is.
    v.channel = melodic < 9 ? melodic : melodic + 1;
  }
  voices_.push_back(std::move(v));
}

void Parser::declare_figure(const Line& l) {
  // figure NAME STEP : tokens
  auto colon = l.text.find(':');
  if (colon == std::string::npos) fail(l.no, "figure NAME STEP : steps");
  auto head = split_words(std::string_view(l.text).substr(0, colon));
  if (head.size() != 3) fail(l.no, "figure NAME STEP : steps");
  // Figures and beats share one set of names, since both are called as @NAME.
  if (figures_.count(head[1]) || beats_.count(head[1])) fail(l.no, "'" + head[1] + "' defined twice");
  Figure f;
  f.step = parse_length(head[2], l.no);
  for (const std::string& tok : split_words(std::string_view(l.text).substr(colon + 1))) {
    Step s;
    std::string_view t = tok;
    // The accent mark comes last, after any brackets and octave marks, so it is taken off before
    // the rest is examined: "[135]!" is an accented triad.
    if (!t.empty() && t.back() == '!') {
      s.accent = true;
      t.remove_suffix(1);
    }
    if (t == ".") {
      s.kind = Step::Rest;
    } else if (t == "-") {
      s.kind = Step::Hold;
    } else {
      s.kind = Step::Play;
      // Steps were split at white space, so a group is written without spaces. Each degree may
      // carry octave marks: "[15'b,]" is the root, the fifth an octave up and the bass an octave
      // down.
      const bool group = t.size() >= 2 && t.front() == '[' && t.back() == ']';
      if (group) t = t.substr(1, t.size() - 2);
      for (size_t i = 0; i < t.size();) {
        if (!std::strchr("135789b", t[i])) fail(l.no, "bad figure step '" + tok + "'");
        Tone tone{t[i], 0};
        ++i;
        while (i < t.size() && (t[i] == '\'' || t[i] == ',')) tone.shift += t[i++] == '\'' ? 1 : -1;
        s.tones.push_back(tone);
        if (!group && i < t.size()) fail(l.no, "several tones in one step need brackets: '" + tok + "'");
      }
      if (s.tones.empty()) fail(l.no, "empty figure step '" + tok + "'");
    }
    f.steps.push_back(std::move(s));
  }
  if (f.steps.empty()) fail(l.no, "figure '" + head[1] + "' has no steps");
  figures_[head[1]] = std::move(f);
}

// Cuts the text at '|' and shares each bar equally among its symbols, '.' included. In 4/4, "C . .
// G" gives C three quarters and G one. Empty pieces are skipped, so a bar line at either end adds
// no bar. Ticks count from this entry's start; build_section shifts them.
std::vector<ChordSpan> Parser::parse_chords(const Entry& e, int bar) const {
  std::vector<ChordSpan> spans;
  std::vector<std::string> prev;
  int tick = 0;
  std::string_view s = e.content;
  size_t i = 0;
  while (i <= s.size()) {
    size_t j = s.find('|', i);
    if (j == std::string_view::npos) j = s.size();
    auto toks = split_words(s.substr(i, j - i));
    if (!toks.empty()) {
      // The bar before is repeated as tokens, so its '.' marks divide the bar as they did there.
      // The memory lasts for one entry, so '%' cannot open a chords line.
      if (toks.size() == 1 && toks[0] == "%") {
        if (prev.empty()) fail(e.line, "'%' repeats the bar before, and there is none");
        toks = prev;
      }
      if (bar % static_cast<int>(toks.size()) != 0)
        fail(e.line, "a bar cannot be split into " + std::to_string(toks.size()) + " equal chords");
      const int share = bar / static_cast<int>(toks.size());
      for (size_t k = 0; k < toks.size(); ++k) {
        if (toks[k] == ".") {
          if (k == 0) fail(e.line, "'.' extends the chord before it in the same bar");
          // k is above 0 here and the bar's first symbol made a span, so there is one to lengthen.
          // Lengthening it, rather than adding an equal span, keeps a figure's held notes from
          // being struck again.
          spans.back().end += share;
          continue;
        }
        auto c = parse_chord(toks[k]);
        if (!c) fail(e.line, "unknown chord '" + toks[k] + "'");
        spans.push_back({tick + static_cast<int>(k) * share, tick + static_cast<int>(k + 1) * share, *c});
      }
      prev = toks;
      tick += bar;
    }
    if (j == s.size()) break;
    i = j + 1;
  }
  if (spans.empty()) fail(e.line, "chords: no bars");
  return spans;
}

// Places a pitch class near the voice's register: from a fourth below its C to a tritone above.
int place(int pc, int octave) { return 12 * (octave + 1) + (pc + 5) % 12 - 5; }

// Places the root near the voice's register and stacks the other degrees on it. For G in octave 4
// the root is 55, so '3' of a major chord is 59. The bass is placed on its own and may lie above
// the root. Callers check the MIDI range.
int tone_key(const Tone& t, const Chord& c, int octave) {
  const int root = place(c.root, octave);
  int k = root;
  switch (t.degree) {
    case '1': k = root; break;
    case '3': k = root + c.third; break;
    case '5': k = root + c.fifth; break;
    // A chord without a seventh plays the octave instead, so one figure fits triads and seventh
    // chords alike.
    case '7': k = root + (c.seventh >= 0 ? c.seventh : 12); break;
    case '8': k = root + 12; break;
    case '9': k = root + c.ninth; break;
    case 'b': k = place(c.bass, octave); break;
  }
  return k + 12 * t.shift;
}

int Parser::write_voice(const Voice& v, const std::vector<const Entry*>& chunks, const std::vector<ChordSpan>& chords,
                        int section_ticks, std::vector<RawNote>& out) const {
  // The lines of a voice are read as one text: position, octave, length, velocity, gate and ties
  // carry over from chunk to chunk. They start afresh in each section, from the voice's
  // declaration. Notes are stored at full written length; run() applies gate and swing later.
  const int bar = song_.bar_ticks();
  int tick = 0, octave = v.octave, length = kTicksPerQuarter, velocity = v.velocity, gate = v.gate;
  // Both lists hold indices rather than pointers, since out grows and may move its notes.
  std::vector<size_t> tied;  // notes that the next note of the same key continues ('&')
  std::vector<size_t> last;  // the notes written last

  // Gives null outside every span, as in a section without chords; figures are silent there.
  auto span_at = [&](int t) -> const ChordSpan* {
    for (const ChordSpan& c : chords) {
      if (t >= c.start && t < c.end) return &c;
    }
    return nullptr;
  };
  // Adds the keys as new notes, except where a tied note of the same key ends exactly at this
  // tick; that one is lengthened and keeps its first velocity and gate. In "[ce]&[cg]" the c
  // becomes one long note and g is struck.
  auto emit = [&](int line, int at, int len, const std::vector<int>& keys, int vel) {
    std::vector<size_t> now;
    for (int k : keys) {
      if (k < 0 || k > 127) fail(line, "note out of the MIDI range");
      bool merged = false;
      for (size_t idx : tied) {
        RawNote& n = out[idx];
        if (n.key == k && n.tick + n.length == at) {
          n.length += len;
          now.push_back(idx);
          merged = true;
          break;
        }
      }
      if (!merged) {
        out.push_back({at, len, k, std::clamp(vel, 1, 127), gate});
        now.push_back(out.size() - 1);
      }
    }
    // A tie reaches only the next note or chord. Merged notes also go into last, so a chain such
    // as "c&c&c" stays one note.
    tied.clear();
    last = now;
  };

  for (const Entry* e : chunks) {
    const int line = e->line;
    std::string_view s = e->content;
    size_t i = 0;
    auto skip_ws = [&] {
      while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    };
    // Moves past the digits even when their value does not fit an int, in which case the result is
    // empty.
    auto read_number = [&]() -> std::optional<int> {
      size_t j = i;
      while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
      if (j == i) return std::nullopt;
      auto n = to_int(s.substr(i, j - i));
      i = j;
      return n;
    };
    // A length suffix after a note, rest or chord: [N[.]*] (^N[.]*)*
    auto read_length = [&]() {
      auto one = [&](int dflt) {
        size_t j = i;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
        if (j == i) {
          size_t d = j;
          while (d < s.size() && s[d] == '.') ++d;
          if (d == j) return dflt;
          fail(line, "a dot needs a length before it");
        }
        while (j < s.size() && s[j] == '.') ++j;
        int t = parse_length(s.substr(i, j - i), line);
        i = j;
        return t;
      };
      // Parts joined by '^' add up, and a part without a number takes the current default length:
      // after l8, "c4^" lasts a quarter plus an eighth.
      int t = one(length);
      while (i < s.size() && s[i] == '^') {
        ++i;
        t += one(length);
      }
      return t;
    };
    // Octave 4 puts c at key 60. The octave changes at c, so a and b lie above the c of the same
    // number.
    auto read_pitch = [&](char letter) {
      static constexpr int kPc[] = {9, 11, 0, 2, 4, 5, 7};  // a..g
      static constexpr int kIdx[] = {5, 6, 0, 1, 2, 3, 4};  // a..g in c d e f g a b order
      int pc = kPc[letter - 'a'];
      bool explicit_acc = false;
      int acc = 0;
      while (i < s.size() && (s[i] == '+' || s[i] == '#' || s[i] == '-' || s[i] == '=')) {
        explicit_acc = true;
        if (s[i] != '=') acc += s[i] == '-' ? -1 : 1;
        ++i;
      }
      // A written accidental replaces the key signature instead of adding to it. In D, "f" and
      // "f#" both give F sharp, and "f=" gives F natural.
      if (!explicit_acc) acc = key_[kIdx[letter - 'a']];
      return 12 * (octave + 1) + pc + acc;
    };

    while (true) {
      skip_ws();
      if (i >= s.size()) break;
      const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
      const size_t at_char = i;
      ++i;
      // Drum voices take only beats, whole-bar rests and bar checks, so their base velocity stays
      // the one from the voice declaration.
      if (v.drums && c != '@' && c != '%' && c != '|') {
        fail(line, "voice '" + v.name + "' plays drum beats (@NAME), not notes");
      }
      if (c == '|') {
        // A bar line takes no time; it only checks that the notes so far fill whole bars, which
        // catches a wrong length near where it was written.
        if (tick % bar != 0) {
          fail(line, "bar check failed in voice '" + v.name + "': " + std::to_string(tick % bar) + " ticks into bar " +
                         std::to_string(tick / bar + 1));
        }
      } else if (c == '%') {
        if (tick % bar != 0) fail(line, "'%' (a bar's rest) must start a bar");
        tick += bar;
        // A rest ends any pending tie and leaves nothing for a following '&' to hold on to.
        tied.clear();
        last.clear();
      } else if (c == 'o') {
        auto n = read_number();
        if (!n || *n > 8) fail(line, "octave must be 0..8");
        octave = *n;
      } else if (c == '<') {
        --octave;
      } else if (c == '>') {
        ++octave;
      } else if (c == 'l') {
        size_t j = i;
        while (j < s.size() && (std::isdigit(static_cast<unsigned char>(s[j])) || s[j] == '.')) ++j;
        length = parse_length(s.substr(i, j - i), line);
        i = j;
      } else if (c == 'v') {
        auto n = read_number();
        if (!n || *n < 1 || *n > 127) fail(line, "velocity must be 1..127");
        velocity = *n;
      } else if (c == 'q') {
        auto n = read_number();
        if (!n || *n < 1 || *n > 8) fail(line, "gate q must be 1..8");
        gate = *n;
      } else if (c == 'r') {
        tick += read_length();
        tied.clear();
        last.clear();
      } else if (c == '&') {
        if (last.empty()) fail(line, "'&' ties a note to the next one");
        // Only marks the notes; emit decides which of them really continue once the next keys are
        // known.
        tied = last;
      } else if (c >= 'a' && c <= 'g') {
        const int key = read_pitch(c);
        const int len = read_length();
        emit(line, tick, len, {key}, velocity + metric_accent(tick));
        tick += len;
      } else if (c == '[') {
        std::vector<int> keys;
        // Octave marks inside the brackets affect only the chord, so the octave is put back after
        // it.
        const int saved = octave;
        while (i < s.size() && s[i] != ']') {
          const char d = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
          ++i;
          if (std::isspace(static_cast<unsigned char>(d))) continue;
          if (d == '<') --octave;
          else if (d == '>') ++octave;
          else if (d >= 'a' && d <= 'g') keys.push_back(read_pitch(d));
          else fail(line, std::string("unexpected '") + d + "' in a chord");
        }
        if (i >= s.size()) fail(line, "'[' without ']'");
        ++i;
        octave = saved;
        if (keys.empty()) fail(line, "empty chord '[]'");
        const int len = read_length();
        emit(line, tick, len, keys, velocity + metric_accent(tick));
        tick += len;
      } else if (c == '@') {
        size_t j = i;
        while (j < s.size() && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_')) ++j;
        const std::string name(s.substr(i, j - i));
        i = j;
        int bars = 1;
        if (i < s.size() && s[i] == '*') {
          ++i;
          if (auto n = read_number()) {
            bars = *n;
          } else {
            // A star without a number fills the section from here to its end, which needs a length
            // already fixed by chords or bars. With 8 bars and 2 already written, it plays 6.
            if (section_ticks <= 0) fail(line, "'@" + name + "*' needs the section's length (chords or bars)");
            bars = (section_ticks - tick) / bar;
          }
        }
        if (tick % bar != 0) fail(line, "'@" + name + "' must start a bar");
        if (bars <= 0) fail(line, "'@" + name + "' has no bars left to fill");
        const int start = tick, end = tick + bars * bar;
        tied.clear();
        last.clear();
        if (v.drums) {
          auto it = beats_.find(name);
          if (it == beats_.end()) fail(line, "unknown beat '" + name + "'");
          const Beat& b = it->second;
          // The pattern repeats until the bars are full and starts from its first step at every
          // @NAME.
          for (int k = 0; start + k * b.step < end; ++k) {
            const int t = start + k * b.step;
            for (const Beat::Row& r : b.rows) {
              const char g = r.grid[static_cast<size_t>(k % b.count)];
              if (g == '.') continue;
              // 'X' is a loud stroke and 'o' a soft one: with velocity 90 they give 114 and 54,
              // and 'x' gives 90.
              const int vel = velocity + (g == 'X' ? 24 : g == 'o' ? -36 : 0);
              // Drum strokes last at most a sixteenth, and gate 8 keeps them from being shortened
              // again in run().
              out.push_back({t, std::min(b.step, kTicksPerQuarter / 4), r.key, std::clamp(vel, 1, 127), 8});
            }
          }
        } else {
          auto it = figures_.find(name);
          if (it == figures_.end()) fail(line, "unknown figure '" + name + "'");
          const Figure& f = it->second;
          // What sounds now: the notes, the step they came from and the chord they were struck on.
          // It starts empty at each @NAME, so a figure that opens with '-' is silent until its
          // first struck step.
          std::vector<size_t> held;  // the notes of the step being held
          const Step* held_step = nullptr;
          const Chord* held_chord = nullptr;
          for (int k = 0; start + k * f.step < end; ++k) {
            const int step_end = std::min(start + (k + 1) * f.step, end);
            const Step& st = f.steps[static_cast<size_t>(k) % f.steps.size()];
            // A step that a chord change cuts is held over the change: struck again there.
            for (int t = start + k * f.step; t < step_end;) {
              const ChordSpan* span = span_at(t);
              // Ends the piece of the step at the chord change. A step of a half note over two
              // quarter-note chords is handled in two rounds, one for each chord.
              const int seg_end = span ? std::min(step_end, span->end) : step_end;
              const int len = seg_end - t;
              const Chord* ch = span ? &span->chord : nullptr;
              // Only the first piece of a step follows the written kind; later pieces count as
              // held. After a rest nothing is held, so a rest stays silent across a chord change.
              const Step::Kind kind = t == start + k * f.step ? st.kind : Step::Hold;
              const Step* play = nullptr;
              if (kind == Step::Play) {
                play = &st;
              } else if (kind == Step::Hold && held_step) {
                // Compares spans, not chord names: "C C" strikes a held step again at the second
                // symbol, while "C ." lets it ring.
                if (ch == held_chord) {
                  for (size_t idx : held) out[idx].length += len;
                  t = seg_end;
                  continue;
                }
                play = held_step;  // the chord changed: strike the held step again on the new chord
              }
              held.clear();
              held_step = nullptr;
              held_chord = ch;
              // Over "N", or where no chord is given, the step makes no note and nothing remains
              // held, so a following '-' stays silent as well.
              if (play && ch && !ch->none) {
                for (const Tone& tone : play->tones) {
                  const int key = tone_key(tone, *ch, octave);
                  if (key < 0 || key > 127) fail(line, "figure '" + name + "' leaves the MIDI range");
                  const int vel = velocity + metric_accent(t) + (play->accent ? 14 : 0);
                  out.push_back({t, len, key, std::clamp(vel, 1, 127), gate});
                  held.push_back(out.size() - 1);
                }
                held_step = play;
              }
              t = seg_end;
            }
          }
        }
        // Leaves the voice at the end of the filled bars, even if the last step was cut short
        // there.
        tick = end;
      } else {
        fail(line, std::string("unexpected '") + s[at_char] + "' in voice '" + v.name + "'");
      }
    }
  }
  // When chords or bars fix the length, each voice written in the section must fill it exactly,
  // rests included. Without them section_ticks is 0 and the caller takes the longest voice.
  if (section_ticks > 0 && tick != section_ticks) {
    auto where = [&](int t) {
      return std::to_string(t / bar) + " bars" + (t % bar ? " and " + std::to_string(t % bar) + " ticks" : "");
    };
    fail(chunks.back()->line, "voice '" + v.name + "' lasts " + where(tick) + ", the section " + where(section_ticks));
  }
  return tick;
}

// Settles the length first, from chords or bars, because figures need the chords and "@NAME*"
// needs the length; then writes each voice that has entries. A key given here replaces all of the
// parent's entries under that key, chords and bars included.
SectionOut Parser::build_section(const SectionSrc& src) {
  // Entries: the section's own, over those of the section it comes from.
  std::vector<Entry> entries;
  if (!src.from.empty()) {
    auto it = sections_.find(src.from);
    // Comparing line numbers also refuses a section that names itself. As sections are built in
    // source order, the parent has been built by now.
    if (it == sections_.end() || it->second.line >= src.line) {
      fail(src.line, "section '" + src.from + "' must be defined before '" + src.name + "'");
    }
    std::set<std::string> own;
    for (const Entry& e : src.entries) own.insert(e.key);
    // The parent's own entries were already merged when it was stored.
    for (const Entry& e : it->second.entries) {
      if (!own.count(e.key)) entries.push_back(e);
    }
  }
  entries.insert(entries.end(), src.entries.begin(), src.entries.end());

  SectionOut out;
  const int bar = song_.bar_ticks();
  std::vector<ChordSpan> chords;
  for (const Entry& e : entries) {
    if (e.key == "chords") {
      auto more = parse_chords(e, bar);
      // Each chords line counts from 0, so the lines are joined end to end. The shift is taken
      // before the loop because chords.back() changes with every span added.
      const int shift = chords.empty() ? 0 : chords.back().end;
      for (ChordSpan& c : more) {
        c.start += shift;
        c.end += shift;
        chords.push_back(c);
      }
    } else if (e.key == "bars") {
      auto n = to_int(e.content);
      if (!n || *n < 1 || *n > 512) fail(e.line, "bars must be 1..512");
      out.ticks = *n * bar;
    }
  }
  if (!chords.empty()) {
    const int ct = chords.back().end;
    // Both may be given, but then they must agree; an inherited chords line is held against the
    // section's own bars too.
    if (out.ticks && out.ticks != ct) fail(src.line, "section '" + src.name + "': chords and bars disagree");
    out.ticks = ct;
  }
  int longest = 0;
  for (const Voice& v : voices_) {
    std::vector<const Entry*> chunks;
    for (const Entry& e : entries) {
      if (e.key == v.name) chunks.push_back(&e);
    }
    // A voice with no line here is left out of the result and is silent for the whole section.
    if (chunks.empty()) continue;
    longest = std::max(longest, write_voice(v, chunks, chords, out.ticks, out.notes[v.name]));
  }
  // The loop above visits only declared voices, so a misspelt name would otherwise vanish without
  // a word.
  for (const Entry& e : entries) {
    if (e.key == "chords" || e.key == "bars") continue;
    if (std::none_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.name == e.key; })) {
      fail(e.line, "unknown voice '" + e.key + "'");
    }
  }
  if (out.ticks == 0) {
    // Without chords or bars the section is as long as its longest voice, in whole bars.
    out.ticks = (longest + bar - 1) / bar * bar;
    if (out.ticks == 0) fail(src.line, "section '" + src.name + "' is empty");
  }
  return out;
}

Song Parser::run() {
  song_.name = name_;
  // Declarations first, sections after: a section may use voices and figures declared below it.
  SectionSrc* open_section = nullptr;
  // Points into beats_, as open_section does into sections_. Elements of a std::map stay where
  // they are when others are added, so the pointers hold until the next unindented line clears
  // them.
  Beat* open_beat = nullptr;
  std::vector<std::string> order;
  for (const Line& l : lines_) {
    auto w = split_words(l.text);
    if (l.indented) {
      if (open_beat) {
        if (w.size() < 2) fail(l.no, "beat row: DRUM GRID");
        const int key = gm_drum(w[0]);
        if (key < 0) fail(l.no, "unknown drum '" + w[0] + "'");
        std::string grid;
        // A grid may be spaced for reading: "x... x..." is the same as "x...x...".
        for (size_t k = 1; k < w.size(); ++k) grid += w[k];
        for (char g : grid) {
          if (!std::strchr(".xXo", g)) fail(l.no, std::string("beat grid holds . x X o, not '") + g + "'");
        }
        // The first row fixes the number of steps and the others must match it. A row has at least
        // one grid character, so 0 can stand for not yet set.
        if (open_beat->count == 0) open_beat->count = static_cast<int>(grid.size());
        if (static_cast<int>(grid.size()) != open_beat->count)
          fail(l.no, "beat rows must have the same number of steps");
        open_beat->rows.push_back({key, grid});
      } else if (open_section) {
        Entry e;
        e.key = w[0];
        e.line = l.no;
        // The line's indentation was stripped, so the text begins with the key and the remainder
        // is the content.
        e.content = l.text.substr(w[0].size());
        open_section->entries.push_back(std::move(e));
      } else {
        fail(l.no, "an indented line belongs under 'section' or 'beat'");
      }
      continue;
    }
    open_section = nullptr;
    open_beat = nullptr;
    if (w[0] == "voice") {
      declare_voice(l, w);
    } else if (w[0] == "figure") {
      declare_figure(l);
    } else if (w[0] == "beat") {
      if (w.size() != 3) fail(l.no, "beat NAME STEP");
      if (figures_.count(w[1]) || beats_.count(w[1])) fail(l.no, "'" + w[1] + "' defined twice");
      Beat& b = beats_[w[1]];
      b.step = parse_length(w[2], l.no);
      open_beat = &b;
    } else if (w[0] == "section") {
      if (w.size() != 2 && !(w.size() == 4 && w[2] == "from")) fail(l.no, "section NAME [from OTHER]");
      if (sections_.count(w[1])) fail(l.no, "section '" + w[1] + "' defined twice");
      SectionSrc& s = sections_[w[1]];
      s.name = w[1];
      s.line = l.no;
      if (w.size() == 4) s.from = w[3];
      open_section = &s;
      order.push_back(w[1]);
    } else {
      header(l, w);
    }
  }
  // Checked after the last line because a beat's rows follow its heading.
  for (auto& [name, b] : beats_) {
    if (b.rows.empty()) fail(0, "beat '" + name + "' has no rows");
  }
  if (form_.empty()) fail(0, "no form line");
  // The level scales the channel volumes, whose curve in the synthesiser is 40 log10(vol/127) dB;
  // every voice moves by the same decibels, so the balance of the piece stays as written.
  const double level_factor = std::pow(10.0, level_ / 40.0);
  auto leveled = [&](const Voice& v) {
    const int vol = static_cast<int>(std::lround(v.volume * level_factor));
    // Going past the limits is a fault rather than being clipped, since clipping one voice would
    // upset the balance. A voice written at vol 0 stays at 0 and passes.
    if (v.volume > 0 && (vol < 1 || vol > 127)) {
      fail(level_line_, "level " + level_text_ + " takes voice '" + v.name + "' from vol " + std::to_string(v.volume) +
                            " to " + std::to_string(vol) + ", outside 1..127");
    }
    return vol;
  };

  // Sections in the order written, so that "from" sees its parent's merged entries.
  std::map<std::string, SectionOut> built;
  // Sections that the form never names are built as well, so their faults are still reported.
  for (const std::string& name : order) {
    SectionSrc& s = sections_[name];
    built[name] = build_section(s);
    if (!s.from.empty()) {
      // Store the merged entries so that a section built from this one inherits them.
      std::set<std::string> own;
      for (const Entry& e : s.entries) own.insert(e.key);
      std::vector<Entry> merged;
      for (const Entry& e : sections_[s.from].entries) {
        if (!own.count(e.key)) merged.push_back(e);
      }
      merged.insert(merged.end(), s.entries.begin(), s.entries.end());
      s.entries = std::move(merged);
      // The entries are complete now, so the link to the parent is no longer needed.
      s.from.clear();
    }
  }

  // Lay the form out.
  std::vector<std::vector<RawNote>> raw(voices_.size());
  int64_t tick = 0;
  for (const std::string& name : form_) {
    auto it = built.find(name);
    if (it == built.end()) fail(form_line_, "form names unknown section '" + name + "'");
    for (size_t vi = 0; vi < voices_.size(); ++vi) {
      auto n = it->second.notes.find(voices_[vi].name);
      if (n == it->second.notes.end()) continue;
      for (RawNote r : n->second) {
        // The notes are copied, so a section that comes twice in the form is placed from the same
        // unshifted source each time.
        r.tick += static_cast<int>(tick);
        raw[vi].push_back(r);
      }
    }
    tick += it->second.ticks;
    // Bounds the running offset, so its conversion to int for the next section cannot overflow.
    if (tick > 100'000'000) fail(form_line_, "the piece is too long");
  }
  song_.ticks = tick;

  // Swing moves the off-beat eighths later; the beats stay where they are.
  auto swung = [&](int64_t t) -> int64_t {
    if (swing_ == 50) return t;
    // Stretches the first half of each quarter and squeezes the second. At swing 75 an off-beat
    // eighth moves from 1/2 to 3/4 of the beat, and a note at 3/4 moves to 7/8. Order is kept and
    // beats map to themselves.
    const int64_t beat = t / kTicksPerQuarter * kTicksPerQuarter, x = t % kTicksPerQuarter;
    const int64_t mid = kTicksPerQuarter * swing_ / 100, half = kTicksPerQuarter / 2;
    return beat + (x <= half ? x * mid / half : mid + (x - half) * (kTicksPerQuarter - mid) / half);
  };

  for (size_t vi = 0; vi < voices_.size(); ++vi) {
    const Voice& v = voices_[vi];
    Part p;
    p.name = v.name;
    p.channel = v.channel;
    p.program = v.program;
    p.volume = leveled(v);
    p.pan = v.pan;
    p.reverb = v.reverb;
    p.chorus = v.chorus;
    for (const RawNote& r : raw[vi]) {
      // Articulation: the gap before the next note is (8 - q) eighths of the note, at most of a quarter.
      const int gap = (8 - r.gate) * std::min(r.length, kTicksPerQuarter) / 8;
      const int64_t start = swung(r.tick);
      // Both ends are swung, so a note still stops where the shifted next one begins. At least one
      // tick is kept before swing, and nothing sounds past the end of the piece.
      const int64_t end = std::min<int64_t>(swung(r.tick + std::max(r.length - gap, 1)), song_.ticks);
      // Swing rounds to whole ticks and the end is cut at the piece's length, either of which can
      // leave a note with no time.
      if (end <= start) continue;
      p.notes.push_back({static_cast<int>(start), static_cast<int>(end - start), r.key, r.velocity});
    }
    // The pass below needs rising ticks. Notes on the same tick keep their written order, so the
    // later one wins if both have the same key.
    std::stable_sort(p.notes.begin(), p.notes.end(), [](const Note& a, const Note& b) { return a.tick < b.tick; });
    // A key never sounds twice at once on its channel: a later strike ends the earlier note.
    std::map<int, size_t> sounding;
    std::vector<bool> drop(p.notes.size(), false);
    for (size_t k = 0; k < p.notes.size(); ++k) {
      Note& n = p.notes[k];
      auto it = sounding.find(n.key);
      if (it != sounding.end()) {
        Note& prev = p.notes[it->second];
        if (prev.tick + prev.length > n.tick) {
          prev.length = n.tick - prev.tick;
          // Two strikes of one key on the same tick leave the earlier with length 0. It is only
          // marked here, because sounding holds indices into the list.
          if (prev.length <= 0) drop[it->second] = true;
        }
      }
      sounding[n.key] = k;
    }
    std::vector<Note> kept;
    for (size_t k = 0; k < p.notes.size(); ++k) {
      if (!drop[k]) kept.push_back(p.notes[k]);
    }
    p.notes = std::move(kept);
    song_.parts.push_back(std::move(p));
  }
  return song_;
}

}  // namespace

// The name becomes the song's name and appears with ".mus" in fault messages. The parser is made
// for this one text; a source fault leaves as SourceError.
Song parse_song(std::string_view text, const std::string& name) { return Parser(text, name).run(); }

}  // namespace holon::music
