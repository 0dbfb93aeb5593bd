// Rounded buttons in their four states.
#include <algorithm>

#include "tools/forge/art/art.h"

namespace art {

namespace {

// Paints a button in layers, each over the last: a dark rounded shape for the rim, a gradient
// body, a highlight line and the label. The state changes the face colour first, and rim, body and
// highlight are derived from the changed face, so one look serves all four states. Mixing is done
// in RGB, and palette indices are chosen only for drawing.
Rgb Mix(Rgb a, Rgb b, int percent_b) {
  // Integer steps that truncate towards a: 70 mixed with 255 at 28 percent is 70 + 5180 / 100 =
  // 121. Percentages from 0 to 100 keep the result between the two inputs.
  auto m = [percent_b](int x, int y) { return static_cast<std::uint8_t>(x + (y - x) * percent_b / 100); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

}  // namespace

void Button(Canvas& c, int x, int y, int w, int h, ButtonState state, const std::string& label, const ButtonLook& look) {
  Rgb face = look.face;
  const Rgb grey{(std::uint8_t)((face.r + face.g + face.b) / 3), (std::uint8_t)((face.r + face.g + face.b) / 3),
                 (std::uint8_t)((face.r + face.g + face.b) / 3)};
  if (state == kDisabled) face = Mix(grey, Rgb{200, 200, 204}, 55);
  if (state == kHover) face = Mix(face, Rgb{255, 255, 255}, 28);
  if (state == kPressed) face = Mix(face, Rgb{0, 0, 0}, 22);
  const std::uint8_t rim = Near(face.r * 45 / 100, face.g * 45 / 100, face.b * 45 / 100);
  FillRoundRect(c, x, y, w, h, look.radius, rim);
  // Body: a soft vertical gradient, light at the top unless pressed.
  const Rgb top = state == kPressed ? Mix(face, Rgb{0, 0, 0}, 12) : Mix(face, Rgb{255, 255, 255}, 30);
  const Rgb bottom = state == kPressed ? Mix(face, Rgb{255, 255, 255}, 10) : Mix(face, Rgb{0, 0, 0}, 18);
  Canvas body(w - 2, h - 2, kKey);
  FillRoundRect(body, 0, 0, w - 2, h - 2, std::max(look.radius - 1, 0), 1);
  Canvas grad(w - 2, h - 2, kKey);
  Gradient(grad, 0, 0, w - 2, h - 2, Ramp(top, bottom, 6));
  // The body starts as a mask of 1s on the key colour. Gradient colours come from Near, which
  // gives 10 to 245, so they cannot be taken for mask or key. Corners stay key, and Blit leaves
  // the rim showing there.
  for (std::size_t i = 0; i < body.px.size(); ++i) {
    if (body.px[i] == 1) body.px[i] = grad.px[i];
  }
  Blit(c, body, x + 1, y + 1);
  // A highlight line under the top rim.
  if (state != kPressed) {
    const std::uint8_t shine = Near(std::min(255, top.r + 40), std::min(255, top.g + 40), std::min(255, top.b + 40));
    FillRect(c, x + look.radius, y + 1, w - 2 * look.radius, 1, shine);
  }
  if (!label.empty()) {
    TextStyle ts{look.text_size, kWhite, Face::Gothic, true};
    ts.shadow = Near(face.r / 3, face.g / 3, face.b / 3);
    if (state == kDisabled) {
      ts.ink = Near(236, 236, 236);
      ts.shadow = Near(140, 140, 146);
    }
    // A label too wide for the button loses its weight, then its size.
    if (TextWidth(label, ts) > w - 6) ts.bold = false;
    while (ts.size > 9 && TextWidth(label, ts) > w - 6) --ts.size;
    const int d = state == kPressed ? 1 : 0;
    TextCentred(c, x + d, y + d, w, h, label, ts);
  }
}

std::vector<Frame> ButtonFrames(int w, int h, const std::string& label, const ButtonLook& look) {
  std::vector<Frame> frames;
  // The frame order is the numeric order of ButtonState, which the cast relies on.
  for (int s = 0; s < 4; ++s) {
    Frame f{Canvas(w, h, kKey), kKey};
    Button(f.canvas, 0, 0, w, h, static_cast<ButtonState>(s), label, look);
    frames.push_back(std::move(f));
  }
  return frames;
}

}  // namespace art
