/*
 * Draws four short animations from plain shapes, sets each to a composed tune and packs them as
 * AVI files. A drawing function paints a whole frame from its number alone, reseeding its
 * generators each time, so no frame depends on an earlier one. Movie_Specs ties each function to a
 * file, a tune and a length, and Movie_Build runs an entry through AviWriter. RenderTune plays the
 * tune through the platform's global audio state, which it resets, so it must not run beside other
 * sound. The contact sheet decodes files already in the folder, so the movies must be written
 * first.
 */
#include "tools/forge/movie/movies.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "platform/audio.h"
#include "platform/avi.h"
#include "platform/headless.h"
#include "platform/midi_file.h"
#include "platform/midi_synth.h"
#include "tools/forge/sound/pcm.h"
#include "tools/forge/sound/tunes.h"

namespace forge::movie {
namespace {

using art::Canvas;
using art::Near;
using art::Rgb;

// Size and frame rate must agree with the defaults of MovieFormat, because the writers here are
// made without a format.
constexpr int kW = 320;
constexpr int kH = 240;
constexpr int kFps = 15;
constexpr double kPi = 3.14159265358979323846;

// A small generator of our own, so every drawing is the same on every run.
struct Lcg {
  std::uint32_t s;
  std::uint32_t Next() {
    s = s * 1103515245u + 12345u;
    // The low bits of such a generator repeat after very few steps (the lowest merely alternates),
    // so the bottom eight are dropped. The result lies in 0 to 0xFFFFFF.
    return (s >> 8) & 0xFFFFFF;
  }
  int Range(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
};

void Sky(Canvas& c, Rgb top, Rgb bottom, int height) {
  art::Gradient(c, 0, 0, kW, height, art::Ramp(top, bottom, 8));
}

// At s = 1 the three overlapping ellipses fill a box 60 wide and 30 high with its top left corner
// at (x, y).
void Cloud(Canvas& c, double x, double y, double s, std::uint8_t colour) {
  art::FillEllipse(c, x, y + 8 * s, 60 * s, 22 * s, colour);
  art::FillEllipse(c, x + 12 * s, y, 30 * s, 26 * s, colour);
  art::FillEllipse(c, x + 28 * s, y + 3 * s, 26 * s, 22 * s, colour);
}

// The stands: a band of crowd dots over a dark ground, the same every frame.
void Stands(Canvas& c, int top, int bottom) {
  art::FillRect(c, 0, top, kW, bottom - top, Near(70, 74, 86));
  // The fixed seed also keeps the files small: a crowd that changed would have to be coded anew in
  // every frame.
  Lcg g{7};
  const std::uint8_t shirts[] = {Near(230, 230, 230), Near(200, 60, 60), Near(60, 90, 190), Near(230, 200, 80),
                                 Near(150, 150, 160)};
  for (int y = top + 2; y < bottom - 1; y += 3) {
    // Rows are 3 apart, so y / 3 is odd and even by turns and every other row starts one pixel
    // further right.
    for (int x = (y / 3) % 2; x < kW; x += 3) {
      c.Set(x, y, shirts[g.Range(5)]);
      c.Set(x, y - 1, Near(205, 160, 120));
    }
  }
  art::FillRect(c, 0, bottom - 3, kW, 3, Near(40, 90, 60));  // the fence
}

// The field from the stands: mown stripes, the infield, bases and mound.
void Field(Canvas& c, int top) {
  const std::uint8_t light = Near(70, 160, 70);
  const std::uint8_t dark = Near(55, 135, 60);
  for (int y = top; y < kH; ++y) art::FillRect(c, 0, y, kW, 1, ((y - top) / 12) % 2 ? light : dark);
  const std::uint8_t dirt = Near(190, 140, 90);
  // The nearest corner lies 30 rows below the picture, which is why only three bases are drawn.
  // The smaller grass diamond on top leaves a band of dirt around it.
  art::FillPolygon(c, {{160, top + 20.0}, {262, top + 70.0}, {160, kH + 30.0}, {58, top + 70.0}}, dirt);
  art::FillPolygon(c, {{160, top + 34.0}, {236, top + 72.0}, {160, kH + 10.0}, {84, top + 72.0}}, light);
  art::FillEllipse(c, 148, top + 62, 24, 12, dirt);
  const std::uint8_t white = art::kWhite;
  for (const art::Pt b : {art::Pt{160, top + 24.0}, art::Pt{256, top + 70.0}, art::Pt{64, top + 70.0}}) {
    art::FillRect(c, static_cast<int>(b.x) - 3, static_cast<int>(b.y) - 2, 6, 4, white);
  }
}

void Stadium(Canvas& c) {
  Sky(c, {70, 130, 220}, {170, 210, 245}, 70);
  Stands(c, 70, 110);
  Field(c, 110);
}

// A player seen from the side: cap, head, body in the uniform, legs; the
// throwing or swinging arm at `arm` radians (0 points right).
void Player(Canvas& c, double x, double y, double s, Rgb uniform, double arm, bool facing_right) {
  // x is the middle of the body and y its top edge. At scale s the cap reaches up to y - 16s and
  // the legs down to y + 40s.
  const std::uint8_t cloth = Near(uniform.r, uniform.g, uniform.b);
  const std::uint8_t trim = Near(uniform.r / 2, uniform.g / 2, uniform.b / 2);
  const std::uint8_t skin = art::kSkin0 + 4;
  const double f = facing_right ? 1 : -1;
  art::ThickLine(c, x - 4 * s, y + 22 * s, x - 8 * s, y + 40 * s, 5 * s, trim);
  art::ThickLine(c, x + 4 * s, y + 22 * s, x + 9 * s, y + 40 * s, 5 * s, trim);
  art::FillRoundRect(c, static_cast<int>(x - 8 * s), static_cast<int>(y), static_cast<int>(16 * s),
                     static_cast<int>(24 * s), static_cast<int>(4 * s), cloth);
  art::FillEllipse(c, x - 6 * s, y - 13 * s, 12 * s, 13 * s, skin);
  art::FillEllipse(c, x - 7 * s, y - 16 * s, 14 * s, 8 * s, trim);
  art::FillRect(c, static_cast<int>(x + (f > 0 ? 4 : -10) * s), static_cast<int>(y - 11 * s),
                static_cast<int>(6 * s), static_cast<int>(2 * s), trim);
  // The sine is subtracted because y grows downward, so positive angles raise the arm. f mirrors
  // the horizontal part: for a player facing left, 0 points left.
  art::ThickLine(c, x, y + 4 * s, x + f * 14 * s * std::cos(arm), y + 4 * s - 14 * s * std::sin(arm), 4 * s, cloth);
}

void Ball(Canvas& c, double x, double y, double r) {
  art::FillEllipse(c, x - r, y - r, 2 * r, 2 * r, art::kWhite);
  // Below a radius of 4 the rim and seams are left out, so the small ball of the opening scene
  // stays a plain white dot.
  if (r >= 4) {
    art::RingEllipse(c, x - r, y - r, 2 * r, 2 * r, 1, Near(150, 150, 150));
    art::Line(c, static_cast<int>(x - r / 2), static_cast<int>(y - r + 2), static_cast<int>(x - r / 2),
              static_cast<int>(y + r - 2), Near(200, 40, 40));
    art::Line(c, static_cast<int>(x + r / 2), static_cast<int>(y - r + 2), static_cast<int>(x + r / 2),
              static_cast<int>(y + r - 2), Near(200, 40, 40));
  }
}

// ---- OP.avi: the stadium and a home run, the duel, the title card --------

void DrawOpening(Canvas& c, int frame) {
  // At 15 frames a second the scenes change after 6 and 13 seconds, and the title card fills the
  // rest of the 20.
  if (frame < 90) {
    Stadium(c);
    Cloud(c, 20 + frame * 0.3, 14, 0.8, art::kWhite);
    Cloud(c, 200 + frame * 0.2, 28, 0.6, art::kWhite);
    // A ball rises from home plate over the stands.
    if (frame >= 30) {
      const double t = (frame - 30) / 60.0;
      Ball(c, 160 + 150 * t, 200 - 230 * t + 160 * t * t, 3);
    }
    return;
  }
  if (frame < 195) {
    // The 105 frames of this scene hold two full pitches of 52 frames, and the last frame is the
    // start of a third.
    const int f = (frame - 90) % 52;
    Sky(c, {90, 150, 230}, {190, 220, 250}, 60);
    Stands(c, 60, 96);
    art::FillRect(c, 0, 96, kW, kH - 96, Near(70, 160, 70));
    art::FillEllipse(c, 30, 188, 110, 30, Near(190, 140, 90));
    art::FillEllipse(c, 190, 196, 120, 30, Near(190, 140, 90));
    // The pitcher winds up and throws; the batter waits and swings.
    const double wind = f < 20 ? kPi * (0.5 + f / 20.0) : f < 26 ? kPi * (1.5 + (f - 20) / 6.0) : -0.6;
    // The arm starts straight up at half pi, swings down to 1.5 pi by f = 20, then comes round
    // fast to just short of 2.5 pi at f = 25. From f = 26 it rests at -0.6, forward and down.
    Player(c, 80, 120, 2.0, {240, 240, 240}, wind, true);
    // Six frames take the arm from 2.4 down in steps of 0.6. The next value would be -1.2, where
    // it then stays, so there is no jump at f = 36.
    const double swing = f < 30 ? 2.4 : f < 36 ? 2.4 - (f - 30) * 0.6 : -1.2;
    Player(c, 245, 128, 2.0, {90, 110, 200}, swing, false);
    // The bat follows the arm.
    const double bx = 245 - 28 * std::cos(swing);
    const double by = 136 - 28 * std::sin(swing);
    art::ThickLine(c, bx, by, bx - 34 * std::cos(swing + 0.4), by - 34 * std::sin(swing + 0.4), 4,
                   Near(200, 160, 90));
    // The pitch covers 12 pixels a frame and is at x = 218 when f = 33. One frame later the hit
    // ball starts from x = 225 and flies back up to the left, in the middle of the swing.
    if (f >= 24 && f < 34) Ball(c, 110 + (f - 24) * 12.0, 128 + (f - 24) * 0.5, 4);
    if (f >= 34) Ball(c, 225 - (f - 34) * 9.0, 130 - (f - 34) * 7.0, 4);
    return;
  }
  // The title card: night blue, stars, the name revealed by a wipe.
  const int t = frame - 195;
  Sky(c, {10, 16, 60}, {40, 60, 130}, kH);
  Lcg g{99};
  for (int i = 0; i < 40; ++i) {
    const int x = g.Range(kW);
    const int y = g.Range(kH);
    const int phase = g.Range(30);
    // Each star is dark for 6 frames in 30, and its own phase keeps the stars from blinking
    // together. The seed fixes places and phases from frame to frame.
    if ((t + phase) % 30 < 24) c.Set(x, y, art::kWhite);
  }
  // The name is drawn whole on a separate canvas filled with the key colour, so that the wipe can
  // copy part of it and let the sky show through between the strokes.
  Canvas title(kW, 90, art::kKey);
  art::TextStyle big{56, art::kWhite, art::Face::Gothic, true};
  big.outline = Near(30, 80, 200);
  art::TextCentred(title, 0, 0, kW, 90, "ルーデン２", big);
  // The wipe uncovers 16 columns a frame and so ends at t = 20, four frames before the ball and
  // the subtitle appear.
  const int reveal = std::min(kW, t * 16);
  for (int y = 0; y < title.h; ++y) {
    for (int x = 0; x < reveal; ++x) {
      if (title.At(x, y) != art::kKey) c.Set(x, 60 + y, title.At(x, y));
    }
  }
  if (t >= 24) {
    Ball(c, 160, 178, 12);
    art::TextStyle small{14, Near(220, 220, 240), art::Face::Gothic, false};
    art::TextCentred(c, 0, 200, kW, 20, "高校野球監督シミュレーション", small);
  }
}

// ---- enter01.avi / enter02.avi: the gate of a national tournament ----------

void Gate(Canvas& c, const char* banner, Rgb banner_colour) {
  // Nothing is painted above the wall and banner here, so the caller must draw the sky first and
  // anything in front of the gate afterwards.
  art::Gradient(c, 0, 100, kW, kH - 100, art::Ramp({150, 140, 125}, {200, 190, 170}, 6));  // the square
  const std::uint8_t brick = Near(170, 90, 60);
  const std::uint8_t mortar = Near(120, 70, 50);
  art::FillRect(c, 20, 80, 280, 160, brick);
  for (int y = 82; y < kH; y += 8) {
    art::FillRect(c, 20, y, 280, 1, mortar);
    // The upright joints shift by half a brick from course to course: at y = 82 they start at x =
    // 20, at y = 90 at x = 28.
    for (int x = 20 + ((y / 8) % 2) * 8; x < 300; x += 16) art::FillRect(c, x, y, 1, 8, mortar);
  }
  // Ivy along the top of the wall.
  Lcg g{3};
  for (int i = 0; i < 220; ++i) {
    const int x = 20 + g.Range(280);
    // The x % 37 term lets the ivy hang between 20 and 56 rows deep depending on the column, which
    // gives it a ragged lower edge.
    const int y = 80 + g.Range(20 + (x % 37));
    art::FillEllipse(c, x, y, 5, 4, Near(40 + g.Range(40), 110 + g.Range(50), 50));
  }
  // The arch and its dark passage.
  art::FillRect(c, 115, 150, 90, 90, Near(30, 30, 40));
  // The ellipse is centred on row 150, the top of the dark rectangle, so its upper half rounds off
  // the passage.
  art::FillEllipse(c, 115, 110, 90, 80, Near(30, 30, 40));
  art::RingEllipse(c, 111, 106, 98, 88, 4, Near(220, 210, 190));
  art::FillRect(c, 111, 150, 4, 90, Near(220, 210, 190));
  art::FillRect(c, 205, 150, 4, 90, Near(220, 210, 190));
  // The banner over the gate.
  art::FillRect(c, 70, 52, 180, 26, Near(banner_colour.r, banner_colour.g, banner_colour.b));
  art::FrameRect(c, 70, 52, 180, 26, art::kWhite);
  art::TextStyle ts{16, art::kWhite, art::Face::Mincho, true};
  art::TextCentred(c, 70, 52, 180, 26, banner, ts);
}

void Flag(Canvas& c, int x, int top, int frame, Rgb colour, int phase) {
  art::FillRect(c, x, top, 2, 60, Near(200, 200, 200));
  // The tip moves up to 4 pixels either way and repeats about every 12.6 frames. The phase is
  // counted in frames and keeps two flags from waving in step.
  const double wave = std::sin((frame + phase) * 0.5) * 4;
  art::FillPolygon(c, {{x + 2.0, top + 2.0}, {x + 30.0, top + 8.0 + wave}, {x + 2.0, top + 18.0}},
                   Near(colour.r, colour.g, colour.b));
}

void DrawSummerGate(Canvas& c, int frame) {
  Sky(c, {30, 110, 220}, {150, 200, 250}, 100);
  Cloud(c, 200, 20, 1.4, art::kWhite);
  Cloud(c, 10 + frame * 0.25, 40, 0.8, art::kWhite);
  // The sun, its glare pulsing.
  const double glare = 26 + 3 * std::sin(frame * 0.2);
  // The glare shares its centre (40, 26) with the disc drawn over it. Its width runs from 23 to
  // 29, so at its smallest it vanishes behind the 24-wide disc.
  art::FillEllipse(c, 40 - glare / 2, 26 - glare / 2, glare, glare, Near(255, 250, 200));
  art::FillEllipse(c, 28, 14, 24, 24, Near(255, 230, 120));
  Gate(c, "夏の全国大会", {200, 40, 40});
  Flag(c, 40, 20, frame, {200, 40, 40}, 0);
  Flag(c, 270, 20, frame, {30, 60, 170}, 5);
}

void DrawSpringGate(Canvas& c, int frame) {
  Sky(c, {140, 180, 230}, {220, 230, 245}, 100);
  Cloud(c, 30 + frame * 0.2, 24, 1.0, art::kWhite);
  Gate(c, "春の全国大会", {30, 100, 60});
  // Cherry trees either side and petals falling.
  for (const int x : {-20, 262}) {
    art::ThickLine(c, x + 40, 240, x + 40, 150, 8, Near(100, 70, 50));
    // The seeds come out as 30 and 312: the two trees differ, but each keeps its shape from frame
    // to frame.
    Lcg g{static_cast<std::uint32_t>(x + 50)};
    for (int i = 0; i < 18; ++i) {
      art::FillEllipse(c, x + g.Range(70), 90 + g.Range(70), 22, 18, Near(250, 190 + g.Range(30), 210));
    }
  }
  Lcg g{11};
  for (int i = 0; i < 30; ++i) {
    const int x0 = g.Range(kW);
    const int y0 = g.Range(kH);
    // Petals drift 1 right and 2 down a frame and wrap at the edges: one that starts at row 230 is
    // at row 10 after 10 frames.
    const int x = (x0 + frame * 1) % kW;
    const int y = (y0 + frame * 2) % kH;
    art::FillEllipse(c, x, y, 3, 2, Near(255, 200, 220));
  }
}

// ---- main.avi: the entrance march round the field -------------------------

void DrawMarch(Canvas& c, int frame) {
  Sky(c, {80, 140, 230}, {180, 215, 250}, 40);
  Stands(c, 40, 76);
  const std::uint8_t grass = Near(70, 160, 70);
  art::FillRect(c, 0, 76, kW, kH - 76, Near(55, 135, 60));
  art::FillEllipse(c, 20, 92, 280, 136, Near(190, 140, 90));  // the running track
  art::FillEllipse(c, 44, 106, 232, 108, grass);
  art::FillPolygon(c, {{160, 130}, {200, 160}, {160, 190}, {120, 160}}, Near(190, 140, 90));
  // The column: a placard bearer, a flag, then the players, on the track.
  const Rgb uniforms[] = {{240, 240, 240}, {90, 110, 200}, {200, 60, 60}, {60, 150, 90}};
  for (int i = 0; i < 16; ++i) {
    // The leader starts at the bottom of the track and moves clockwise on screen, each marcher
    // 0.16 radians behind the one before. Over 300 frames the angle grows by about 6.28, which is
    // one full lap.
    const double angle = kPi / 2 + frame * 0.021 - i * 0.16;
    const double x = 160 + 126 * std::cos(angle);
    const double y = 160 + 61 * std::sin(angle);
    // Marchers grow as they come nearer: y runs from 99 at the far side to 221 at the near side,
    // and the scale from 0.45 to 0.70.
    const double s = 0.45 + 0.25 * (y - 99) / 122;
    // On the near half the column walks to the left, on the far half to the right.
    const bool right = std::sin(angle) > 0 ? false : true;
    const double step = std::sin(frame * 0.6 + i) * 0.5;
    // The poles are drawn before the figure, so the body covers them. The two bearers are also
    // drawn as players below.
    if (i == 0) {  // the placard
      art::FillRect(c, static_cast<int>(x - 1), static_cast<int>(y - 40 * s), 2, static_cast<int>(30 * s),
                    Near(200, 200, 200));
      art::FillRect(c, static_cast<int>(x - 12 * s), static_cast<int>(y - 52 * s), static_cast<int>(24 * s),
                    static_cast<int>(14 * s), art::kWhite);
    } else if (i == 1) {  // the flag
      art::FillRect(c, static_cast<int>(x), static_cast<int>(y - 50 * s), 2, static_cast<int>(40 * s),
                    Near(200, 200, 200));
      art::FillRect(c, static_cast<int>(x + 2), static_cast<int>(y - 50 * s), static_cast<int>(22 * s),
                    static_cast<int>(14 * s), Near(200, 40, 40));
    }
    Player(c, x, y - 40 * s, s * 1.8, uniforms[(i / 4) % 4], -1.2 + step, right);
  }
}

// ---- sound -------------------------------------------------------------------

// The tune rendered through the synthesizer for `seconds`, mono at the
// movie's rate, fading out over the last second.
std::vector<std::int16_t> RenderTune(const std::string& name, double seconds) {
  // Starts as silence of the full length, so an unknown tune or one that does not parse yields a
  // silent movie rather than an error. sound::kRate must equal the format's audio_rate, because
  // AviWriter stores the samples as they come.
  std::vector<std::int16_t> pcm(static_cast<std::size_t>(seconds * sound::kRate), 0);
  const std::vector<sound::Tune> tunes = sound::Tunes_Compose();
  auto it = std::find_if(tunes.begin(), tunes.end(), [&](const sound::Tune& t) { return t.file == name; });
  if (it == tunes.end()) return pcm;
  auto song = std::make_shared<platform::MidiSong>();
  if (platform::Midi_Parse(it->smf.data(), it->smf.size(), song.get()) != platform::MidiParse::Ok) return pcm;
  platform::Headless_Reset();
  platform::Audio_Reset();
  platform::MidiSequencer sequencer;
  sequencer.Load(song);
  platform::Audio_AddSource(&sequencer);
  // Capture has to start before the clock is stepped, since the stepping is what produces the
  // sound. The step runs 20 ms past the end so that the capture does not fall short.
  platform::Audio_StartCapture();
  sequencer.Play(static_cast<std::uint64_t>(seconds * 1e6), nullptr);
  platform::Headless_Step(static_cast<std::uint32_t>(seconds * 1000) + 20);
  const std::vector<std::int16_t> stereo = platform::Audio_TakeCapture();
  // The mixer was handed the address of a local object, so the source must be taken out before
  // this function returns.
  platform::Audio_RemoveSource(&sequencer);
  platform::Audio_Reset();
  sound::Pcm16 mono(stereo.size() / 2);
  for (std::size_t i = 0; i < mono.size(); ++i) {
    // The capture holds left and right by turns. The sum is taken as int, so two loud samples
    // cannot overflow before the halving.
    mono[i] = static_cast<std::int16_t>((stereo[2 * i] + stereo[2 * i + 1]) / 2);
  }
  const sound::Pcm16 down = sound::Pcm_Resample(mono, platform::kAudioRate, sound::kRate);
  const std::size_t fade = sound::kRate;
  for (std::size_t i = 0; i < pcm.size() && i < down.size(); ++i) {
    // left counts down to 1 and never reaches 0. Halfway through the last second the gain is 0.5.
    // If the resampled sound is shorter than pcm, the remainder stays silent.
    const std::size_t left = pcm.size() - i;
    const double gain = left < fade ? static_cast<double>(left) / fade : 1.0;
    pcm[i] = static_cast<std::int16_t>(std::lround(down[i] * gain));
  }
  return pcm;
}

}  // namespace

const std::vector<MovieSpec>& Movie_Specs() {
  // Lengths are in frames, 300 or 120. Movie_WriteSheet picks entries by position, so a change of
  // order here must be followed there.
  static const std::vector<MovieSpec> specs = {
      {"OP.avi", "MAIN.MID", 20 * kFps, &DrawOpening},
      {"enter01.avi", "S01.MID", 8 * kFps, &DrawSummerGate},
      {"enter02.avi", "S02.MID", 8 * kFps, &DrawSpringGate},
      {"main.avi", "TONAMENT.MID", 20 * kFps, &DrawMarch},
  };
  return specs;
}

Bytes Movie_Build(const MovieSpec& spec) {
  AviWriter writer;
  for (int i = 0; i < spec.frames; ++i) {
    // Every frame gets a fresh canvas, so the drawing functions need not clear what the last one
    // left.
    Canvas c(kW, kH, art::kGrey0);
    spec.draw(c, i);
    writer.AddFrame(c);
  }
  writer.SetAudio(RenderTune(spec.tune, static_cast<double>(spec.frames) / kFps));
  return writer.Finish();
}

Bytes Movie_BuildTest() {
  AviWriter writer;
  for (int i = 0; i < 4; ++i) {
    Canvas c(kW, kH, Near(40, 120, 60));
    // The square is 40 wide and moves 60 a frame, so it never overlaps its last place. Frame 0 is
    // coded whole and the other three as differences, which puts both kinds into the test file.
    art::FillRect(c, 40 + 60 * i, 100, 40, 40, Near(230, 200, 40));
    writer.AddFrame(c);
  }
  std::vector<std::int16_t> tone(static_cast<std::size_t>(4 * sound::kRate / kFps));
  for (std::size_t i = 0; i < tone.size(); ++i) {
    tone[i] = static_cast<std::int16_t>(std::lround(12000 * std::sin(2 * kPi * 440 * static_cast<double>(i) / sound::kRate)));
  }
  writer.SetAudio(tone);
  return writer.Finish();
}

bool Movie_WriteAll(const std::string& game_folder, std::string* error) {
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::path(game_folder) / "movie";
  // ec is not examined; a folder that cannot be used is reported through the result of File_Write
  // below.
  std::filesystem::create_directories(folder, ec);
  for (const MovieSpec& spec : Movie_Specs()) {
    // The first failure ends the loop, and movies written before it stay in the folder.
    if (!sound::File_Write((folder / spec.file).string(), Movie_Build(spec))) {
      if (error) *error = "cannot write " + (folder / spec.file).string();
      return false;
    }
  }
  return true;
}

bool Movie_WriteSheet(const std::string& game_folder, const std::string& png, std::string* error) {
  struct Pick {
    int movie;
    int frame;
  };
  // Pairs of a position in Movie_Specs and a frame, which must lie below that movie's length.
  const Pick picks[] = {{0, 10}, {0, 60}, {0, 125}, {0, 140}, {0, 230}, {0, 290},
                        {1, 15}, {1, 100}, {2, 15}, {2, 100}, {3, 20}, {3, 200}};
  std::vector<art::SheetItem> items;
  for (const Pick& p : picks) {
    const MovieSpec& spec = Movie_Specs()[static_cast<std::size_t>(p.movie)];
    const std::string path = (std::filesystem::path(game_folder) / "movie" / spec.file).string();
    platform::AviError e = platform::AviError::Ok;
    auto avi = platform::AviFile::Open(path.c_str(), &e);
    if (!avi || avi->DecodeFrame(p.frame) != platform::AviError::Ok) {
      if (error) *error = "cannot read " + path;
      return false;
    }
    const platform::AviVideoFormat& v = avi->Video();
    Canvas c(v.width, v.height, art::kKey);
    for (int y = 0; y < v.height; ++y) {
      // Decoded rows run bottom-up and are stride bytes apart, so the row is turned over here to
      // undo the flip made when writing.
      for (int x = 0; x < v.width; ++x) c.Set(x, y, avi->Pixels()[static_cast<std::size_t>(v.height - 1 - y) * v.stride + x]);
    }
    items.push_back({spec.file + " " + std::to_string(p.frame), art::Frame{c, -1}});
  }
  if (!art::WriteSheet(png, "ムービー", items, 1000)) {
    if (error) *error = "cannot write " + png;
    return false;
  }
  return true;
}

}  // namespace forge::movie
