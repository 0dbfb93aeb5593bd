// The art kit of the forge: 8-bit canvases in game-palette indices, the
// drawing primitives the pictures are made with (fills, gradients, bevels,
// buttons, lines, ellipses, polygons, Japanese labels through the platform's
// fonts), V12 coding of finished frames and PNG contact sheets for review.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace art {

// ---- Palette ---------------------------------------------------------------

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
};

// The game palette as 256 colours (the table the program uses).
const Rgb* Palette();
// The 768 bytes (r, g, b) of the palette, as a V12 picture stores it.
std::vector<std::uint8_t> PaletteBytes();
// The game colour (10 to 245) nearest to r, g, b; the lowest index on a tie.
std::uint8_t Near(int r, int g, int b);
// The nearest game colour outside the skin ramp, the uniform blocks and
// the shadow key (10..15 and 83..245): scenery, HUD and window pictures use
// only these, because the match rewrites 22..81 every half-inning.
std::uint8_t NearFixed(int r, int g, int b);
// The colour of index i made lighter (amount > 0) or darker (< 0), in
// percent, as the nearest game colour.
std::uint8_t Shade(std::uint8_t i, int amount);

// Indices with a fixed meaning.
constexpr std::uint8_t kKey = 0;         // transparent colour of coded frames
constexpr std::uint8_t kMaskInk = 1;     // the hair mask's ink and the empty colour of the hair surface
constexpr std::uint8_t kGrey0 = 10;      // grey ramp 10 (darkest) to 15 (lightest)
constexpr std::uint8_t kSkin0 = 16;      // skin ramp 16 (darkest) to 21 (lightest)
constexpr std::uint8_t kUniformA = 22;   // first uniform block, 22 to 51
constexpr std::uint8_t kUniformB = 52;   // second uniform block, 52 to 81
constexpr std::uint8_t kShadowKey = 82;  // the figures' shadow colour
constexpr std::uint8_t kWhite = 245;

// ---- Canvas and primitives -------------------------------------------------

struct Canvas {
  int w = 0;
  int h = 0;
  std::vector<std::uint8_t> px;

  Canvas() = default;
  Canvas(int width, int height, std::uint8_t fill = kKey);
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  std::uint8_t At(int x, int y) const { return px[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)]; }
  void Set(int x, int y, std::uint8_t c) {
    if (Inside(x, y)) px[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] = c;
  }
};

struct Pt {
  double x = 0, y = 0;
};

void FillRect(Canvas& c, int x, int y, int w, int h, std::uint8_t colour);
void FrameRect(Canvas& c, int x, int y, int w, int h, std::uint8_t colour);
void Line(Canvas& c, int x0, int y0, int x1, int y1, std::uint8_t colour);
// A line of the given thickness (a round pen).
void ThickLine(Canvas& c, double x0, double y0, double x1, double y1, double width, std::uint8_t colour);
// Ellipse inscribed in the box (x, y, w, h), by pixel centres.
void FillEllipse(Canvas& c, double x, double y, double w, double h, std::uint8_t colour);
void RingEllipse(Canvas& c, double x, double y, double w, double h, double thickness, std::uint8_t colour);
// Polygon by pixel centres, even-odd rule.
void FillPolygon(Canvas& c, const std::vector<Pt>& points, std::uint8_t colour);
// Rectangle with corners of radius r.
void FillRoundRect(Canvas& c, int x, int y, int w, int h, int r, std::uint8_t colour);
// Gradient through a ramp of colours from top to bottom (or left to
// right), ordered-dithered between neighbouring steps.
void Gradient(Canvas& c, int x, int y, int w, int h, const std::vector<std::uint8_t>& ramp, bool vertical = true);
// A ramp of n colours from one RGB to another, as nearest game colours.
std::vector<std::uint8_t> Ramp(Rgb from, Rgb to, int n);
// Soft bevel: face filled, depth pixels of light on top-left and dark on
// bottom-right (raised) or the reverse (sunken).
void Bevel(Canvas& c, int x, int y, int w, int h, std::uint8_t face, int depth, bool sunken = false);
// Copies src onto c at (x, y), leaving out pixels of colour key.
void Blit(Canvas& c, const Canvas& src, int x, int y, int key = kKey);
// Replaces every pixel of colour from inside the box by to.
void Recolour(Canvas& c, std::uint8_t from, std::uint8_t to);
// One pixel outline of colour around every non-key pixel (drawn on key only).
void Outline(Canvas& c, std::uint8_t colour);

// ---- Text ------------------------------------------------------------------

enum class Face { Gothic, Mincho };

struct TextStyle {
  int size = 12;       // character height in pixels
  std::uint8_t ink = kGrey0;
  Face face = Face::Gothic;
  bool bold = false;
  int shadow = -1;     // colour one pixel right and down, -1 none
  int outline = -1;    // colour around the ink, -1 none
};

// Width and height of a UTF-8 text in a style.
int TextWidth(const std::string& utf8, const TextStyle& style);
int TextHeight(const std::string& utf8, const TextStyle& style);
// Draws UTF-8 text with its cell's top-left at (x, y).
void Text(Canvas& c, int x, int y, const std::string& utf8, const TextStyle& style);
// Draws UTF-8 text centred in the box.
void TextCentred(Canvas& c, int x, int y, int w, int h, const std::string& utf8, const TextStyle& style);

// ---- Buttons ---------------------------------------------------------------

enum ButtonState { kDisabled = 0, kNormal = 1, kHover = 2, kPressed = 3 };

struct ButtonLook {
  Rgb face{70, 110, 190};
  int radius = 5;
  int text_size = 12;
};

// A rounded button with a label in one of the four states, filling the box.
void Button(Canvas& c, int x, int y, int w, int h, ButtonState state, const std::string& label,
            const ButtonLook& look = {});
// The four frames of a button picture (disabled, normal, hover, pressed).
struct Frame;
std::vector<Frame> ButtonFrames(int w, int h, const std::string& label, const ButtonLook& look = {});

// ---- Pictures ----------------------------------------------------------------

// A finished frame: its pixels and the colour coded as transparent
// (kKey for sprites, -1 for opaque pictures).
struct Frame {
  Canvas canvas;
  int key = kKey;
};

// Codes frames into a V12 image with the game palette as its one palette.
std::vector<std::uint8_t> EncodeV12(const std::vector<Frame>& frames);

// ---- Contact sheets ------------------------------------------------------------

struct SheetItem {
  std::string caption;  // UTF-8, drawn under the picture
  Frame frame;
};

// Lays the items out in rows no wider than width pixels, on a light
// checked ground that shows transparency, each with its caption, scaled by
// zoom, and writes a PNG. False when the file cannot be written.
bool WriteSheet(const std::string& path, const std::string& title, const std::vector<SheetItem>& items,
                int width = 960, int zoom = 1);

}  // namespace art
