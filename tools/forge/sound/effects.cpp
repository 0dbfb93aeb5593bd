/*
 * Builds short mono sound effects from arithmetic alone. A name is looked up in a table of
 * recipes; the matching recipe draws tones, bells, noise bursts and crowds into a fresh mixing
 * buffer, and the finished buffer goes to Pcm_Finish with the recipe's peak level. Layers add up
 * sample by sample, so a recipe may place them in any time order. Random values within one effect
 * come from a single generator seeded by the recipe's position in the table, so adding, removing
 * or reordering draws changes the noise that follows, and moving a recipe changes its seed.
 */
#include "tools/forge/sound/effects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace forge::sound {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A small deterministic noise source (xorshift32), one per effect.
class Noise {
 public:
  // A zero state would stay zero through every shift and xor and yield a constant -1, so a zero
  // seed is replaced. From a non-zero state the generator never reaches zero.
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  double Next() {  // -1..1
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The state runs from 1 to 2^32 - 1, so dividing by 2^31 and subtracting 1 gives values
    // strictly between -1 and 1.
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
  }
  // Maps Next() linearly onto lo..hi and uses up one draw. With 0.3 and 1.0, a draw of 0 gives
  // 0.65.
  double Uniform(double lo, double hi) { return lo + (hi - lo) * (Next() + 1.0) / 2.0; }

 private:
  std::uint32_t state_;
};

// A second-order filter (the usual bilinear recipes).
class Biquad {
 public:
  enum Type { LowPass, HighPass, BandPass };
  Biquad(Type type, double freq, double q) { Set(type, freq, q); }
  // Replaces the coefficients but leaves the stored past samples alone, so a running filter can be
  // retuned in the middle of a sound without restarting. q must not be zero, as it divides alpha;
  // a larger q narrows the band.
  void Set(Type type, double freq, double q) {
    // The clamp keeps the corner below half the sample rate, where the formulas stop working: at
    // 22,050 Hz the highest corner is 9922.5 Hz.
    const double w = 2 * kPi * std::clamp(freq, 10.0, kRate * 0.45) / kRate;
    const double alpha = std::sin(w) / (2 * q), c = std::cos(w);
    double b0, b1, b2;
    switch (type) {
      case LowPass: b0 = (1 - c) / 2; b1 = 1 - c; b2 = (1 - c) / 2; break;
      case HighPass: b0 = (1 + c) / 2; b1 = -(1 + c); b2 = (1 + c) / 2; break;
      default: b0 = alpha; b1 = 0; b2 = -alpha; break;
    }
    // Dividing everything by a0 here saves Run a division for each sample. For the band-pass it
    // also makes the gain at the centre exactly 1, whatever q is.
    const double a0 = 1 + alpha;
    b0_ = b0 / a0; b1_ = b1 / a0; b2_ = b2 / a0;
    a1_ = -2 * c / a0; a2_ = (1 - alpha) / a0;
  }
  double Run(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The history shifts oldest first; writing x1_ before x2_ has taken its value would lose a
    // sample of delay.
    x2_ = x1_; x1_ = x; y2_ = y1_; y1_ = y;
    return y;
  }

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Converts seconds to whole samples, rounding down: 0.07 s at 22,050 Hz is 1543.5 and gives 1543.
// Negative times become 0, so such a layer starts at the beginning or has no length.
std::size_t Frames(double seconds) { return static_cast<std::size_t>(std::max(0.0, seconds) * kRate); }

// The effect under construction: a buffer that grows to hold what is
// mixed into it.
class Mix {
 public:
  explicit Mix(std::uint32_t seed) : noise_(seed) {}
  Samples& Out() { return s_; }
  Noise& Rng() { return noise_; }

  // Adds to what is already there instead of overwriting it, which is how layers overlap. Gaps
  // left by a late start are filled with silence. Nothing is clipped here, so sums may go beyond
  // -1..1 until Pcm_Finish gets the buffer.
  void Add(std::size_t at, double v) {
    if (at >= s_.size()) s_.resize(at + 1, 0.0f);
    s_[at] += static_cast<float>(v);
  }
  // Appends silence after the current end, so it belongs after the last layer; a later Add at an
  // earlier position would still mix in before it.
  void Pad(double seconds) { s_.resize(s_.size() + Frames(seconds), 0.0f); }

  // A tone gliding from f0 to f1 with attack, exponential decay (tau, 0 =
  // none) and a linear release over the last 10 %; shape 0 sine, 1 a soft
  // square, 2 a bright saw (a few harmonics), 3 a triangle.
  void Tone(double start, double dur, double f0, double f1, double amp, double attack, double tau, int shape = 0,
            double vibrato = 0, double vib_rate = 5.5) {
    const std::size_t n = Frames(dur), at = Frames(start);
    double phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / kRate;
      // The glide is linear in Hz and stops one step short of f1. vibrato is a depth in Hz, not a
      // ratio: 2900 Hz with a vibrato of 120 swings between 2780 and 3020.
      const double f = f0 + (f1 - f0) * (static_cast<double>(i) / std::max<std::size_t>(1, n)) +
                       vibrato * std::sin(2 * kPi * vib_rate * t);
      // The phase is summed step by step because the frequency changes; computing it as frequency
      // times time would bend the pitch wrongly during a glide.
      phase += 2 * kPi * f / kRate;
      double v = 0;
      switch (shape) {
        case 1:
          // Odd harmonics 1, 3, 5 and 7 at strength 1/h are the start of a square wave's series;
          // stopping at 7 rounds its edges.
          for (int h = 1; h <= 7; h += 2) v += std::sin(phase * h) / h;
          v *= 0.9;
          break;
        case 2:
          for (int h = 1; h <= 8; ++h) v += std::sin(phase * h) / h * (h % 2 ? 1.0 : 0.7);
          v *= 0.6;
          break;
        // The arcsine of a sine is a triangle between -pi/2 and pi/2; the factor 2/pi brings it to
        // -1..1.
        case 3: v = 2 / kPi * std::asin(std::sin(phase)); break;
        default: v = std::sin(phase); break;
      }
      Add(at + i, v * amp * Envelope(t, dur, attack, tau));
    }
  }

  // A struck bell or glass: inharmonic partials with their own decays.
  void Bell(double start, double freq, double dur, double amp) {
    static constexpr double kRatio[] = {1.0, 2.0, 2.76, 4.07, 5.4};
    static constexpr double kGain[] = {1.0, 0.45, 0.35, 0.18, 0.1};
    for (int p = 0; p < 5; ++p) {
      // Each higher partial is weaker and dies sooner. For a bell of 0.5 s the decay constants run
      // 0.25, 0.143, 0.1, 0.077 and 0.0625 s, so the sound starts bright and ends close to the
      // plain note.
      Tone(start, dur, freq * kRatio[p], freq * kRatio[p], amp * kGain[p], 0.002, dur / (2.0 + p * 1.5));
    }
  }

  // Filtered noise: band-pass around centre (moving to centre_end) with
  // attack and decay.
  void Burst(double start, double dur, double centre, double centre_end, double q, double amp, double attack,
             double tau) {
    const std::size_t n = Frames(dur), at = Frames(start);
    // Each burst gets its own filter with an empty history, so no ringing carries over from an
    // earlier burst.
    Biquad bp(Biquad::BandPass, centre, q);
    for (std::size_t i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / kRate;
      // The sweep retunes once in 32 samples, about 1.5 ms, which spares a sine and cosine for
      // each sample. Passing the same value for both centres keeps the band fixed and skips this
      // work.
      if (centre_end != centre && i % 32 == 0) {
        bp.Set(Biquad::BandPass, centre + (centre_end - centre) * static_cast<double>(i) / static_cast<double>(n), q);
      }
      Add(at + i, bp.Run(noise_.Next()) * amp * Envelope(t, dur, attack, tau));
    }
  }

  // A thump: a low sine dropping in pitch plus a short noise click.
  void Thump(double start, double freq, double dur, double amp, double click) {
    // The pitch falls from 1.6 times freq to freq over the whole length, 144 to 90 Hz for a freq
    // of 90, while the decay constant is a quarter of it. Much of the sound is therefore heard
    // above freq.
    Tone(start, dur, freq * 1.6, freq, amp, 0.001, dur / 4);
    Burst(start, 0.03, 2500, 2500, 0.7, click, 0.0005, 0.006);
  }

  // A crowd: many voices of band-passed noise whose loudness wanders, with
  // a swell from `from` to `to` of the full level over the length.
  void Crowd(double start, double dur, double amp, double from, double to, double brightness = 1.0) {
    const std::size_t n = Frames(dur), at = Frames(start);
    static constexpr double kFormant[] = {380, 620, 850, 1150, 1700, 2400};
    std::vector<Biquad> bands;
    std::vector<double> level(6), target(6);
    for (double f : kFormant) bands.emplace_back(Biquad::BandPass, f * brightness, 2.5);
    Biquad body(Biquad::LowPass, 3000 * brightness, 0.7);
    for (std::size_t i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / kRate;
      // Each band gets a new loudness to aim for every 2205 samples, a tenth of a second at 22,050
      // Hz. The first pass draws at once, so the targets are set before they are used.
      if (i % 2205 == 0) {
        for (double& g : target) g = noise_.Uniform(0.3, 1.0);
      }
      double v = 0;
      // One noise sample feeds all the bands; they differ only in their filters and their
      // wandering levels.
      const double x = noise_.Next();
      for (std::size_t b = 0; b < bands.size(); ++b) {
        // Closes 0.05 % of the gap per sample, a time constant of 2000 samples or about 0.09 s.
        // The levels glide between targets without steps, and rise from zero at the start.
        level[b] += (target[b] - level[b]) * 0.0005;
        v += bands[b].Run(x) * level[b];
      }
      v = body.Run(v * 0.8 + x * 0.05);
      // The swell reaches `to` after 60 % of the length and stays there. For 5 s from 0.4 to 1.0
      // it stands at 0.7 after 1.5 s and at 1.0 from 3 s on. The lower bound of 0.1 s avoids a
      // division by zero.
      const double swell = from + (to - from) * std::min(1.0, t / std::max(0.1, dur * 0.6));
      Add(at + i, v * amp * swell * Envelope(t, dur, 0.15, 0));
    }
  }

  // Applause: claps (short bright noise bursts) at random moments.
  void Applause(double start, double dur, double density, double amp) {
    const std::size_t claps = static_cast<std::size_t>(dur * density);
    for (std::size_t c = 0; c < claps; ++c) {
      // A clap lasts 0.04 s, so drawing its start no later than dur - 0.05 keeps it inside the
      // length. dur must be above 0.05 for the range to make sense.
      const double t = noise_.Uniform(0, dur - 0.05);
      // Claps grow over the first 0.3 s and thin out over the last 40 %. With a dur of 2 s the
      // fall begins at 1.2 s and is at one half by 1.6 s.
      const double fade = std::min({1.0, t / 0.3, (dur - t) / (dur * 0.4)});
      Burst(start + t, 0.04, noise_.Uniform(900, 2600), 0, 1.2, amp * fade * noise_.Uniform(0.4, 1.0), 0.0005,
            0.008);
    }
  }

 private:
  // Multiplies attack, decay and release. An attack of 0 starts at full level and a tau of 0 holds
  // it. The release takes the last tenth down to zero so the sound does not end in a click: a tone
  // of 0.14 s starts to fade at 0.126 s.
  static double Envelope(double t, double dur, double attack, double tau) {
    double e = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    if (tau > 0) e *= std::exp(-t / tau);
    const double release = dur * 0.1;
    if (t > dur - release && release > 0) e *= std::max(0.0, (dur - t) / release);
    return e;
  }

  Samples s_;
  Noise noise_;
};

// Equal-tempered note frequency; 69 = A4.
double Note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Notes start `step` apart and overlap when note_len is longer. The total is (count - 1) * step +
// note_len: four notes at 0.08 with 0.25 last 0.49 s.
void Arpeggio(Mix& m, std::initializer_list<int> notes, double step, double note_len, double amp, int shape) {
  double t = 0;
  for (int n : notes) {
    m.Tone(t, note_len, Note(n), Note(n), amp, 0.004, note_len / 3, shape);
    t += step;
  }
}

void Chimes(Mix& m, std::initializer_list<int> notes, double step, double len, double amp) {
  double t = 0;
  for (int n : notes) {
    m.Bell(t, Note(n), len, amp);
    t += step;
  }
}

// The high-school siren: a motor siren rising, holding and dying away.
void Siren(Mix& m, double dur) {
  const std::size_t n = Frames(dur);
  double phase = 0;
  Biquad tone(Biquad::LowPass, 2200, 0.8);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // rise takes 1.6 s from the start and fall the last 1.8 s. At 6 s the pitch holds near 700 Hz
    // from 1.6 to 4.2 s; at 3.2 s the two overlap and it peaks near 666 Hz after 1.4 s.
    const double rise = std::min(1.0, t / 1.6), fall = std::min(1.0, (dur - t) / 1.8);
    const double f = 180 + 520 * std::sqrt(rise) * fall + 4 * std::sin(2 * kPi * 4.2 * t);
    phase += 2 * kPi * f / kRate;
    double v = 0;
    for (int h = 1; h <= 6; ++h) v += std::sin(phase * h) / (h * 1.3);
    // The factor 1.5 keeps the loudness full until fall drops below two thirds, so the pitch sinks
    // for 0.6 s before the sound starts to fade over its last 1.2 s.
    m.Add(i, tone.Run(v) * 0.5 * std::min(1.0, t / 0.3) * std::min(1.0, fall * 1.5));
  }
}

struct Recipe {
  EffectInfo info;
  double peak_dbfs;
  std::function<void(Mix&)> make;
};

// Built on the first call and kept for the rest of the program. The order matters twice:
// Effects_List hands it out, and Effect_Make seeds the noise from the index.
const std::vector<Recipe>& Recipes() {
  static const std::vector<Recipe> recipes = {
      // Screen sounds.
      {{"Se00.wav", EffectKind::Click}, -6, [](Mix& m) { Chimes(m, {88, 93}, 0.07, 0.25, 0.5); }},
      {{"Se00b.wav", EffectKind::Click}, -7, [](Mix& m) { m.Bell(0, Note(91), 0.25, 0.6); }},
      {{"Se01.wav", EffectKind::Click}, -8,
       [](Mix& m) {
         m.Tone(0, 0.06, 2000, 1700, 0.6, 0.001, 0.015);
         m.Burst(0, 0.02, 4000, 4000, 1, 0.4, 0.0005, 0.004);
       }},
      {{"Se01b.wav", EffectKind::Click}, -8, [](Mix& m) { m.Tone(0, 0.07, 1200, 1000, 0.6, 0.001, 0.018); }},
      {{"Se02.wav", EffectKind::Click}, -9, [](Mix& m) { m.Burst(0, 0.25, 1200, 5000, 1.5, 1.0, 0.05, 0.08); }},
      {{"Se02a.wav", EffectKind::Click}, -9, [](Mix& m) { m.Burst(0, 0.16, 2500, 7000, 1.5, 1.0, 0.03, 0.05); }},
      {{"Se02b.wav", EffectKind::Impact}, -6, [](Mix& m) { m.Thump(0, 90, 0.3, 0.9, 0.3); }},
      {{"Se02c.wav", EffectKind::Impact}, -6,
       [](Mix& m) {
         m.Thump(0, 95, 0.2, 0.9, 0.3);
         m.Thump(0.16, 80, 0.3, 0.9, 0.3);
       }},
      {{"Se03.wav", EffectKind::Jingle}, -6, [](Mix& m) { Chimes(m, {76, 72, 74, 67}, 0.45, 1.2, 0.5); }},
      {{"Se04.wav", EffectKind::Jingle}, -7, [](Mix& m) { Arpeggio(m, {72, 76, 79, 84}, 0.08, 0.25, 0.5, 3); }},
      {{"Se05.wav", EffectKind::Jingle}, -7, [](Mix& m) { Arpeggio(m, {84, 79, 76, 72}, 0.08, 0.25, 0.5, 3); }},
      {{"Se06.wav", EffectKind::Click}, -8, [](Mix& m) { m.Tone(0, 0.12, 400, 1300, 0.7, 0.002, 0.05); }},
      {{"Se07.wav", EffectKind::Click}, -8, [](Mix& m) { m.Tone(0, 0.3, 900, 220, 0.7, 0.003, 0.12, 3); }},
      {{"Se08.wav", EffectKind::Click}, -9,
       [](Mix& m) { m.Tone(0, 0.6, 2900, 2900, 0.6, 0.01, 0, 0, 120, 28); }},
      {{"Se09a.wav", EffectKind::Impact}, -7,
       [](Mix& m) {
         m.Thump(0, 180, 0.12, 0.8, 0.5);
         m.Thump(0.18, 180, 0.12, 0.8, 0.5);
       }},
      {{"Se09b.wav", EffectKind::Click}, -10, [](Mix& m) { m.Burst(0, 0.6, 600, 300, 0.8, 1.0, 0.1, 0); }},
      {{"Se10.wav", EffectKind::Impact}, -8,
       [](Mix& m) {
         for (int i = 0; i < 4; ++i) m.Thump(i * 0.28, 110, 0.12, 0.7, 0.4);
       }},
      {{"Se11.wav", EffectKind::Click}, -9,
       [](Mix& m) {
         for (int i = 0; i < 3; ++i) m.Burst(i * 0.09, 0.04, 3000, 3000, 2, 1.0, 0.0005, 0.01);
       }},
      {{"Se12.wav", EffectKind::Jingle}, -7, [](Mix& m) { Chimes(m, {100, 103}, 0.09, 0.5, 0.5); }},
      {{"Se13.wav", EffectKind::Impact}, -7,
       [](Mix& m) {
         m.Thump(0, 55, 0.18, 1.0, 0.05);
         m.Thump(0.2, 50, 0.25, 0.8, 0.05);
       }},
      {{"Se14.wav", EffectKind::Jingle}, -9,
       [](Mix& m) {
         // Steps of 5 modulo 12 scatter ten different notes within one octave: offsets 0, 5, 10,
         // 3, 8 and so on. The last bell starts at 0.63 s and ends at 0.98 s.
         for (int i = 0; i < 10; ++i) m.Bell(i * 0.07, Note(96 + (i * 5) % 12), 0.35, 0.35);
       }},
      {{"Se15.wav", EffectKind::Click}, -10, [](Mix& m) { m.Tone(0, 0.3, 150, 150, 0.6, 0.005, 0, 1); }},
      {{"Se16.wav", EffectKind::Jingle}, -6,
       [](Mix& m) {
         m.Tone(0, 0.14, Note(67), Note(67), 0.5, 0.01, 0, 2);
         m.Tone(0.15, 0.14, Note(72), Note(72), 0.5, 0.01, 0, 2);
         m.Tone(0.3, 0.14, Note(76), Note(76), 0.5, 0.01, 0, 2);
         // Only the held last note has a decay and a vibrato, 3 Hz deep at 5.5 swings a second.
         m.Tone(0.45, 0.7, Note(79), Note(79), 0.5, 0.01, 0.5, 2, 3, 5.5);
       }},
      {{"Se17.wav", EffectKind::Jingle}, -8, [](Mix& m) { Arpeggio(m, {60, 64, 67, 72, 76, 79, 84}, 0.05, 0.15, 0.4, 1); }},
      {{"Se18.wav", EffectKind::Crowd}, -12,
       [](Mix& m) {
         m.Burst(0, 2.0, 400, 900, 0.7, 1.0, 0.5, 0);
         m.Burst(0.5, 1.5, 900, 500, 1.5, 0.5, 0.5, 0);
       }},
      {{"Se19.wav", EffectKind::Crowd}, -14,
       [](Mix& m) {
         m.Burst(0, 2.0, 5000, 5000, 0.5, 0.6, 0.3, 0);
         for (int i = 0; i < 120; ++i) {
           m.Burst(m.Rng().Uniform(0, 1.9), 0.01, m.Rng().Uniform(2000, 6000), 0, 2, 0.6, 0.0005, 0.002);
         }
       }},
      {{"Se20.wav", EffectKind::Click}, -8,
       [](Mix& m) {
         m.Burst(0, 0.03, 3500, 3500, 1.5, 1.0, 0.0005, 0.006);
         m.Burst(0.09, 0.04, 2500, 2500, 1.5, 0.8, 0.0005, 0.008);
       }},
      {{"Se21.wav", EffectKind::Crowd}, -14, [](Mix& m) { m.Crowd(0, 2.5, 1.0, 0.6, 0.7, 0.8); }},
      {{"Se22.wav", EffectKind::Crowd}, -10, [](Mix& m) { m.Applause(0, 2.0, 90, 0.8); }},
      {{"Se23.wav", EffectKind::Crowd}, -8, [](Mix& m) { m.Crowd(0, 3.0, 1.0, 0.5, 1.0); }},
      {{"Se24.wav", EffectKind::Crowd}, -9,
       [](Mix& m) {
         // The strikes grow from 0.4 to about 0.88; the last ends at 1.44 s, just before the thump
         // at 1.45 s.
         for (int i = 0; i < 24; ++i) {
           m.Burst(i * 0.06, 0.06, 3000, 3000, 0.8, 0.4 + 0.5 * i / 24.0, 0.001, 0.02);
         }
         m.Thump(1.45, 60, 0.5, 1.0, 0.5);
       }},
      {{"Se25a.wav", EffectKind::Crowd}, -6, [](Mix& m) { Siren(m, 6.0); }},
      {{"Se25b.wav", EffectKind::Crowd}, -6, [](Mix& m) { Siren(m, 3.2); }},
      // The catcher's mitt and the fielders' gloves.
      {{"Se26.wav", EffectKind::Impact}, -3,
       [](Mix& m) {
         m.Thump(0, 170, 0.22, 1.0, 0.9);
         m.Burst(0, 0.08, 1400, 900, 1.0, 0.8, 0.0005, 0.02);
       }},
      {{"Se27.wav", EffectKind::Impact}, -6,
       [](Mix& m) {
         m.Thump(0, 150, 0.2, 0.9, 0.5);
         m.Burst(0, 0.06, 1000, 700, 1.0, 0.5, 0.001, 0.015);
       }},
      {{"Se28.wav", EffectKind::Impact}, -6,
       [](Mix& m) {
         m.Thump(0, 200, 0.15, 0.8, 0.6);
         m.Burst(0, 0.05, 1800, 1200, 1.0, 0.6, 0.0005, 0.012);
       }},
      {{"Se29.wav", EffectKind::Impact}, -6, [](Mix& m) { m.Bell(0, 1700, 0.5, 0.8); }},
      {{"Se30.wav", EffectKind::Impact}, -8, [](Mix& m) { m.Thump(0, 120, 0.12, 0.8, 0.2); }},
      {{"Se31.wav", EffectKind::Impact}, -10, [](Mix& m) { m.Burst(0, 0.6, 800, 400, 0.6, 1.0, 0.02, 0.25); }},
      {{"Se32.wav", EffectKind::Click}, -10, [](Mix& m) { m.Burst(0, 0.3, 600, 2500, 2.0, 1.0, 0.12, 0); }},
      // The metal bat meeting the ball.
      {{"Se33.wav", EffectKind::Impact}, -2,
       [](Mix& m) {
         m.Burst(0, 0.03, 3000, 3000, 0.5, 1.0, 0.0003, 0.006);
         // Three partials that are not whole multiples of one another sound metallic, and the
         // higher ones fade faster.
         m.Tone(0, 0.5, 2150, 2150, 0.6, 0.0005, 0.09);
         m.Tone(0, 0.5, 3480, 3480, 0.4, 0.0005, 0.06);
         m.Tone(0, 0.5, 5230, 5230, 0.2, 0.0005, 0.04);
         m.Thump(0, 300, 0.1, 0.5, 0);
       }},
      {{"Se34.wav", EffectKind::Click}, -9,
       [](Mix& m) { m.Tone(0, 1.0, 3100, 3100, 0.6, 0.02, 0, 0, 150, 30); }},
      {{"Se35.wav", EffectKind::Jingle}, -6,
       [](Mix& m) {
         m.Bell(0, 110, 2.0, 0.7);
         m.Bell(0, 163, 2.0, 0.4);
       }},
      {{"Se36.wav", EffectKind::Impact}, -4, [](Mix& m) { m.Thump(0, 75, 0.6, 1.0, 0.4); }},
      {{"Se37.wav", EffectKind::Crowd}, -8, [](Mix& m) { m.Crowd(0, 1.5, 1.0, 0.3, 1.0, 1.2); }},
      {{"Se38.wav", EffectKind::Crowd}, -10, [](Mix& m) { m.Crowd(0, 1.5, 1.0, 1.0, 0.2, 0.7); }},
      {{"Se39.wav", EffectKind::Jingle}, -9,
       [](Mix& m) {
         for (int i = 0; i < 4; ++i) m.Burst(i * 0.5, 0.03, i % 2 ? 2000 : 2600, 0, 3, 1.0, 0.0005, 0.006);
       }},
      {{"Se40.wav", EffectKind::Jingle}, -10,
       [](Mix& m) {
         for (int r = 0; r < 2; ++r) {
           // Sixteen tones of 0.05 s alternate between 880 and 960 Hz for 0.8 s; the second round
           // starts at 1.2 s, leaving 0.4 s of silence.
           for (int i = 0; i < 16; ++i) {
             const double f = i % 2 ? 480 : 440;
             m.Tone(r * 1.2 + i * 0.05, 0.05, f * 2, f * 2, 0.5, 0.002, 0, 1);
           }
         }
       }},
      {{"Se41.wav", EffectKind::Click}, -8,
       [](Mix& m) {
         m.Tone(0, 0.08, Note(81), Note(81), 0.5, 0.003, 0.03);
         m.Tone(0.08, 0.12, Note(88), Note(88), 0.5, 0.003, 0.05);
       }},
      {{"Se41b.wav", EffectKind::Click}, -8,
       [](Mix& m) {
         m.Tone(0, 0.08, Note(88), Note(88), 0.5, 0.003, 0.03);
         m.Tone(0.08, 0.12, Note(81), Note(81), 0.5, 0.003, 0.05);
       }},
      {{"Se42.wav", EffectKind::Click}, -9,
       [](Mix& m) {
         m.Bell(0, 2600, 0.4, 0.6);
         m.Bell(0.12, 3100, 0.4, 0.4);
       }},
      {{"Se43.wav", EffectKind::Jingle}, -10,
       [](Mix& m) {
         // 7 and 19 share no factor, so the sixteen notes are all different.
         for (int i = 0; i < 16; ++i) m.Bell(i * 0.04, Note(84 + (i * 7) % 19), 0.3, 0.3);
       }},
      {{"Se44.wav", EffectKind::Impact}, -5,
       [](Mix& m) {
         m.Thump(0, 90, 0.25, 1.0, 0.8);
         m.Burst(0, 0.1, 700, 300, 0.7, 0.6, 0.001, 0.03);
       }},
      {{"Se45.wav", EffectKind::Impact}, -9, [](Mix& m) { m.Burst(0, 0.5, 2500, 900, 0.5, 1.0, 0.003, 0.15); }},
      {{"Se46.wav", EffectKind::Click}, -8, [](Mix& m) { m.Tone(0, 0.35, 250, 700, 0.7, 0.005, 0.2, 3, 30, 12); }},
      {{"Se47.wav", EffectKind::Click}, -12, [](Mix& m) { m.Tone(0, 0.1, 1000, 1000, 0.6, 0.003, 0, 1); }},
      {{"Se48.wav", EffectKind::Click}, -12,
       [](Mix& m) {
         m.Tone(0, 0.08, 1000, 1000, 0.6, 0.003, 0, 1);
         m.Tone(0.13, 0.08, 1000, 1000, 0.6, 0.003, 0, 1);
       }},
      {{"Se49.wav", EffectKind::Jingle}, -8, [](Mix& m) { Chimes(m, {91, 88, 84}, 0.1, 0.5, 0.4); }},
      {{"Se49b.wav", EffectKind::Jingle}, -8, [](Mix& m) { Chimes(m, {84, 88, 91}, 0.1, 0.5, 0.4); }},
      {{"Se50.wav", EffectKind::Impact}, -7,
       [](Mix& m) {
         m.Thump(0, 220, 0.1, 0.8, 0.6);
         m.Thump(0.15, 220, 0.1, 0.8, 0.6);
         m.Thump(0.45, 220, 0.1, 0.8, 0.6);
       }},
      // A home run: the stands erupt.
      {{"Se51.wav", EffectKind::Crowd}, -4,
       [](Mix& m) {
         m.Crowd(0, 5.0, 1.0, 0.4, 1.0, 1.15);
         // Starting at 1 s with a length of 4 s, the applause ends together with the crowd.
         m.Applause(1.0, 4.0, 120, 0.5);
       }},
      {{"Se52.wav", EffectKind::Jingle}, -6,
       [](Mix& m) {
         const int notes[] = {67, 67, 67, 72, 76, 79};
         const double at[] = {0, 0.12, 0.24, 0.36, 0.6, 0.84};
         for (int i = 0; i < 6; ++i) {
           // Notes of 0.11 s on a 0.12 s grid leave a small gap, so the three repeated notes stay
           // separate; the last is held and decays.
           m.Tone(at[i], i == 5 ? 0.9 : 0.11, Note(notes[i]), Note(notes[i]), 0.5, 0.01, i == 5 ? 0.6 : 0, 2);
         }
       }},
      // The ball bouncing on the field.
      {{"SE53.wav", EffectKind::Impact}, -8,
       [](Mix& m) {
         m.Thump(0, 130, 0.15, 0.9, 0.3);
         m.Burst(0, 0.06, 900, 500, 0.8, 0.3, 0.001, 0.02);
       }},
      {{"SE54.wav", EffectKind::Click}, -10, [](Mix& m) { m.Burst(0, 0.22, 700, 2200, 1.8, 1.0, 0.06, 0); }},
      // The teams have lined up: applause.
      {{"sensyu3.wav", EffectKind::Crowd}, -8,
       [](Mix& m) {
         m.Applause(0, 3.0, 140, 0.8);
         m.Crowd(0, 3.0, 0.25, 0.6, 1.0);
       }},
      {{"luck.wav", EffectKind::Jingle}, -7,
       [](Mix& m) {
         Arpeggio(m, {72, 76, 79, 84}, 0.09, 0.3, 0.35, 1);
         m.Bell(0.36, Note(96), 0.6, 0.4);
       }},
      {{"unluck.wav", EffectKind::Jingle}, -7,
       [](Mix& m) {
         Arpeggio(m, {71, 68, 65, 62}, 0.14, 0.35, 0.4, 3);
         // 0.56 s is the fifth step of 0.14 s, so this tone continues the falling run, then slides
         // down a semitone.
         m.Tone(0.56, 0.5, Note(59), Note(58), 0.4, 0.01, 0.25, 3);
       }},
      {{"ochiru.wav", EffectKind::Jingle}, -8,
       [](Mix& m) { m.Tone(0, 1.0, 1500, 180, 0.7, 0.01, 0, 0, 12, 6); }},
  };
  return recipes;
}

// Folds only the letters A to Z, independent of the locale, so "se53.WAV" finds "SE53.wav".
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

const EffectInfo* Effects_List(int* count) {
  // A static copy of the names and kinds, so the returned pointer stays valid while the program
  // runs. count is written without a check and must not be null.
  static const std::vector<EffectInfo> list = [] {
    std::vector<EffectInfo> out;
    for (const Recipe& r : Recipes()) out.push_back(r.info);
    return out;
  }();
  *count = static_cast<int>(list.size());
  return list.data();
}

Pcm16 Effect_Make(std::string_view name) {
  const auto& recipes = Recipes();
  for (std::size_t i = 0; i < recipes.size(); ++i) {
    if (!SameName(recipes[i].info.name, name)) continue;
    // A fresh Mix with a seed fixed by the index makes repeated calls start from the same state.
    // The factor 7919 gives neighbouring recipes different seeds.
    Mix m(0x5EED0000u + static_cast<std::uint32_t>(i) * 7919u);
    recipes[i].make(m);
    // Ends the effect with 220 samples of silence; this has to follow make, which sets the length.
    m.Pad(0.01);
    return Pcm_Finish(m.Out(), recipes[i].peak_dbfs);
  }
  return {};
}

}  // namespace forge::sound
