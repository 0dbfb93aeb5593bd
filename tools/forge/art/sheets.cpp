/*
 * Renders the picture makers' frames into contact sheets, image files a person can look through,
 * and also composes mock screens from the same pictures at fixed places. WriteSheets is the way
 * in: it sorts what Pictures() offers into shared pictures, buttons and icons, then runs the sheet
 * writers one after another and stops at the first that fails. A writer gathers captioned frames
 * in a list and hands it to WriteSheet; the mock screens look their pictures up by path and blit
 * them in list order, so later parts cover earlier ones. Portraits go through the global Portraits
 * record, which points into a local PortraitKit while they are drawn.
 */
#include "tools/forge/art/sheets.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

#include "data/message_scenery.h"
#include "data/prefecture_map.h"
#include "data/school.h"
#include "data/uniform_colours.h"
#include "media/blit.h"
#include "media/memory.h"
#include "media/picture.h"
#include "media/pixel_surface.h"
#include "media/portrait.h"
#include "tools/forge/art/figure_rig.h"
#include "tools/forge/art/info_art.h"
#include "tools/forge/art/labels.h"
#include "tools/forge/art/lyric_pictures.h"
#include "tools/forge/art/match_stadiums.h"
#include "tools/forge/art/network_art.h"
#include "tools/forge/art/pictures.h"
#include "tools/forge/art/record_news_art.h"
#include "tools/forge/art/resources.h"
#include "tools/forge/art/season_frame_art.h"

namespace art {

namespace {

// The words of sheets.lines by name.
const char* SheetWord(const char* key) { return art::Label("sheets.lines", key); }

// Starting rfind at 0 tests the first position only, so the rest of the string is not searched.
// The comparison is case-sensitive, which matters because the picture paths mix upper and lower
// case.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Cuts after the first backslash, so "btn\\btn_ok.v12" gives "btn_ok.v12". Without a backslash,
// find returns npos, npos + 1 wraps to 0 and the whole path is kept.
std::string Base(const std::string& path) { return path.substr(path.find('\\') + 1); }

// Frames of a picture for the sheet: all of them up to limit, else an
// even spread.
void AddFrames(std::vector<SheetItem>& items, const PictureMaker& m, int limit) {
  const std::vector<Frame> frames = m.draw();
  const int n = static_cast<int>(frames.size());
  // A picture with no frames gives shown = 0, so nothing is added and the index sum below never
  // runs.
  const int shown = std::min(n, limit);
  for (int i = 0; i < shown; ++i) {
    // The spread includes the first and the last frame: 30 frames with a limit of 4 give 0, 9, 19
    // and 29. The max keeps the divisor at 1 when the limit is 1, where shown - 1 would be 0.
    const int k = shown == n ? i : i * (n - 1) / std::max(shown - 1, 1);
    // The first item is named after the file (with its frame when there are
    // several), the others by their frame alone.
    std::string label = i == 0 ? Base(m.path) : std::string();
    // A picture with a single frame gets its file name alone; with several, the first label reads
    // like "name.v12 0" and the following ones are bare frame numbers.
    if (i == 0 && n > 1) label += ' ';
    if (i > 0 || n > 1) label += std::to_string(k);
    items.push_back({label, frames[static_cast<std::size_t>(k)]});
  }
}

// The part pictures as the program holds them, bound for Portrait_Compose.
struct PortraitKit {
  // Owns the pictures. Get and the Portraits table hand out plain pointers into this map, so the
  // kit must outlive any drawing that uses them.
  std::map<std::string, std::unique_ptr<Picture>> pictures;
  PixelSurface work;
  // Portraits.uniform_word points here while the kit is bound, so Sit changes the uniforms by
  // writing these bytes before it composes. It sets the first two; the others stay 0.
  std::uint8_t uniform[4] = {0, 0, 0, 0};

  // Returns a borrowed pointer, or null when no picture was loaded under that exact path.
  const Picture* Get(const std::string& path) {
    auto it = pictures.find(path);
    return it == pictures.end() ? nullptr : it->second.get();
  }
};

bool LoadPortraitKit(PortraitKit& kit) {
  for (const PictureMaker& m : Pictures()) {
    if (!StartsWith(m.path, "message\\")) continue;
    // The drawn frames are encoded to the file format and attached from memory, so portraits are
    // composed from the same kind of data a loaded file would give, not from the canvases
    // directly.
    const std::vector<std::uint8_t> image = EncodeV12(m.draw());
    auto* block = static_cast<std::uint8_t*>(Mem_Alloc(image.size()));
    if (!block) return false;
    std::copy(image.begin(), image.end(), block);
    auto pic = std::make_unique<Picture>();
    if (Pict_Attach(*pic, block, static_cast<std::uint32_t>(image.size())) != 0) return false;
    kit.pictures[m.path] = std::move(pic);
  }
  if (Surf_Alloc(kit.work, PORTRAIT_WIDTH, PORTRAIT_HEIGHT) != 0) return false;
  // A part name that no maker draws leaves a null entry in the table here and does not make the
  // load fail.
  for (int i = 0; i < PORTRAIT_PICTURE_COUNT; ++i) Portraits.pictures[i] = kit.Get(PortraitPictureNames[i]);
  // These are addresses of the kit's own members, so the kit must stay where it is, neither moved
  // nor copied elsewhere, while Portraits refers to it.
  Portraits.work = &kit.work;
  Portraits.uniform_word = kit.uniform;
  return true;
}

// Sitters are filled by position in the tables below, so the order of these fields is part of
// those tables: a field put in the middle would shift the values after it. The variants and the
// wear choices come last because most rows leave them at 0.
struct Sitter {
  std::string caption;
  int kind, sex, face, clothes, eyes, hair, mouth, accessory, backdrop;
  int eye_variant = 0, mouth_variant = 0;
  int boys_wear = 0, girls_wear = 0;
};

// Draws one sitter over a backdrop and returns the finished frame. The kit passed in must be the
// one LoadPortraitKit bound, because Portrait_Compose gets only the description and takes the part
// pictures and the uniform bytes from Portraits.
Frame Sit(PortraitKit& kit, const Sitter& s) {
  // The canvas is two pixels larger each way and the portrait is placed at 1, 1, which leaves a
  // one-pixel grey border around it on the sheet.
  Frame f{Canvas(PORTRAIT_WIDTH + 2, PORTRAIT_HEIGHT + 2, kGrey0), -1};
  // Backdrops 0..11 are the animated ones (three frames each), 12..23 the still ones.
  const bool animated = s.backdrop < MOOD_ANIMATED_COUNT;
  const Picture* back = kit.Get(animated ? "message\\bg1.v12" : "message\\bg0.v12");
  // The view refers to the canvas's own pixels, with the width as row length, so the backdrop and
  // the portrait are drawn straight into the frame that is returned.
  ImageView view = View_Make(f.canvas.px.data(), f.canvas.w, f.canvas.h, f.canvas.w);
  // An animated backdrop starts at three times its number and a still one counts from 0 again
  // after the animated ones: backdrop 5 is frame 15 of bg1, backdrop 14 is frame 2 of bg0. The
  // backdrop goes first so that the sitter covers it.
  if (back) Pict_DrawClipped(*back, &view, &view, 1, 1, animated ? s.backdrop * 3 : s.backdrop - MOOD_ANIMATED_COUNT);
  // The two wear choices share a bit field: boys_wear sits in the low six bits of byte 0, the low
  // two bits of girls_wear in its top two, and the rest of girls_wear in byte 1. A girls_wear of 1
  // gives 0x40 and 0; a 6 would give 0x80 and 1. boys_wear must stay below 64 or it would run into
  // the girls' bits.
  kit.uniform[0] = static_cast<std::uint8_t>(s.boys_wear | ((s.girls_wear & 3) << 6));
  kit.uniform[1] = static_cast<std::uint8_t>(s.girls_wear >> 2);
  PortraitDesc d;
  d.target = view;
  d.x = 1;
  d.y = 1;
  d.face = s.face;
  d.clothes = s.clothes;
  d.eyes = s.eyes;
  d.hair = s.hair;
  d.mouth = s.mouth;
  d.accessory = s.accessory;
  d.kind = s.kind;
  d.sex = s.sex;
  d.eye_variant = s.eye_variant;
  d.mouth_variant = s.mouth_variant;
  Portrait_Compose(d);
  return f;
}

// Binds a kit, seats a fixed cast and then two computed series, and writes them all on one sheet.
// The kit is local, so Portraits may refer to it only until this method returns.
bool WritePortraitSheet(const std::string& path) {
  PortraitKit kit;
  if (!LoadPortraitKit(kit)) return false;
  // After the caption the columns are kind, sex, face, clothes, eyes, hair, mouth, accessory,
  // backdrop, then the optional eye variant, mouth variant, boys' wear and girls' wear. The blink
  // rows repeat the first club member and the girl talk rows repeat the sailor girl with variants
  // 1 and 2, so that only eyes and mouth differ from the plain portrait.
  const Sitter sitters[] = {
      {SheetWord("ClubMember") + std::string(" (boy)"), 1, 0, 3, 0, 12, 4, 5, 0, 0},
      {SheetWord("ClubMember") + std::string(" (boy)"), 1, 0, 17, 3, 131, 40, 60, 0, 1},
      {SheetWord("ClubMember") + std::string(" (boy)"), 1, 0, 29, 1, 70, 77, 22, 1, 2},
      {SheetWord("Student") + std::string(" uniform"), 0, 0, 8, -1, 205, 13, 81, 0, 3, 0, 0, 2, 0},
      {SheetWord("Student") + std::string(" gakuran"), 0, 0, 14, -1, 48, 61, 33, 4, 4, 0, 0, 0, 0},
      {SheetWord("Girl") + std::string(" uniform"), 0, 1, 5, -1, 20, 7, 10, 0, 5, 0, 0, 0, 0},
      {SheetWord("Girl") + std::string(" sailor"), 0, 1, 12, -1, 140, 26, 57, 0, 6, 0, 0, 0, 1},
      {SheetWord("Manager"), 0, 1, 23, 5, 77, 41, 93, 0, 7},
      {SheetWord("Manager"), 7, 1, 2, 4, 99, 19, 40, 1, 8},
      {"校長", 3, 0, 2, 21, 36, 50, 36, 0, 9},
      {"教頭", 3, 0, 18, 24, 37, 35, 14, 0, 10},
      {"ドクター", 3, 0, 2, 11, 29, 12, 21, 0, 11},
      {"記者", 3, 0, 2, 12, 20, 15, 15, 0, 12},
      {"父親", 2, 0, 25, 3, 44, 7, 8, 2, 13},
      {"母親", 4, 1, 7, 1, 13, 17, 30, 0, 14},
      {"学食", 4, 0, 7, 3, 13, 16, 66, 0, 15},
      {"ナース", 7, 1, 1, 29, 98, 11, 82, 0, 16},
      {"ナビゲータ", 5, 0, 0, 0, 0, 0, 0, 0, 17},
      {"blink 1", 1, 0, 3, 0, 12, 4, 5, 0, 0, 1, 1},
      {"blink 2", 1, 0, 3, 0, 12, 4, 5, 0, 0, 2, 2},
      {"girl talk 1", 0, 1, 12, -1, 140, 26, 57, 0, 6, 1, 1, 0, 1},
      {"girl talk 2", 0, 1, 12, -1, 140, 26, 57, 0, 6, 2, 2, 0, 1},
  };
  std::vector<SheetItem> items;
  for (const Sitter& s : sitters) items.push_back({s.caption, Sit(kit, s)});
  // A spread of generated club members.
  for (int i = 0; i < 16; ++i) {
    // Each part number steps by its own multiplier and wraps at its own limit, which mixes the
    // parts while giving the same faces on every run. For i = 8 that is face 23, clothes 4, eyes
    // 119, hair 0, mouth 60 and backdrop 8; it is also the one member of the sixteen with
    // accessory 1.
    const Sitter s{"", 1, 0, (i * 7) % 33, (i * 5) % 18, (i * 37) % 177, (i * 23) % 92, (i * 19) % 92, i % 9 == 8 ? 1 : 0,
                   i % 12};
    items.push_back({std::string(SheetWord("ClubMember")).append(" ").append(std::to_string(i)), Sit(kit, s)});
  }
  for (int i = 0; i < 8; ++i) {
    // The same scheme for girls, with lower limits for eyes and hair and a higher one for the
    // mouth than the boys have. For i = 7 it gives face 4, clothes 3, eyes 5, hair 44, mouth 5 and
    // backdrop 10.
    const Sitter s{"", 0, 1, (i * 5 + 2) % 33, (i * 3) % 18, (i * 41) % 141, (i * 13) % 47, (i * 29) % 99, 0, (i + 3) % 12};
    items.push_back({std::string(SheetWord("Girl")).append(" ").append(std::to_string(i)), Sit(kit, s)});
  }
  // The result is kept instead of being returned at once, so that the unbinding below also happens
  // when the write fails.
  const bool ok = WriteSheet(path, "Portraits composed from the part pictures", items, 1000);
  // The kit is destroyed on return, so the global pointers into it are cleared first; otherwise a
  // later portrait would read freed pictures.
  for (PictureRef& p : Portraits.pictures) p = nullptr;
  Portraits.work = nullptr;
  Portraits.uniform_word = nullptr;
  return ok;
}

// Looks a maker up by its exact path, case included, and returns null when there is none.
// "making\\MK6WALL.v12" and "making\\mk6wall.v12" would be two different pictures here.
const PictureMaker* Find(const std::string& path) {
  for (const PictureMaker& m : Pictures()) {
    if (m.path == path) return &m;
  }
  return nullptr;
}

// A screen put together from its pictures at their places.
struct Placed {
  // Only the pointer is kept, so the text must live as long as the list; the tables below use
  // string literals.
  const char* path;
  int frame, x, y;
};

// Paints the parts in list order on a white canvas, so backgrounds must come first and marks or
// cursors last. Each part is blitted with its own frame's key. A path that no maker has is passed
// over, which leaves a gap on the sheet and no error; the frame number, however, must exist in the
// picture.
Frame Compose(int w, int h, const std::vector<Placed>& parts) {
  Frame out{Canvas(w, h, kWhite), -1};
  for (const Placed& p : parts) {
    const PictureMaker* m = Find(p.path);
    if (!m) continue;
    const std::vector<Frame> frames = m->draw();
    const Frame& f = frames[static_cast<std::size_t>(p.frame)];
    Blit(out.canvas, f.canvas, p.x, p.y, f.key);
  }
  return out;
}

// The uniform entries of the first block (22..51) shown in the colours the
// six choices give them, each through the nearest colour outside 16..82.
void InUniformColours(Canvas& c, const int colours[6]) {
  std::uint8_t map[256];
  // Starting from the identity leaves the pixels that are not uniform entries unchanged.
  for (int i = 0; i < 256; ++i) map[i] = static_cast<std::uint8_t>(i);
  for (int part = 1; part <= 6; ++part) {
    // Parts count from 1 while the colours array counts from 0, hence part - 1 below.
    const UniformPartInfo& info = *Uniform_PartInfo(part);
    for (int k = 0; k < info.shades; ++k) {
      const U8* rgb = Uniform_Shade(part, colours[part - 1], k);
      // A shade that does not exist for the chosen colour comes back null, and that entry then
      // keeps its own palette index.
      if (rgb) map[info.first_entry[0] + k] = NearFixed(rgb[0], rgb[1], rgb[2]);
    }
  }
  // The table is finished before any pixel changes and each pixel is looked up once, so a colour
  // chosen for one part cannot be replaced again by another part's entry.
  for (std::uint8_t& v : c.px) v = map[v];
}

// Rebuilds the top menu, settings, data select, data change and message windows with sample
// states. For button pictures frame 0 is disabled, 1 normal, 2 hover and 3 pressed, and the frame
// numbers below choose among these.
bool WriteScreenSheet(const std::string& path) {
  std::vector<SheetItem> items;
  std::vector<Placed> top = {{"topmenu\\Mnw_bg.v12", 0, 0, 0}};
  const char* items_top[8] = {"topmenu\\Mnw_01.v12", "topmenu\\Mnw_02.v12", "topmenu\\Mnw_03.v12", "topmenu\\Mnw_04.v12",
                              "topmenu\\Mnw_05.v12", "topmenu\\Mnw_06.v12", "topmenu\\Mnw_07.v12", "topmenu\\Mnw_08.v12"};
  // Two columns, filled row by row: i = 5 lands at x 320, y 76 + 92 * 2 = 260. The item numbers in
  // the caption below are these indexes counted from 0, so the hovered item 2 is the third picture
  // in the list.
  for (int i = 0; i < 8; ++i) top.push_back({items_top[i], i == 2 ? 2 : (i == 4 ? 0 : 1), i % 2 ? 320 : 16, 76 + 92 * (i / 2)});
  items.push_back({"top menu (item 2 hovered, item 4 unavailable)", Compose(636, 455, top)});
  std::vector<Placed> config = {{"config\\Mk0_wall.v12", 0, 0, 0}};
  // A row has n choices at the places x, and value is the index of the chosen one. The zeros and
  // empty names only fill the arrays; the loop stops at n and does not read them.
  struct Row { int x[4]; int y; int n; const char* pics[4]; int value; };
  const Row rows[7] = {{{58, 140, 222, 0}, 112, 3, {"config\\Mk0_bt04.v12", "config\\Mk0_bt05.v12", "config\\Mk0_bt01.v12", ""}, 0},
                       {{82, 194, 0, 0}, 196, 2, {"config\\Mk0_bt02.v12", "config\\Mk0_bt03.v12", "", ""}, 0},
                       {{82, 194, 0, 0}, 280, 2, {"config\\Mk0_bt00.v12", "config\\Mk0_bt01.v12", "", ""}, 1},
                       {{76, 146, 216, 0}, 364, 3, {"config\\Mk0_bt06.v12", "config\\Mk0_bt07.v12", "config\\Mk0_bt08.v12", ""}, 1},
                       {{368, 480, 0, 0}, 160, 2, {"config\\Mk0_bt00.v12", "config\\Mk0_bt01.v12", "", ""}, 0},
                       {{368, 480, 0, 0}, 244, 2, {"config\\Mk0_bt00.v12", "config\\Mk0_bt01.v12", "", ""}, 0},
                       {{350, 406, 462, 518}, 328, 4, {"config\\Mk0_bt06.v12", "config\\Mk0_bt07.v12", "config\\Mk0_bt08.v12", "config\\Mk0_bt09.v12"}, 2}};
  for (const Row& r : rows) {
    // The chosen button is shown pressed and the others normal. In the last row value is 2, so the
    // button at x 462 gets frame 3.
    for (int i = 0; i < r.n; ++i) config.push_back({r.pics[i], i == r.value ? 3 : 1, r.x[i], r.y});
  }
  config.push_back({"btn\\btn_ok.v12", 1, 565, 427});
  items.push_back({"settings", Compose(636, 455, config)});
  std::vector<Placed> select = {{"saveload\\MsL_bg.v12", 0, 0, 0}};
  const int sx[5] = {8, 183, 358, 100, 275}, sy[5] = {15, 15, 15, 159, 159};
  const char* slots[5] = {"saveload\\Ml_dt1.v12", "saveload\\Ml_dt2.v12", "saveload\\Ml_dt3.v12", "saveload\\Ml_dt4.v12",
                          "saveload\\Ml_dt5.v12"};
  // The caption below counts slots from 1: i = 1 is the hovered slot 2 and i = 3 the slot 4 that
  // cannot be selected. Three slots stand in the upper row and two in the lower.
  for (int i = 0; i < 5; ++i) select.push_back({slots[i], i == 3 ? 0 : (i == 1 ? 2 : 1), sx[i], sy[i]});
  select.push_back({"saveload\\Msl_kab2.v12", 0, 16, 48});
  select.push_back({"btn\\btn_cancel.v12", 1, 460, 320});
  items.push_back({"data select (slot 1 used, slot 2 hovered, slot 4 not selectable)", Compose(536, 357, select)});
  std::vector<Placed> change = {{"version\\VER_BG.v12", 0, 0, 0}, {"system\\Chgd_sel.v12", 1, 13, 20},
                                {"system\\Chgm_sel.v12", 2, 13, 60}, {"btn\\btn_cancel.v12", 1, 182, 112}};
  items.push_back({"data change choice", Compose(252, 140, change)});
  // A conversation window: background, the speaker's balloon put together
  // from its rectangles, corner pieces and tail, and the name plate.
  for (int bg : {1, 2, 6, 9}) {
    Frame conv = Compose(388, 250, {{"message\\Msg_bg.v12", bg, 0, 0}, {"message\\bg0.v12", bg % 12, 10, 140}});
    // x0 and y0 are the balloon's top left corner, w is the width between the corner pieces, and
    // b, here 225, is the height at which the bottom corners start.
    const int x0 = 130, y0 = 145, w = 240, b = y0 + 80;
    // The three ink rectangles must all come before the white ones. Each white rectangle is one
    // pixel smaller on its outer sides, which leaves a one-pixel outline, and the white middle
    // also covers the inner ink columns of the side strips at x 134 and 373. Filled pair by pair,
    // those columns would remain as lines inside the balloon.
    const std::uint8_t ink = Near(10, 10, 10);
    FillRect(conv.canvas, x0 + 3, y0 - 1, w + 2, b + 6 - y0, ink);
    FillRect(conv.canvas, x0 - 1, y0 + 3, 6, b - y0 - 2, ink);
    FillRect(conv.canvas, x0 + 3 + w, y0 + 3, 6, b - y0 - 2, ink);
    FillRect(conv.canvas, x0 + 4, y0, w, b + 4 - y0, kWhite);
    FillRect(conv.canvas, x0, y0 + 4, 4, b - y0 - 4, kWhite);
    FillRect(conv.canvas, x0 + 4 + w, y0 + 4, 4, b - y0 - 4, kWhite);
    // The corners, tail, name plate and push mark go on a white canvas of their own first, so they
    // can be laid over the balloon below. Frames 0 to 3 run clockwise from the top left corner, at
    // 130,145, then 374,145, then 374,225 and 130,225; the tail is frame 5.
    const Frame parts = Compose(400, 260, {{"message\\Msg_opt.v12", 0, x0, y0}, {"message\\Msg_opt.v12", 1, x0 + 4 + w, y0},
                                          {"message\\Msg_opt.v12", 2, x0 + 4 + w, b}, {"message\\Msg_opt.v12", 3, x0, b},
                                          {"message\\Msg_opt.v12", 5, x0 - 9, y0 + 72}, {"message\\Msg_name.v12", 0, 10, 232},
                                          {"system\\Push01.v12", 0, x0 + 4 + w - 16, b - 12}});
    for (int y = 0; y < 250; ++y) {
      for (int x = 0; x < 388; ++x) {
        // White stands for "nothing placed here". White pixels inside a piece are therefore not
        // copied either, and the balloon or background under them stays visible.
        if (parts.canvas.At(x, y) != kWhite) conv.canvas.Set(x, y, parts.canvas.At(x, y));
      }
    }
    // The text comes after the overlay, because the name plate would otherwise cover the speaker's
    // name written on it.
    Text(conv.canvas, x0 + 10, y0 + 10, SheetWord("SampleLine"), TextStyle{12, kGrey0});
    Text(conv.canvas, 14, 234, SheetWord("Director"), TextStyle{12, kWhite});
    items.push_back({"message window, background " + std::to_string(bg), conv});
  }
  return WriteSheet(path, "Screens put together from their pictures", items, 1290);
}

// The map of the school screen: every prefecture tile on the wall's sea at
// its hot spot, plain and with one (東東京) highlighted, and every tile lit.
bool WriteMapSheet(const std::string& path) {
  std::vector<SheetItem> items;
  // lit is a prefecture index or one of two special values: -2 matches no index and leaves the map
  // plain, -1 lights every tile.
  for (int lit : {-2, 13, -1}) {
    std::vector<Placed> map = {{"making\\BgScSe01.v12", 0, 0, 0}};
    for (int p = 0; p < PREFECTURES; ++p) {
      const PrefectureMapEntry& e = PrefectureMap[p];
      const bool on = lit == -1 || p == lit;
      // The plain and the lit picture are indexed with the same frame number, so their frames must
      // keep the same order.
      map.push_back({on ? "making\\PfScSe02.v12" : "making\\PfScSe01.v12", e.frame, e.left, e.top});
    }
    const std::string what = lit == -2 ? std::string("prefecture tiles, plain")
                                       : (lit == 13 ? SheetWord("EastTokyo") + std::string(" highlighted")
                                                    : std::string("every tile highlighted"));
    items.push_back({what, Compose(636, 455, map)});
  }
  return WriteSheet(path, "School screen: the prefecture map (tiles at their hot spots)", items, 1290);
}

// Rebuilds the school creation screens in sequence, from the event mode to the building, each with
// a sample choice already made.
bool WriteMakingSheet(const std::string& path) {
  std::vector<SheetItem> items;
  items.push_back({"event mode (events-off hovered)",
                   Compose(636, 455, {{"making\\MKEVEWALL.v12", 0, 0, 0}, {"making\\MKEVEBTN02.v12", 1, 15, 147},
                                      {"making\\MKEVEBTN01.v12", 2, 320, 147}, {"btn\\btn_back.v12", 1, 498, 427}})});
  items.push_back({"school choice: new-school form, then a school's chart",
                   Compose(636, 455, {{"making\\BgScSe01.v12", 0, 0, 0}, {"making\\PtScSe02.v12", 0, 172, 0},
                                      {"making\\MK1_SL0.v12", 2, 193, 101}, {"making\\MK1_SL1.v12", 3, 319, 101},
                                      {"btn\\btn_ok.v12", 1, 252, 196}, {"btn\\btn_cancel.v12", 1, 320, 196},
                                      {"making\\RdrChart.v12", 0, 172, 228}, {"system\\Alphabet.v12", 2, 432, 430},
                                      {"btn\\btn_back.v12", 1, 498, 427}, {"btn\\btn_next.v12", 0, 566, 427}})});
  std::vector<Placed> emblem = {{"making\\BgKsyo01.v12", 0, 0, 0}};
  const int xs[5] = {22, 74, 126, 178, 230}, ys[3] = {94, 184, 274};
  for (int r = 0; r < 3; ++r) {
    // Each row shows one of three blocks of the emblem picture, starting at frames 0, 72 and 160.
    // The five cells step by 8 frames and shift by the row number, so row 1, cell 2 is frame 72 +
    // 16 + 1 = 89.
    const int first = r == 0 ? 0 : (r == 1 ? 72 : 160);
    for (int i = 0; i < 5; ++i) emblem.push_back({"making\\PtKsyo01.v12", first + 8 * i + r, xs[i], ys[r]});
    // The sixth cell stands apart at x 298 and shows frames 9, 82 and 171 for the three rows, the
    // same three that are stacked on the flag further down.
    emblem.push_back({"making\\PtKsyo01.v12", first + 9 + r, 298, ys[r]});
  }
  for (int i = 0; i < 4; ++i) emblem.push_back({"making\\mk2_fls.v12", i, 400 + 52 * i, 286});
  emblem.push_back({"making\\mk2_flb.v12", 1, 421, 110});
  // The emblem is built up over the large flag from back to front: the block at 160 first, then
  // the one at 72, then the one at 0. All three share one position, so another order would let a
  // back layer hide a front one.
  emblem.push_back({"making\\PtKsyo01.v12", 160 + 11, 475, 134});
  emblem.push_back({"making\\PtKsyo01.v12", 72 + 10, 475, 134});
  emblem.push_back({"making\\PtKsyo01.v12", 9, 475, 134});
  items.push_back({"emblem and flag", Compose(636, 455, emblem)});
  // The uniform screen as it opens for a new school (colours 1, 0, 0, 1,
  // 1, 1) and with the shirt raised to the first stripes (13, which the
  // trousers follow): labels, numbers and arrows at the screen's places,
  // the uniform entries shown in the chosen colours.
  const int plain[6] = {1, 0, 0, 1, 1, 1}, striped[6] = {1, 13, 13, 1, 1, 1};
  for (const int* colours : {plain, striped}) {
    // Shirt colours above 12 are the striped ones. They switch the second background to frame 1
    // and the third from frame 1 to 17.
    const int stripe = colours[1] > 12 ? 1 : 0;
    std::vector<Placed> uniform = {{"making\\BgUnif01.v12", 0, 0, 0},
                                   {"making\\BgUnif02.v12", stripe, 184, 79},
                                   {"making\\BgUnif03.v12", 16 * stripe + 1, 184, 79}};
    // The label frames for the six parts in screen order; frames 2 and 4 are not used here.
    const int lf[6] = {0, 1, 3, 5, 6, 7};
    for (int k = 0; k < 6; ++k) {
      // The first three parts go down the left side and the other three down the right, at y 78,
      // 190 and 302. The number and the arrows are placed relative to that corner.
      const int x = k < 3 ? 40 : 500, y = 78 + 112 * (k % 3);
      uniform.push_back({"making\\PtUnif01.v12", lf[k], x, y});
      uniform.push_back({"making\\PtUnif02.v12", colours[k], x + 24, y + 48});
      uniform.push_back({"making\\unifobt_l.v12", 1, x - 16, y + 22});
      uniform.push_back({"making\\unifobt_r.v12", 1, x + 96, y + 22});
    }
    uniform.push_back({"btn\\btn_back.v12", 1, 498, 427});
    uniform.push_back({"btn\\btn_next.v12", 1, 566, 427});
    Frame screen = Compose(636, 455, uniform);
    // Recolouring works on the finished canvas, so it must follow Compose; the pictures themselves
    // are drawn with the plain uniform entries.
    InUniformColours(screen.canvas, colours);
    items.push_back(
        {stripe ? "uniform colours, shirt raised to 13 (striped)" : "uniform colours (a new school's 1,0,0,1,1,1)",
         screen});
  }
  std::vector<Placed> wear = {{"making\\BgScun01.v12", 0, 0, 0}};
  const int wx[5] = {48, 158, 268, 378, 488}, wy[3] = {4, 142, 280};
  // Fifteen designs in three rows of five: i = 7 goes to column 2, row 1, at 268,142.
  for (int i = 0; i < 15; ++i) wear.push_back({"making\\PtScUn01.v12", i, wx[i % 5], wy[i / 5]});
  // The chosen design 7 counts from 1, so it is cell 6, at column 1, row 1. Its highlighted label
  // uses frame 6, and the selection frame goes on top of the cell.
  wear.push_back({"making\\PtScUn02.v12", 6, wx[1] + 3, wy[1] + 116});
  wear.push_back({"making\\Mk5_SLG0.v12", 0, wx[1], wy[1]});
  wear.push_back({"making\\mk5_SLG1.v12", 0, wx[3], wy[0]});
  wear.push_back({"making\\mk4_btl.v12", 1, 16, 140});
  wear.push_back({"making\\mk4_btr.v12", 1, 600, 140});
  items.push_back({"school wear (design 7 chosen)", Compose(636, 455, wear)});
  std::vector<Placed> building = {{"making\\MK6WALL.v12", 0, 0, 0}};
  const int bx[6] = {56, 240, 424, 56, 240, 424}, by[6] = {48, 48, 48, 232, 232, 232};
  for (int i = 0; i < 6; ++i) building.push_back({"making\\MK6_PT0.v12", i, bx[i], by[i]});
  // The third building, index 2, is the chosen one: its label is drawn at an offset within the
  // cell, then the selection frame over the whole cell.
  building.push_back({"making\\MK6_PF0.v12", 2, bx[2] + 3, by[2] + 126});
  building.push_back({"making\\MK6_SLG0.v12", 0, bx[2], by[2]});
  items.push_back({"school building", Compose(636, 455, building)});
  return WriteSheet(path, "School creation screens put together from their pictures", items, 1290);
}

// The menu bar's buttons and the shortcut icons in all four states, and the
// menu items' 16 x 16 bitmap resources, zoomed.
bool WriteMenuSheet(const std::string& dir) {
  // The two lists become two files, because the item bitmaps are zoomed and the zoom applies to a
  // whole sheet.
  std::vector<SheetItem> bar, items;
  for (const PictureMaker& m : Pictures()) {
    if (StartsWith(m.path, "menu\\") ||
        (StartsWith(m.path, "icon\\Ic0") && m.path.find("MINI") == std::string::npos)) {
      // The limit of 4 matches the four button states, so a picture with just those frames is
      // shown complete.
      AddFrames(bar, m, 4);
    }
  }
  for (const ResourceBitmap& r : ResourceBitmaps()) {
    if (r.id >= 220 && r.id <= 357) items.push_back({std::to_string(r.id), Frame{r.canvas, -1}});
  }
  // The && writes the item sheet only after the bar sheet has succeeded.
  return WriteSheet(dir + "pictures-menus.png", "Menu bar and shortcut icons: disabled, normal, hover, pressed", bar,
                    1200) &&
         WriteSheet(dir + "pictures-menu-items.png", "Menu item pictures (normal, highlighted), zoomed 2x", items, 1200,
                    2);
}

// The network mode's box pictures, the trophy, the medal and the icons.
bool WriteNetworkSheet(const std::string& path) {
  std::vector<SheetItem> items;
  // The box pictures get -1 in place of a key and are shown as full rectangles, while the icons
  // below carry kKey so that their surroundings can be left out.
  for (const NetResource& r : NetworkBitmaps()) items.push_back({std::to_string(r.id), Frame{r.canvas, -1}});
  for (const NetResource& r : NetworkIcons()) items.push_back({"icon " + std::to_string(r.id), Frame{r.canvas, kKey}});
  return WriteSheet(path, "Network boxes: backgrounds, trophy and medal, icons", items, 1200);
}

// The figure rig: every field pose table in its eight facings at the
// middle of the action, fielding side above, batting side's runner below.
// The message window's backgrounds and the portrait backdrops that carry a
// mood, by number (data/message_scenery.h), each backdrop behind a sitter.
bool WriteMessageSheet(const std::string& path) {
  std::vector<SheetItem> items;
  // This writer makes two files, so path is a stem to which "-backgrounds.png" and "-moods.png"
  // are added.
  const PictureMaker* backgrounds = Find("message\\Msg_bg.v12");
  if (!backgrounds) return false;
  const std::vector<Frame> frames = backgrounds->draw();
  for (const MessageBackgroundRow& row : kMessageBackgroundRows) {
    // The table may name more backgrounds than the picture has frames; such rows are left out so
    // that the index below stays in range.
    if (row.number >= static_cast<int>(frames.size())) continue;
    items.push_back({std::to_string(row.number) + " " + row.name, frames[static_cast<std::size_t>(row.number)]});
  }
  if (!WriteSheet(path + "-backgrounds.png", "Message backgrounds (message\\Msg_bg.v12) by number", items, 1200)) {
    return false;
  }
  // The moods at twice the size; an animated backdrop in its three frames.
  PortraitKit kit;
  if (!LoadPortraitKit(kit)) return false;
  const PictureMaker* moving = Find("message\\bg1.v12");
  if (!moving) return false;
  const std::vector<Frame> animated = moving->draw();
  std::vector<SheetItem> moods;
  for (int b = 0; b < MOOD_COUNT; ++b) {
    // Backdrops without a mood name are skipped. The number in the label is still the backdrop's
    // own, so gaps in the numbering are expected.
    if (!kPortraitMoodNames[b]) continue;
    const std::string name = std::to_string(b) + " " + kPortraitMoodNames[b];
    // The same sitter, the first club member of the portrait sheet, is used for each mood, so that
    // only the backdrop changes from one item to the next.
    moods.push_back({name, Sit(kit, Sitter{"", 1, 0, 3, 0, 12, 4, 5, 0, b})});
    if (b < MOOD_ANIMATED_COUNT) {
      // Sit has already shown frame 0 of the backdrop behind the sitter, so only the other two are
      // added bare: backdrop 4 adds frames 13 and 14.
      for (int k = 1; k < 3; ++k) moods.push_back({"frame " + std::to_string(k), animated[static_cast<std::size_t>(b * 3 + k)]});
    }
  }
  const bool ok = WriteSheet(path + "-moods.png", "Portrait backdrops by mood (animated ones in their three frames)",
                             moods, 600, 2);
  for (PictureRef& p : Portraits.pictures) p = nullptr;
  Portraits.work = nullptr;
  Portraits.uniform_word = nullptr;
  return ok;
}

// Draws each listed pose table once per facing. The first letter of the table's name decides how
// the figure is dressed and what it holds.
bool WriteFigureSheet(const std::string& path) {
  std::vector<SheetItem> items;
  for (const char* sheet : {"s01", "s02", "s04", "s05", "s06", "s07", "s08", "c01", "c02", "r01", "r03", "r04",
                            "k02", "f15-1"}) {
    const std::vector<PoseKey>* keys = Figure_FieldPoses(sheet);
    // A name without a pose table is passed over, and the sheet simply lacks its eight figures.
    if (!keys) continue;
    FigureLook look;
    // The r tables get side 1 and empty hands. The s and c tables hold the ball in the right hand
    // and a glove on the left; the remaining ones have the glove alone. Only c changes the dress
    // to the catcher's and k to the umpire's.
    look.side = sheet[0] == 'r' ? 1 : 0;
    look.right = sheet[0] == 's' || sheet[0] == 'c' ? Held::Ball : Held::None;
    look.left = sheet[0] == 'r' ? Held::None : Held::Glove;
    look.dress = sheet[0] == 'c' ? Dress::Catcher : sheet[0] == 'k' ? Dress::Umpire : Dress::Player;
    for (int facing = 0; facing < 8; ++facing) {
      // The canvas is filled with the same value the frame names as its key, so everything the
      // figure does not cover counts as transparent.
      Frame f{Canvas(60, 60, kKey), kKey};
      Figure_Draw(f.canvas, Pose_At(*keys, 2, 5), facing, look, {});
      items.push_back({std::string(sheet) + " " + std::to_string(facing), std::move(f)});
    }
  }
  return WriteSheet(path, "Figure rig: eight facings of the field poses (0 toward home, 2 left, 4 away, 6 right)",
                    items, 1000, 2);
}

// The match screen's HUD, field-view panels and information windows: every
// frame, then the pieces put together at the places the match draws them.
struct Put {
  const char* path;
  int frame, x, y;
};

// Works like Compose, with the same painting order and the same skipping of unknown paths, but on
// a coloured ground, so that the keyed edges of the HUD pieces can be judged against something
// like the field. The ground is given as RGB and turned into a palette index by NearFixed.
Frame Scene(int w, int h, Rgb ground, const std::vector<Put>& parts) {
  Frame out{Canvas(w, h, NearFixed(ground.r, ground.g, ground.b)), -1};
  for (const Put& p : parts) {
    const PictureMaker* m = Find(p.path);
    if (!m) continue;
    const std::vector<Frame> frames = m->draw();
    const Frame& f = frames[static_cast<std::size_t>(p.frame)];
    Blit(out.canvas, f.canvas, p.x, p.y, f.key);
  }
  return out;
}

// Digits of a number drawn glyph by glyph: text's characters at x, x + step ...
void PutDigits(std::vector<Put>& parts, const char* path, const std::string& text, int x, int y, int step) {
  // A space draws nothing but still takes up its step. Dot and minus both use frame 10, since a
  // glyph picture has one extra sign after its ten digits; any other character must be a digit.
  // "2.45" at x 62 with step 8 gives frames 2, 10, 4 and 5 at 62, 70, 78 and 86.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != ' ')
      parts.push_back({path,
                       text[i] == '.'   ? 10
                       : text[i] == '-' ? 10
                                        : text[i] - '0',
                       x + step * static_cast<int>(i), y});
  }
}

// Composes the match views from sample values first and then lists the single frames, so a piece
// that looks wrong in place can be found by its number further down the same sheet.
bool WriteMatchHudSheet(const std::string& path) {
  std::vector<SheetItem> items;
  std::vector<PictureMaker> hud;  // this sheet's own group; the figures and stadiums have theirs
  // This list only feeds the frame listing at the end; the composed scenes find their pictures
  // through Pictures().
  AddMatchHudPictures(hud);
  std::vector<Put> pitching = {
      {"siai\\td_frm_p.v12", 0, 12, 190},   {"pvlist\\tych.v12", 8, 26, 233},     {"siai\\td_nmbr.v12", 17, 16, 192},
      {"siai\\Td_nplt.v12", 4, 136, 191},   {"siai\\timer_base.v12", 0, 12, 260}, {"siai\\t_base.v12", 0, 460, 190},
      {"siai\\ining.v12", 7, 526, 195},     {"siai\\ini_kai.v12", 1, 538, 195},   {"siai\\cunt_num.v12", 2, 490, 216},
      {"siai\\cunt_num.v12", 10, 532, 216}, {"siai\\cunt_num.v12", 1, 562, 216},  {"siai\\cunt_num.v12", 0, 586, 216},
      {"siai\\td_wind.v12", 3, 468, 255},   {"siai\\td_mater.v12", 4, 468, 297},  {"siai\\Td_bcnt.v12", 2, 548, 261},
      {"siai\\Td_bcnt.v12", 0, 548, 281},   {"siai\\Td_bcnt.v12", 0, 572, 281},   {"siai\\Td_bcnt.v12", 1, 548, 301},
      {"siai\\td_frm_b.v12", 1, 460, 414},  {"pvlist\\nm_nmb3.v12", 3, 464, 417}, {"siai\\Td_nplt.v12", 0, 584, 415},
      {"pvlist\\tych.v12", 1, 474, 457},    {"siai\\mess.v12", 1, 0, 254},        {"siai\\kyusyu.v12", 3, 216, 326},
      {"siai\\pcfnt_km.v12", 0, 372, 326},  {"siai\\net0.v12", 0, 264, 0},        {"siai\\net1.v12", 0, 272, 5},
      {"siai\\net1.v12", 3, 328, 5},        {"siai\\net2.v12", 0, 272, 38},       {"siai\\net2.v12", 1, 328, 38}};
  // The gauge is thirty strips three pixels apart, each with its own frame, running from x 41 to x
  // 128. They are added after the timer base so that they lie on it.
  for (int s = 0; s < 30; ++s) pitching.push_back({"siai\\timer_gauge.v12", s, 41 + 3 * s, 265});
  PutDigits(pitching, "siai\\td_fnt00.v12", "2.45", 62, 215, 8);
  PutDigits(pitching, "siai\\td_fnt00.v12", "85", 94, 234, 8);
  PutDigits(pitching, "siai\\td_fnt00.v12", "7", 148, 234, 8);
  PutDigits(pitching, "siai\\td_fnt00.v12", ".312", 510, 439, 8);
  PutDigits(pitching, "siai\\td_fnt00.v12", "12", 575, 439, 8);
  PutDigits(pitching, "siai\\td_fnt00.v12", "45", 518, 458, 8);
  PutDigits(pitching, "siai\\td_fnt00.v12", "8", 583, 458, 8);
  PutDigits(pitching, "siai\\pcfnt_nm.v12", "142", 336, 326, 12);
  items.push_back({"pitching-view HUD at its places", Scene(640, 480, {60, 120, 70}, pitching)});
  std::vector<Put> field = {
      {"siai\\mess2.v12", 1, 0, 188},      {"siai\\mess2.v12", 0, 0, 268},      {"siai\\steal.v12", 0, 10, 10},
      {"siai\\td_rhpt.v12", 8, 580, 284},  {"siai\\lader.v12", 0, 500, 340},    {"siai\\run_mark.v12", 1, 555, 395},
      {"siai\\run_mark.v12", 7, 580, 370}, {"siai\\t_base3.v12", 0, 244, 406},  {"siai\\ining.v12", 5, 300, 412},
      {"siai\\ini_kai.v12", 0, 312, 412},  {"siai\\cunt_num.v12", 3, 268, 432}, {"siai\\cunt_num.v12", 10, 308, 432},
      {"siai\\cunt_num.v12", 1, 348, 432}, {"siai\\Siai_fuk.v12", 4, 300, 110}};
  items.push_back({"field view: captions, radar, score panel", Scene(640, 480, {90, 150, 80}, field)});
  std::vector<Put> change = {{"siai\\fld_next_bg.v12", 0, 474, 8},  {"siai\\fld_sc_bg.v12", 0, 272, 399},
                             {"siai\\sc_brd_bar.v12", 0, 280, 443}, {"siai\\b-box.v12", 0, 272 + 108 + 36 + 2, 444},
                             {"siai\\vs_font.v12", 0, 252, 208},    {"siai\\Tm_boad.v12", 0, 20, 49},
                             {"siai\\Tm_pts.v12", 0, 28, 117}};
  // Three rows, 22 pixels apart, with numbers from frames 4, 5 and 6 and plates from frames 0, 4
  // and 8.
  for (int k = 0; k < 3; ++k) {
    change.push_back({"pvlist\\nm_nmb3.v12", k + 4, 477, 34 + 22 * k});
    change.push_back({"siai\\Td_nplt.v12", 4 * k, 583, 32 + 22 * k});
  }
  for (int k = 0; k < 9; ++k) {
    // One cell of each line is picked out with a different glyph: k = 4 takes frame 15 in place of
    // 4. In the line below, the numbers are rotated by three, giving 3 to 8, then 0 and 1, and the
    // last cell takes frame 10.
    change.push_back({"siai\\tm_kazuab.v12", k == 4 ? 11 + k : k, 164 + 28 * k, 153});
    change.push_back({"siai\\tm_kazuab.v12", k == 8 ? 10 : (k + 3) % 9, 164 + 28 * k, 185});
  }
  items.push_back({"change-over panel, line score, lineup board", Scene(640, 480, {90, 150, 80}, change)});
  std::vector<Put> windows = {
      {"siai\\Sbw_00a.v12", 0, 0, 0},       {"siai\\SubW2_tag.v12", 3, 0, 438},   {"siai\\SubW2_tag.v12", 5, 80, 438},
      {"siai\\Sbw_ob1.v12", 0, 0, 299},     {"siai\\Sbw_bt0.v12", 1, 25, 416},    {"siai\\Sbw_mk0.v12", 1, 81, 160},
      {"system\\Alphabet.v12", 2, 96, 124}, {"system\\Alphabet.v12", 8, 96, 143}, {"siai\\Sbw_00b.v12", 0, 170, 0},
      {"siai\\Sh_base.v12", 0, 214, 4},     {"siai\\Sh_tip.v12", 1, 214, 4},      {"siai\\Sh_tip.v12", 3, 214, 4},
      {"siai\\Sh_tip.v12", 8, 214, 4},      {"siai\\SubW2_tag.v12", 1, 170, 438}, {"siai\\SubW2_tag.v12", 7, 250, 438},
      {"siai\\Sbw_02a.v12", 0, 340, 0},     {"siai\\Sbw_02b.v12", 0, 340, 100}};
  // The frame numbers advance by four per tab. The upper row uses frames 1, 7 and 9, so the middle
  // tab is shown in a different state from its neighbours. The third tab is moved one pixel left,
  // to x 447 instead of 448; the row below does the same to stay aligned.
  for (int b = 0; b < 3; ++b)
    windows.push_back({"siai\\SubW3_tag.v12", b == 1 ? 7 : 4 * b + 1, 340 + 54 * b - (b == 2 ? 1 : 0), 0});
  for (int b = 0; b < 3; ++b) windows.push_back({"siai\\SubW3_tag.v12", 4 * b, 340 + 54 * b - (b == 2 ? 1 : 0), 100});
  items.push_back({"pitcher (both tabs) and runner windows", Scene(520, 460, {200, 200, 210}, windows)});
  std::vector<Put> batter = {
      {"siai\\Sbw_01a.v12", 0, 0, 0},     {"siai\\SubW1_tag.v12", 3, 0, 0},    {"siai\\SubW1_tag.v12", 5, 0, 47},
      {"siai\\Sbw_ob0.v12", 0, 398, 7},   {"siai\\Sbw_bt0.v12", 2, 275, 70},   {"siai\\td_nmbr.v12", 9, 114, 1},
      {"siai\\Td_nplt.v12", 8, 233, 0},   {"siai\\Sbw_01b.v12", 0, 0, 100},    {"siai\\SubW1_tag.v12", 1, 0, 100},
      {"siai\\SubW1_tag.v12", 7, 0, 147}, {"siai\\Sub_sbld.v12", 0, 261, 127}, {"siai\\Sub_scbr.v12", 0, 359, 108}};
  // Each card is a background frame followed by two numbers. When the first number is 10 the card
  // takes a single picture from tdbr_f03, indexed by the second; otherwise the two index tdbr_f01
  // and tdbr_f02, drawn over each other. Card 2, {0, 10, 1}, is background 0 with frame 1 of
  // tdbr_f03.
  const int cards[6][3] = {{1, 7, 0}, {2, 5, 5}, {0, 10, 1}, {2, 3, 8}, {1, 8, 3}, {2, 10, 3}};
  for (int n = 0; n < 6; ++n) {
    // Three cards to a row: n = 4 goes to 168, 60.
    const int x = 115 + 53 * (n % 3), y = 25 + 35 * (n / 3);
    batter.push_back({"siai\\tsbr_bg.v12", cards[n][0], x, y});
    if (cards[n][1] == 10) {
      batter.push_back({"siai\\tdbr_f03.v12", cards[n][2], x, y});
    } else {
      batter.push_back({"siai\\tdbr_f01.v12", cards[n][1], x, y});
      batter.push_back({"siai\\tdbr_f02.v12", cards[n][2], x, y});
    }
  }
  for (int a = 0; a < 9; ++a) batter.push_back({"siai\\tm_kazuab.v12", a == 3 ? 11 + a : a, 47 + 20 * a, 170});
  items.push_back({"batter window, both tabs", Scene(640, 196, {200, 200, 210}, batter)});
  for (const PictureMaker& m : hud) AddFrames(items, m, 24);
  return WriteSheet(path, "Match screen: HUD, field-view panels and information windows (frame numbers under each)",
                    items, 1300);
}

}  // namespace

// Writes the whole set into folder and returns whether all of it succeeded. On a failed write
// error receives a message, so it must point to a string; on success it is left alone. Sheets
// written before the failure stay on disk.
bool WriteSheets(const std::string& folder, std::string* error) {
  // Creates missing parent folders too and accepts a folder that already exists. This overload
  // reports failure by throwing, not through error.
  std::filesystem::create_directories(folder);
  std::vector<SheetItem> shared, buttons, icons;
  std::vector<PictureMaker> pitching;  // these have sheets of their own
  // These two lists are used only for their paths, to keep the same pictures out of the shared
  // sheets below.
  AddMatchPitchingPictures(pitching);
  AddTeamGuidePictures(pitching);
  for (const PictureMaker& m : Pictures()) {
    if (std::any_of(pitching.begin(), pitching.end(), [&](const PictureMaker& p) { return p.path == m.path; })) continue;
    if (InfoArt_IsInfoPicture(m.path)) continue;  // the information set has a sheet of its own
    if (StartsWith(m.path, "btn\\") || StartsWith(m.path, "menu\\") || StartsWith(m.path, "system\\sysbtn") ||
        StartsWith(m.path, "system\\scrl")) {
      AddFrames(buttons, m, 4);
    } else if (StartsWith(m.path, "icon\\")) {
      // Mini icons are listed frame by frame, while the other icons show only their normal state
      // here because the menu sheet has all four.
      if (m.path.find("MINI") != std::string::npos) {
        AddFrames(icons, m, 64);
      } else {
        icons.push_back({Base(m.path), m.draw()[kNormal]});
      }
    } else if (StartsWith(m.path, "system\\") || StartsWith(m.path, "pvlist\\") || StartsWith(m.path, "siai\\") ||
               StartsWith(m.path, "mini\\") || StartsWith(m.path, "team_i\\") || StartsWith(m.path, "sensyu_i\\")) {
      if (StartsWith(m.path, "siai\\") && m.path != "siai\\td_nmbr.v12" && m.path != "siai\\Td_nplt.v12") {
        continue;  // the match's own pictures have their sheets
      }
      if (StartsWith(m.path, "pvlist\\") && m.path.find("Pfscse") == std::string::npos &&
          m.path.find("PfScSe") == std::string::npos && m.path.find("Tokparts") == std::string::npos) {
        continue;  // the list's copies look like the system pictures
      }
      AddFrames(shared, m, m.path.find("Ssmn_0") != std::string::npos ? 24 : 20);
    }
  }
  // The icons are collected apart and added here so that they follow all the buttons, whatever the
  // order in Pictures().
  buttons.insert(buttons.end(), icons.begin(), icons.end());
  const std::string dir = folder + "/";
  // The || chains stop at the first writer that fails, so the ones after it do not run.
  if (!WriteSheet(dir + "pictures-shared.png", "Shared pictures (frame numbers under each)", shared, 1000) ||
      !WriteSheet(dir + "pictures-buttons.png", "Buttons: disabled, normal, hover, pressed; shortcut and mini icons",
                  buttons, 1000)) {
    *error = "cannot write the sheets into " + folder;
    return false;
  }
  if (!WriteMenuSheet(dir) || !WriteNetworkSheet(dir + "pictures-network.png")) {
    *error = "cannot write the menu sheets into " + folder;
    return false;
  }
  // Writers given a .png path make that one file. Those given dir alone choose their own file
  // names, and the message writer gets a stem without an ending because it adds one for each of
  // its two files.
  if (!WriteScreenSheet(dir + "pictures-screens.png") || !WriteMakingSheet(dir + "pictures-making.png") ||
      !WriteLyricSheet(dir + "pictures-kouka-phrases.png") || !WriteMapSheet(dir + "pictures-prefecture-map.png") ||
      !WritePortraitSheet(dir + "pictures-portraits.png") || !WriteFigureSheet(dir + "pictures-figures.png") ||
      !WriteMessageSheet(dir + "pictures-message") || !WriteStadiumSheets(dir) || !WriteMatchFieldSheets(dir) ||
      !WriteMatchHudSheet(dir + "pictures-match-hud.png") || !WriteSchoolSheets(dir) || !WriteReportSheets(dir) ||
      !WriteInfoSheet(dir + "pictures-info.png") || !WriteKekkaSheet(dir + "pictures-kekka.png") ||
      !WriteEndingSheet(dir + "pictures-ending.png") ||
      !WriteHikiwakeSheet(dir + "pictures-hikiwake.png") ||
      !WriteSubstitutionSheet(dir + "pictures-substitution.png") ||
      !WriteSeasonFrameSheet(dir + "pictures-season-frame.png") ||
      !WriteShoppingSheet(dir + "pictures-shopping.png") || !WriteRensyuSheet(dir + "pictures-rensyu.png") ||
      !WriteWalkSheet(dir + "pictures-walk.png") || !WriteTeamGuideSheet(dir + "pictures-team-guide.png") ||
      !WriteTakouSheet(dir + "pictures-takou.png") ||
      !WriteTnmtSheet(dir + "pictures-tnmt.png") || !WriteObSheet(dir + "pictures-ob.png") ||
      !WriteDatchgSheet(dir + "pictures-datchg.png") ||
      !WriteRecordSheet(dir + "pictures-record.png") || !WriteNewspaperSheet(dir + "pictures-newspaper.png")) {
    *error = "cannot write the portrait sheet into " + folder;
    return false;
  }
  if (!WritePitchingSheets(dir)) {
    *error = "cannot write the pitching-view sheets into " + folder;
    return false;
  }
  return true;
}

}  // namespace art
