/*
 * Composes the game's tunes as MIDI files from a table of styles: a row fixes tempo, metre, key,
 * texture and instruments, and a generator seeded from the row's position picks the rest. One
 * Composer serves one row. It plans the form first, because the bar count and chord roots set
 * there drive the melody, the accompaniment and the drums. Random numbers are drawn only while
 * planning and in the melody, so the order of the draws decides the tune, and the same table gives
 * the same notes each time.
 */
#include "tools/forge/sound/tunes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "tools/forge/sound/smf.h"

namespace forge::sound {

namespace {

// Note lengths are cut from this by integer division, which leaves no remainder for an eighth
// (240), a drum sixteenth (120) or a Pulse chord (240 * 2 / 3 = 160).
constexpr int kDivision = 480;  // ticks per quarter note

// General MIDI programs (0-based) that the small General MIDI sound fonts
// play well.
enum Program {
  kPiano = 0,
  kGlockenspiel = 9,
  kMarimba = 12,
  kChurchOrgan = 19,
  kAcousticBass = 32,
  kFingerBass = 33,
  kCello = 42,
  kContrabass = 43,
  kPizzicato = 45,
  kHarp = 46,
  kTimpani = 47,
  kStrings = 48,
  kSlowStrings = 49,
  kChoir = 52,
  kTrumpet = 56,
  kTrombone = 57,
  kTuba = 58,
  kHorn = 60,
  kBrass = 61,
  kAltoSax = 65,
  kOboe = 68,
  kBassoon = 70,
  kClarinet = 71,
  kPiccolo = 72,
  kFlute = 73,
  kRecorder = 74,
};

enum class Texture {
  March,     // bass on the strong beats, chords after them, band drums
  Hymn,      // four-part block chords moving with the melody, no drums
  Arpeggio,  // broken chords in eighths
  Pad,       // held chords
  Pulse,     // repeated eighth-note chords with a light kit
};

// One row of the tune table. beats must be 2, 3 or 4, since the rhythm tables cover only those
// bars, and bpm must not be zero because PlanForm divides by it.
struct Style {
  const char* file;
  int bpm;
  int beats;       // per bar (quarter notes)
  // A tonic below 60 makes Melody play an octave higher: degree 7 comes out as key 83 for tonic 59
  // but as 72 for tonic 60.
  int tonic;       // MIDI key of the tonic, octave 4
  bool minor;
  Texture texture;
  int melody;      // programs
  int harmony;
  int bass;
  // Program 0 is the piano, so "none" has to be a negative number.
  int doubling;    // -1: none; else doubles the melody an octave apart
  // Semitones added to the melody's key for the doubling part; 0 doubles it in unison.
  int double_shift;
  // A wish rather than the result: PlanForm rounds it to whole eight-bar sections and then holds
  // the length between 30 and 60 seconds.
  double target_seconds;
  bool ends_home;  // played once: the last bar rests on the tonic
};

// Music numbers 0 to 40.
const std::array<Style, kTuneCount>& Styles() {
  // A row's position is its music number and also sets its random seed, so inserting or moving a
  // row recomposes the tunes that shift. Too many rows fail to compile, but a missing one becomes
  // a zeroed Style with a null file name.
  static const std::array<Style, kTuneCount> styles = {{
      {"ENDING.MID", 76, 4, 62, false, Texture::Arpeggio, kFlute, kPiano, kContrabass, kStrings, -12, 56, false},
      {"SIAIKEKA.MID", 100, 4, 65, false, Texture::Pad, kHorn, kStrings, kAcousticBass, -1, 0, 40, false},
      {"HANYOU1.MID", 112, 4, 67, false, Texture::Pulse, kFlute, kPizzicato, kAcousticBass, -1, 0, 40, false},
      {"HANYOU2.MID", 104, 4, 60, false, Texture::Arpeggio, kClarinet, kPiano, kAcousticBass, -1, 0, 40, false},
      {"IIKOTO.MID", 126, 4, 64, false, Texture::Pulse, kMarimba, kPiano, kFingerBass, kGlockenspiel, 0, 32, false},
      {"INTAI.MID", 70, 4, 63, false, Texture::Pad, kOboe, kSlowStrings, kCello, -1, 0, 50, false},
      {"KARUI.MID", 138, 4, 65, false, Texture::Pulse, kPiccolo, kPizzicato, kTuba, -1, 0, 36, false},
      {"KATTA.MID", 128, 4, 60, false, Texture::March, kTrumpet, kBrass, kTuba, kTrombone, -12, 36, false},
      {"MAIN.MID", 132, 4, 62, false, Texture::Pulse, kBrass, kStrings, kFingerBass, kTrumpet, 0, 44, false},
      {"MAKETA.MID", 72, 4, 57, true, Texture::Arpeggio, kStrings, kPiano, kCello, -1, 0, 48, false},
      {"MEIKING.MID", 116, 4, 67, false, Texture::Arpeggio, kRecorder, kHarp, kAcousticBass, -1, 0, 40, false},
      {"OMOTAI.MID", 84, 4, 62, true, Texture::Pad, kHorn, kSlowStrings, kContrabass, kCello, -12, 46, false},
      {"ORDER.MID", 108, 4, 64, true, Texture::Pulse, kStrings, kHorn, kContrabass, -1, 0, 40, false},
      {"OVER.MID", 90, 3, 60, true, Texture::Arpeggio, kPiano, kStrings, kCello, -1, 0, 40, false},
      {"TONAMENT.MID", 120, 4, 65, false, Texture::March, kBrass, kStrings, kTuba, kHorn, -12, 48, false},
      {"WARUI.MID", 80, 4, 59, true, Texture::Pad, kBassoon, kStrings, kContrabass, -1, 0, 42, false},
      // The band in the stands: a fanfare for the home run, then marches.
      {"S00.MID", 100, 4, 60, false, Texture::March, kTrumpet, kBrass, kTuba, kTrombone, -12, 34, true},
      {"S01.MID", 132, 2, 58, false, Texture::March, kTrumpet, kTrombone, kTuba, kGlockenspiel, 0, 40, false},
      {"S02.MID", 144, 2, 60, false, Texture::March, kTrumpet, kBrass, kTuba, kTrombone, -12, 36, false},
      {"S03.MID", 126, 4, 63, false, Texture::March, kTrumpet, kTrombone, kTuba, kAltoSax, -12, 40, false},
      {"S04.MID", 138, 2, 65, false, Texture::March, kAltoSax, kBrass, kTuba, kTrumpet, 12, 36, false},
      {"S05.MID", 120, 4, 62, true, Texture::March, kTrumpet, kTrombone, kTuba, kHorn, -12, 40, false},
      {"S06.MID", 150, 2, 55, false, Texture::March, kTrumpet, kBrass, kTuba, kGlockenspiel, 12, 36, false},
      {"S07.MID", 128, 4, 58, false, Texture::March, kClarinet, kBrass, kTuba, kTrumpet, 0, 40, false},
      {"S08.MID", 136, 2, 60, false, Texture::March, kTrumpet, kTrombone, kTuba, kPiccolo, 12, 36, false},
      {"S09.MID", 124, 4, 65, true, Texture::March, kTrumpet, kBrass, kTuba, kTrombone, -12, 40, false},
      {"S10.MID", 140, 2, 63, false, Texture::March, kAltoSax, kTrombone, kTuba, kTrumpet, 0, 36, false},
      {"S11.MID", 130, 4, 62, false, Texture::March, kTrumpet, kBrass, kTuba, kFlute, 12, 40, false},
      // School songs.
      {"KO01.MID", 84, 4, 60, false, Texture::Hymn, kChoir, kChurchOrgan, kContrabass, kFlute, 12, 46, true},
      {"KO02.MID", 80, 4, 62, false, Texture::Hymn, kTrumpet, kPiano, kCello, -1, 0, 46, true},
      {"KO03.MID", 88, 3, 65, false, Texture::Hymn, kChoir, kStrings, kContrabass, kOboe, 0, 44, true},
      {"KO04.MID", 76, 4, 58, false, Texture::Hymn, kHorn, kChurchOrgan, kContrabass, -1, 0, 50, true},
      {"KO05.MID", 92, 4, 63, false, Texture::Hymn, kChoir, kPiano, kAcousticBass, kClarinet, 0, 42, true},
      {"KO06.MID", 82, 3, 67, false, Texture::Hymn, kFlute, kStrings, kCello, -1, 0, 44, true},
      {"KO07.MID", 86, 4, 64, false, Texture::Hymn, kChoir, kBrass, kTuba, kTrumpet, 0, 44, true},
      {"KO08.MID", 78, 4, 57, false, Texture::Hymn, kOboe, kChurchOrgan, kContrabass, -1, 0, 50, true},
      {"KO09.MID", 90, 3, 62, false, Texture::Hymn, kChoir, kPiano, kCello, kFlute, 12, 42, true},
      {"KO10.MID", 84, 4, 65, false, Texture::Hymn, kTrumpet, kStrings, kContrabass, kHorn, -12, 46, true},
      {"ko11.mid", 80, 4, 60, false, Texture::Hymn, kChoir, kChurchOrgan, kContrabass, kOboe, 0, 48, true},
      {"ko12.mid", 88, 4, 58, false, Texture::Hymn, kClarinet, kPiano, kAcousticBass, kFlute, 12, 44, true},
      {"ko13.mid", 74, 3, 63, false, Texture::Hymn, kChoir, kStrings, kCello, kHorn, -12, 50, true},
  }};
  return styles;
}

// A linear congruential generator on 32-bit unsigned arithmetic, which wraps by definition, so a
// seed gives the same tune on every platform; the results of standard library distributions may
// differ between implementations.
class Rng {
 public:
  explicit Rng(std::uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
  int Below(int n) {
    state_ = state_ * 1103515245u + 12345u;
    // The low bits of such a generator repeat after short cycles, so the upper 16 are used. n must
    // be above zero; the result runs from 0 to n - 1.
    return static_cast<int>((state_ >> 16) % static_cast<std::uint32_t>(n));
  }

 private:
  std::uint32_t state_;
};

// Scale degrees 0..6 to semitones; a minor key raises the seventh for its
// dominant (harmonic minor).
int DegreeSemitones(int degree, bool minor) {
  static constexpr int kMajor[] = {0, 2, 4, 5, 7, 9, 11};
  // The raised seventh makes the triad on degree 4 major in minor keys too: 7, 11 and 14
  // semitones.
  static constexpr int kMinor[] = {0, 2, 3, 5, 7, 8, 11};
  // Rounds down for negative degrees, where plain division would round towards zero and leave d
  // negative. Degree -1 gives octave -1 and d = 6, so -12 + 11 = -1, one semitone below the tonic.
  const int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
  const int d = degree - octave * 7;
  return octave * 12 + (minor ? kMinor[d] : kMajor[d]);
}

// Chord of a degree: the triad's scale degrees (root, third, fifth).
std::array<int, 3> Triad(int root) { return {root, root + 2, root + 4}; }

// Bar-by-bar chord roots (scale degrees) of an eight-bar section.
using Section = std::array<int, 8>;
// Degrees count from 0, so 0, 3 and 4 are the tonic, subdominant and dominant chords. Each row
// closes on the tonic. PlanForm picks a row with Below(4), which must match the number of rows.
const Section kHomeSections[] = {
    {0, 3, 4, 0, 5, 3, 4, 0},
    {0, 5, 3, 4, 0, 5, 1, 0},
    {0, 4, 5, 2, 3, 0, 1, 0},
    {0, 3, 0, 4, 5, 1, 4, 0},
};
// Each row closes on the dominant, which leads back into a home section. PlanForm's Below(3) must
// match the number of rows.
const Section kAwaySections[] = {
    {3, 4, 2, 5, 1, 4, 0, 4},
    {5, 2, 3, 0, 3, 1, 4, 4},
    {3, 0, 3, 4, 5, 3, 1, 4},
};

// One-bar rhythms in eighth notes, for two and for four beats (three-beat
// bars use the four-beat ones cut to six eighths).
const std::vector<std::vector<int>> kRhythms4 = {
    {2, 2, 2, 2}, {3, 1, 2, 2}, {2, 1, 1, 4}, {4, 2, 2}, {1, 1, 2, 2, 2}, {2, 2, 4}, {3, 1, 3, 1}, {2, 1, 1, 2, 2},
};
// Used for three-beat bars. Each row must add up to six eighths, or the melody would leave a gap
// or run into the next bar.
const std::vector<std::vector<int>> kRhythms3 = {{2, 2, 2}, {3, 1, 2}, {4, 2}, {2, 1, 1, 2}, {1, 1, 2, 2}};
// Each row must add up to four eighths, the length of a two-beat bar.
const std::vector<std::vector<int>> kRhythms2 = {{1, 1, 2}, {2, 2}, {3, 1}, {1, 1, 1, 1}, {2, 1, 1}};

// The working state for one tune. It is good for a single Compose, since PlanForm appends to
// chords without clearing them, and it keeps only a reference to the Style, which must outlive it.
struct Composer {
  const Style& style;
  Rng rng;
  int bar_ticks;
  int bars = 0;
  std::vector<int> chords;  // root degree per bar
  std::vector<SmfTrack> tracks;

  Composer(const Style& s, std::uint32_t seed) : style(s), rng(seed), bar_ticks(s.beats * kDivision) {}

  // With tonic 62 in major, degree 9 and shift -1 give 62 + 16 - 12 = 66.
  int Key(int degree, int octave_shift) const {
    return style.tonic + DegreeSemitones(degree, style.minor) + 12 * octave_shift;
  }

  // Sets bars and chords, which the other parts read, so it has to run before them.
  void PlanForm() {
    const double bar_seconds = style.beats * 60.0 / style.bpm;
    // S06.MID has 0.8-second bars and so 6.4-second sections: 36 / 6.4 rounds to 6 sections, or
    // 38.4 seconds. The loops below then correct lengths outside 30 to 60 seconds; a section added
    // to a tune under 30 seconds cannot carry it past 60.
    int sections = std::max(1, static_cast<int>(std::lround(style.target_seconds / (8 * bar_seconds))));
    while (sections * 8 * bar_seconds > 60.0 && sections > 1) --sections;
    while (sections * 8 * bar_seconds < 30.0) ++sections;
    bars = sections * 8;
    const Section& home = kHomeSections[rng.Below(4)];
    const Section& away = kAwaySections[rng.Below(3)];
    // A A B A, cut or repeated to the sections needed; the form's last
    // bar turns back to the start (the dominant) unless the tune ends home.
    static constexpr char kForm[] = "AABAABAB";
    for (int s = 0; s < sections; ++s) {
      const Section& sec = kForm[s % 8] == 'A' ? home : away;
      chords.insert(chords.end(), sec.begin(), sec.end());
    }
    if (!style.ends_home) chords.back() = 4;
    else chords.back() = 0;
  }

  // The melody: two-bar motifs repeated over the changing chords, chord
  // tones on the beats, steps between them, a long note at each phrase end.
  void Melody(SmfTrack& t, int channel) {
    // Bars that end a phrase ignore these rhythms and use fixed lengths instead.
    const auto& rhythms = style.beats == 2 ? kRhythms2 : style.beats == 3 ? kRhythms3 : kRhythms4;
    const int eighth = kDivision / 2;
    // Braced initializers are evaluated left to right, so the draws come in a fixed order. Adding
    // or removing a draw here changes everything drawn after it.
    std::array<std::vector<int>, 2> motif_a = {rhythms[static_cast<std::size_t>(rng.Below(static_cast<int>(rhythms.size())))],
                                               rhythms[static_cast<std::size_t>(rng.Below(static_cast<int>(rhythms.size())))]};
    std::array<std::vector<int>, 2> motif_b = {rhythms[static_cast<std::size_t>(rng.Below(static_cast<int>(rhythms.size())))],
                                               rhythms[static_cast<std::size_t>(rng.Below(static_cast<int>(rhythms.size())))]};
    std::vector<int> contour_a, contour_b;  // preferred steps, reused by each motif
    for (int i = 0; i < 16; ++i) contour_a.push_back(rng.Below(5) - 2);
    for (int i = 0; i < 16; ++i) contour_b.push_back(rng.Below(5) - 2);
    // Degree 7 is the tonic an octave above style.tonic, and 9 is the third above that.
    int degree = 7 + 2 * rng.Below(2);  // start on the tonic or the third, octave 5 of the scale
    for (int bar = 0; bar < bars; ++bar) {
      const int in_section = bar % 8;
      // These are the places of 'B' in PlanForm's kForm, so the two must be changed together or
      // the motif will no longer change with the chords.
      const bool b_part = (bar / 8) % 8 == 2 || (bar / 8) % 8 == 5 || (bar / 8) % 8 == 7;
      const bool phrase_end = in_section == 3 || in_section == 7;
      const auto& motif = (b_part ? motif_b : motif_a)[static_cast<std::size_t>(in_section % 2)];
      const auto& contour = b_part ? contour_b : contour_a;
      const auto triad = Triad(chords[static_cast<std::size_t>(bar)]);
      std::vector<int> lengths = motif;
      if (phrase_end) {
        // A held note: the bar's first half moves, the rest holds.
        const int half = style.beats;  // eighths in half a bar
        // Four-beat bars become {2, 2, 4} eighths and three-beat bars {2, 4}; both fill the bar
        // exactly, as the rhythm tables do.
        lengths = style.beats == 3 ? std::vector<int>{2, 4} : std::vector<int>{half / 2 ? half / 2 : 1, half / 2 ? half / 2 : 1, half};
        if (style.beats == 2) lengths = {1, 1, 2};
      }
      int at = 0, step_index = 0;
      for (std::size_t n = 0; n < lengths.size(); ++n) {
        // True on each beat of a two-beat bar, and otherwise on the first and third beats, where
        // at is 0 or 4.
        const bool strong = at % 2 == 0 && (at / 2) % (style.beats == 2 ? 1 : 2) == 0;
        const bool last = n + 1 == lengths.size();
        // Each bar starts four steps further into the 16-step contour, so bar 4 of a section
        // starts at 16 % 16 = 0 and repeats the shape of bar 0, with the same motif but over its
        // own chord.
        int target = degree + contour[static_cast<std::size_t>((in_section * 4 + step_index++) % 16)];
        if (strong || (phrase_end && last)) {
          // The nearest chord tone to where the line wants to go.
          int best = target, best_d = 99;
          for (int octave = -1; octave <= 2; ++octave) {
            for (int tone : triad) {
              const int cand = tone + 7 * octave;
              const int d = std::abs(cand - target);
              // Strictly less, so a tie goes to the lower tone, which is tried first: over the
              // tonic triad a target of 8 is as near to 7 as to 9 and becomes 7.
              if (d < best_d) best = cand, best_d = d;
            }
          }
          target = best;
          // Ends on the tonic, matching the tonic chord PlanForm puts in the last bar. The clamp
          // below leaves 7 alone.
          if (phrase_end && last && in_section == 7 && bar == bars - 1 && style.ends_home) target = 7;
        }
        // Comes after the search for a chord tone, so the range has the last word.
        target = std::clamp(target, 4, 12);  // keep the line in a singable range
        degree = target;
        const int len = lengths[n] * eighth;
        const int vel = (strong ? 100 : 88) + (phrase_end && last ? -6 : 0);
        const int key = Key(degree, 0) + (style.tonic < 60 ? 12 : 0);
        const std::uint32_t tick = static_cast<std::uint32_t>(bar * bar_ticks + at * eighth);
        // Sounding for less than the written length leaves a gap before the next note. A quarter
        // lasts 374 ticks in a march and 441 elsewhere.
        const auto sound = static_cast<std::uint32_t>(len * (style.texture == Texture::March ? 78 : 92) / 100);
        t.Note(tick, sound, channel, key, vel);
        // The doubling is on channel 3 but in the melody's own track, where Compose also puts that
        // channel's program.
        if (style.doubling >= 0) t.Note(tick, sound, 3, key + style.double_shift, vel - 18);
        at += lengths[n];
      }
    }
  }

  // Three chord voices near the middle of the keyboard, each chord voiced
  // close to the one before.
  std::array<int, 3> Voicing(int root, const std::array<int, 3>& previous) const {
    // Would stay all zero if no candidate fitted, but the window below is 24 semitones wide and no
    // inversion spans more than 9, so for the table's keys some octave fits.
    std::array<int, 3> best{};
    int best_d = 1 << 20;
    const auto triad = Triad(root);
    for (int inversion = 0; inversion < 3; ++inversion) {
      for (int octave = -2; octave <= 1; ++octave) {
        std::array<int, 3> v{};
        for (int i = 0; i < 3; ++i) {
          // Tones that wrap round the triad move up an octave to keep the voices ascending:
          // inversion 1 of {0, 2, 4} gives {2, 4, 7}.
          const int tone = triad[static_cast<std::size_t>((i + inversion) % 3)] + (i + inversion >= 3 ? 7 : 0);
          v[static_cast<std::size_t>(i)] = Key(tone, octave);
        }
        if (v[0] < 52 || v[2] > 76) continue;
        int d = 0;
        // The total distance the three voices move from the previous chord; the smallest wins,
        // which keeps the chord changes smooth.
        for (int i = 0; i < 3; ++i) d += std::abs(v[static_cast<std::size_t>(i)] - previous[static_cast<std::size_t>(i)]);
        if (d < best_d) best = v, best_d = d;
      }
    }
    return best;
  }

  void Accompaniment(SmfTrack& harmony, SmfTrack& bass) {
    // The tonic triad, used only as the starting point from which the first bar's voicing is
    // measured.
    std::array<int, 3> voices = {Key(0, -1) + 12, Key(2, -1) + 12, Key(4, -1) + 12};
    const int beat = kDivision, eighth = kDivision / 2;
    for (int bar = 0; bar < bars; ++bar) {
      const int root = chords[static_cast<std::size_t>(bar)];
      voices = Voicing(root, voices);
      const auto start = static_cast<std::uint32_t>(bar * bar_ticks);
      // Two octaves below the chord's root unless that falls under key 33: tonic 62 gives 38,
      // while tonic 55 would give 31 and plays 43 instead.
      const int bass_key = Key(root, -2) >= 33 ? Key(root, -2) : Key(root, -1);
      // The fifth above the bass, dropped an octave if it passes key 52: 38 gives 45, but 47 gives
      // 54 and so 42.
      const int fifth_key = bass_key + 7 - (bass_key + 7 > 52 ? 12 : 0);
      const bool last = bar == bars - 1;
      switch (style.texture) {
        case Texture::March:
          for (int b = 0; b < style.beats; ++b) {
            const auto tick = start + static_cast<std::uint32_t>(b * beat);
            // Two-beat bars get a bass note on both beats, root then fifth. Longer bars get one on
            // every other beat, and there it is the root each time.
            if (b % 2 == 0 || style.beats == 2) {
              bass.Note(tick, static_cast<std::uint32_t>(beat * 3 / 4), 2, b % 2 == 0 ? bass_key : fifth_key, 96);
            }
            // Chords after the beat: the band's "oom-pah".
            for (int v : voices) harmony.Note(tick + static_cast<std::uint32_t>(eighth), static_cast<std::uint32_t>(eighth * 3 / 4), 1, v, 72);
          }
          break;
        case Texture::Hymn:
          // A three-beat bar holds one chord throughout; a four-beat bar strikes it twice, with
          // the bass moving from root to fifth. The 20 ticks taken off keep repeated chords apart.
          for (int b = 0; b < style.beats; b += (style.beats == 3 ? 3 : 2)) {
            const int len = (style.beats == 3 ? 3 : 2) * beat;
            for (int v : voices) harmony.Note(start + static_cast<std::uint32_t>(b * beat), static_cast<std::uint32_t>(len - 20), 1, v, 74);
            bass.Note(start + static_cast<std::uint32_t>(b * beat), static_cast<std::uint32_t>(len - 20), 2, b == 0 ? bass_key : fifth_key, 86);
          }
          break;
        case Texture::Arpeggio: {
          // Low, middle, high, middle, with the high voice raised an octave. Each note lasts two
          // eighths and so rings on under the next one.
          const int pattern[] = {0, 1, 2, 1};
          for (int e = 0; e < style.beats * 2; ++e) {
            harmony.Note(start + static_cast<std::uint32_t>(e * eighth), static_cast<std::uint32_t>(eighth * 2), 1,
                         voices[static_cast<std::size_t>(pattern[e % 4])] + (e % 4 == 2 ? 12 : 0), 62);
          }
          bass.Note(start, static_cast<std::uint32_t>(bar_ticks - 30), 2, bass_key, 80);
          break;
        }
        case Texture::Pad:
          for (int v : voices) harmony.Note(start, static_cast<std::uint32_t>(bar_ticks - 20), 1, v, 66);
          // The chord is held while the bass moves: in a four-beat bar it plays the root at beat 0
          // and the fifth at beat 2.
          for (int b = 0; b < style.beats; b += 2) {
            bass.Note(start + static_cast<std::uint32_t>(b * beat), static_cast<std::uint32_t>(beat * 2 - 30), 2, b == 0 ? bass_key : fifth_key, 84);
          }
          break;
        case Texture::Pulse:
          for (int e = 0; e < style.beats * 2; ++e) {
            const auto tick = start + static_cast<std::uint32_t>(e * eighth);
            for (int v : voices) harmony.Note(tick, static_cast<std::uint32_t>(eighth * 2 / 3), 1, v, e % 2 ? 56 : 68);
            // The fifth falls on every second beat (e = 2, 6) and the root on the other eighths;
            // notes off the beat are softer.
            bass.Note(tick, static_cast<std::uint32_t>(eighth * 3 / 4), 2, e % 4 == 2 ? fifth_key : bass_key, e % 2 ? 74 : 90);
          }
          break;
      }
      (void)last;
    }
  }

  // Percussion on channel 10 (index 9): the band's bass drum, snare and
  // cymbals for marches, a light kit for the pulse texture.
  void Drums(SmfTrack& t) {
    constexpr int kKick = 36, kSnare = 38, kClosedHat = 42, kCrash = 49, kRide = 51;
    const int eighth = kDivision / 2;
    for (int bar = 0; bar < bars; ++bar) {
      const auto start = static_cast<std::uint32_t>(bar * bar_ticks);
      if (style.texture == Texture::March) {
        // The crash marks the start of each eight-bar section, the same unit PlanForm builds with.
        if (bar % 8 == 0) t.Note(start, kDivision, 9, kCrash, 92);
        for (int b = 0; b < style.beats; ++b) {
          const auto tick = start + static_cast<std::uint32_t>(b * kDivision);
          if (b % 2 == 0) t.Note(tick, eighth, 9, kKick, 100);
          t.Note(tick + static_cast<std::uint32_t>(eighth), eighth / 2, 9, kSnare, 78);
          if (b % 2 == 1) t.Note(tick, eighth, 9, kSnare, 92);
        }
        if (bar % 8 == 7) {  // a roll into the next phrase
          for (int s = 0; s < 4; ++s) {
            // Sixteenths across the bar's last beat, at offsets 0, 120, 240 and 360, growing in
            // velocity from 70 to 94.
            t.Note(start + static_cast<std::uint32_t>(bar_ticks - kDivision + s * eighth / 2), eighth / 2, 9, kSnare, 70 + s * 8);
          }
        }
      } else if (style.texture == Texture::Pulse) {
        if (bar % 8 == 0) t.Note(start, kDivision, 9, kCrash, 80);
        for (int e = 0; e < style.beats * 2; ++e) {
          const auto tick = start + static_cast<std::uint32_t>(e * eighth);
          // Keeps steady eighths, accented on the beat, while the kick and snare below take turns
          // on the beats.
          t.Note(tick, eighth / 2, 9, style.bpm > 120 ? kClosedHat : kRide, e % 2 ? 52 : 66);
          if (e % 4 == 0) t.Note(tick, eighth, 9, kKick, 88);
          if (e % 4 == 2) t.Note(tick, eighth, 9, kSnare, 76);
        }
      }
    }
  }

  // Returns the finished file and stores its length in *seconds, which must not be null.
  Bytes Compose(double* seconds) {
    PlanForm();
    // Track 0 holds the name, tempo and metre, 1 the melody and its doubling, 2 the harmony, 3 the
    // bass and 4 the drums. All five are made at once because references into the vector are held
    // below, and growing it would invalidate them.
    tracks.assign(5, SmfTrack());
    SmfTrack& conductor = tracks[0];
    conductor.Name(style.file);
    conductor.Tempo(0, style.bpm);
    conductor.TimeSignature(0, style.beats, 4);
    struct Part {
      int channel, program, volume, pan;
    };
    std::vector<Part> parts = {{0, style.melody, 104, 64}, {1, style.harmony, 84, 44}, {2, style.bass, 100, 64}};
    if (style.doubling >= 0) parts.push_back({3, style.doubling, 80, 84});
    for (const Part& p : parts) {
      // Channels 0 to 2 go to tracks 1 to 3; channel 3 shares track 1 with the melody.
      SmfTrack& t = tracks[static_cast<std::size_t>(p.channel == 3 ? 1 : p.channel + 1)];
      t.Program(0, p.channel, p.program);
      // Controllers 7, 10 and 91 are volume, pan (64 is the centre) and reverb. Harmony sits left
      // of centre and the doubling right, leaving the middle to melody and bass.
      t.Control(0, p.channel, 7, p.volume);
      t.Control(0, p.channel, 10, p.pan);
      t.Control(0, p.channel, 91, 40);
    }
    Melody(tracks[1], 0);
    Accompaniment(tracks[2], tracks[3]);
    if (style.texture == Texture::March || style.texture == Texture::Pulse) {
      tracks[4].Control(0, 9, 7, 96);
      tracks[4].Control(0, 9, 91, 30);
      Drums(tracks[4]);
    } else {
      // The other textures have no drums, so their empty track is left out of the file.
      tracks.pop_back();
    }
    // Taken from the bar count and not from the last note, which stops short of the bar line, so
    // that a repeat starts in time.
    const auto end = static_cast<std::uint32_t>(bars * bar_ticks);
    *seconds = bars * style.beats * 60.0 / style.bpm;
    return Smf_File(kDivision, tracks, end);
  }
};

}  // namespace

std::vector<Tune> Tunes_Compose() {
  std::vector<Tune> tunes;
  const auto& styles = Styles();
  for (int n = 0; n < kTuneCount; ++n) {
    // The seed depends only on n, so a tune does not change when another row's settings do.
    Composer c(styles[static_cast<std::size_t>(n)], static_cast<std::uint32_t>(n * 7 + 3));
    Tune t;
    t.file = styles[static_cast<std::size_t>(n)].file;
    t.smf = c.Compose(&t.seconds);
    tunes.push_back(std::move(t));
  }
  return tunes;
}

}  // namespace forge::sound
