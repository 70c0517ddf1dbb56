/*
 * Turns the instrument and drum names of the music sources into MIDI numbers by searching two
 * constant tables. A program's number is its position in the first table, while each drum carries
 * its key beside its name. The notation parser calls the lookups while it reads voice lines and
 * beat rows, and turns a negative answer into a source fault with the line number. Nothing here
 * changes at run time, so the calls need no order.
 */
#include "music/gm.h"

#include <array>

namespace holon::music {
namespace {

// The index is the program number, counted from 0: "acoustic_grand_piano" is 0 and "violin" is 40.
// Inserting, removing or moving a name shifts the instruments after it without any compile error.
// Too few names would leave empty entries at the end, which an empty name would then match.
constexpr std::array<std::string_view, 128> kPrograms = {
    "acoustic_grand_piano",
    "bright_acoustic_piano",
    "electric_grand_piano",
    "honky_tonk_piano",
    "electric_piano_1",
    "electric_piano_2",
    "harpsichord",
    "clavinet",
    "celesta",
    "glockenspiel",
    "music_box",
    "vibraphone",
    "marimba",
    "xylophone",
    "tubular_bells",
    "dulcimer",
    "drawbar_organ",
    "percussive_organ",
    "rock_organ",
    "church_organ",
    "reed_organ",
    "accordion",
    "harmonica",
    "tango_accordion",
    "nylon_guitar",
    "steel_guitar",
    "jazz_guitar",
    "clean_guitar",
    "muted_guitar",
    "overdriven_guitar",
    "distortion_guitar",
    "guitar_harmonics",
    "acoustic_bass",
    "finger_bass",
    "pick_bass",
    "fretless_bass",
    "slap_bass_1",
    "slap_bass_2",
    "synth_bass_1",
    "synth_bass_2",
    "violin",
    "viola",
    "cello",
    "contrabass",
    "tremolo_strings",
    "pizzicato_strings",
    "orchestral_harp",
    "timpani",
    "string_ensemble_1",
    "string_ensemble_2",
    "synth_strings_1",
    "synth_strings_2",
    "choir_aahs",
    "voice_oohs",
    "synth_voice",
    "orchestra_hit",
    "trumpet",
    "trombone",
    "tuba",
    "muted_trumpet",
    "french_horn",
    "brass_section",
    "synth_brass_1",
    "synth_brass_2",
    "soprano_sax",
    "alto_sax",
    "tenor_sax",
    "baritone_sax",
    "oboe",
    "english_horn",
    "bassoon",
    "clarinet",
    "piccolo",
    "flute",
    "recorder",
    "pan_flute",
    "blown_bottle",
    "shakuhachi",
    "whistle",
    "ocarina",
    "square_lead",
    "sawtooth_lead",
    "calliope_lead",
    "chiff_lead",
    "charang_lead",
    "voice_lead",
    "fifths_lead",
    "bass_lead",
    "new_age_pad",
    "warm_pad",
    "polysynth_pad",
    "choir_pad",
    "bowed_pad",
    "metallic_pad",
    "halo_pad",
    "sweep_pad",
    "rain_fx",
    "soundtrack_fx",
    "crystal_fx",
    "atmosphere_fx",
    "brightness_fx",
    "goblins_fx",
    "echoes_fx",
    "scifi_fx",
    "sitar",
    "banjo",
    "shamisen",
    "koto",
    "kalimba",
    "bagpipe",
    "fiddle",
    "shanai",
    "tinkle_bell",
    "agogo",
    "steel_drums",
    "woodblock",
    "taiko_drum",
    "melodic_tom",
    "synth_drum",
    "reverse_cymbal",
    "guitar_fret_noise",
    "breath_noise",
    "seashore",
    "bird_tweet",
    "telephone_ring",
    "helicopter",
    "applause",
    "gunshot",
};

// The key is stored rather than taken from the position, so rows may be reordered freely. The
// parser writes it unchanged as the MIDI key of the struck note.
struct Drum {
  std::string_view name;
  int key;
};

// Keys 35..81 of the General MIDI percussion map, and four common extensions above it.
constexpr Drum kDrums[] = {
    {"kick2", 35},     {"kick", 36},      {"stick", 37},     {"snare", 38},      {"clap", 39},     {"snare2", 40},
    {"tom_lf", 41},    {"hat", 42},       {"tom_hf", 43},    {"phat", 44},       {"tom_l", 45},    {"ohat", 46},
    {"tom_lm", 47},    {"tom_hm", 48},    {"crash", 49},     {"tom_h", 50},      {"ride", 51},     {"china", 52},
    {"bell", 53},      {"tamb", 54},      {"splash", 55},    {"cowbell", 56},    {"crash2", 57},   {"vibraslap", 58},
    {"ride2", 59},     {"bongo_h", 60},   {"bongo_l", 61},   {"conga_m", 62},    {"conga_h", 63},  {"conga_l", 64},
    {"timbale_h", 65}, {"timbale_l", 66}, {"agogo_h", 67},   {"agogo_l", 68},    {"cabasa", 69},   {"maracas", 70},
    {"whistle_s", 71}, {"whistle_l", 72}, {"guiro_s", 73},   {"guiro_l", 74},    {"claves", 75},   {"wood_h", 76},
    {"wood_l", 77},    {"cuica_m", 78},   {"cuica_o", 79},   {"triangle_m", 80}, {"triangle", 81}, {"shaker", 82},
    {"jingle", 83},    {"belltree", 84},  {"castanets", 85},
};

}  // namespace

// Compares the whole name exactly, case included, so "Violin" gives -1. Plain numbers are not
// understood here; the voice declaration tries those before it calls this.
int gm_program(std::string_view name) {
  for (size_t i = 0; i < kPrograms.size(); ++i) {
    if (kPrograms[i] == name) return static_cast<int>(i);
  }
  return -1;
}

// The first row with the name wins, so a second row under the same name would never be reached.
int gm_drum(std::string_view name) {
  for (const Drum& d : kDrums) {
    if (d.name == name) return d.key;
  }
  // Negative because 0 is a valid MIDI key; the beat reader tests for less than 0.
  return -1;
}

}  // namespace holon::music
