#include "app/shared_pictures.h"

#include <strings.h>

#include <cstdint>

#include "app/shell/message_window.h"
#include "app/shell/pvlist_columns.h"
#include "data/game_state.h"
#include "media/portrait.h"
#include "media/text_draw.h"

const char* const SharedPictureNames[kSharedPictureCount] = {
    "system\\Alphabet.v12",      "system\\Nm_nmb2.v12",      "system\\Nm_nmbr.v12",       "system\\Nplt_1.v12",
    "system\\Nplt_2.v12",        "system\\Nplt_3.v12",       "system\\Ssmn_sb.v12",       "system\\Ssmn_td.v12",
    "system\\Ssmn_01a.v12",      "system\\Ssmn_01c.v12",     "system\\Ssmn_02a.v12",      "system\\Ssmn_02c.v12",
    "system\\SSFN1_B.V12",       "system\\SSFN1_W.V12",      "system\\SSFN2_B.V12",       "system\\SSFN2_W.V12",
    "system\\tych.v12",          "system\\Ssmn_dh.v12",      "system\\Ssmn_th.v12",       "system\\Nm_nmb3.v12",
    "message\\face.v12",         "message\\body.v12",        "message\\fuku.v12",         "message\\option.v12",
    "message\\Boy_eye0.v12",     "message\\Boy_hair.v12",    "message\\BOY_MOUTH0.V12",   "message\\Girl_eye0.v12",
    "message\\Girl_hair.v12",    "message\\Girl_MOUTH0.V12", "message\\Oyaji_eye.v12",    "message\\Oyaji_hair.v12",
    "message\\Oyaji_MOUTH0.V12", "message\\Okan_eye.v12",    "message\\Okan_hair.v12",    "message\\Okan_MOUTH.V12",
    "siai\\td_nmbr.v12",         "siai\\Td_nplt.v12",        "system\\SSFN1_R.V12",       "system\\SSpt_01.V12",
    "system\\SSpt_02.V12",       "message\\Boy_eye1.v12",    "message\\Boy_eye2.v12",     "message\\Boy_eye3.v12",
    "message\\Boy_eye4.v12",     "message\\BOY_MOUTH1.V12",  "message\\Girl_eye1.v12",    "message\\Girl_eye2.v12",
    "message\\Girl_MOUTH1.V12",  "message\\Oyaji_MOUTH1.V12", "system\\Mnm_pt01.v12",     "message\\Okan_fuku.V12",
    "message\\Oyaji_fuku.V12",   "message\\boy_fuku.V12",    "message\\girl_fuku.V12",    "message\\F_mask.V12",
    "message\\bg1.v12",          "message\\bg0.v12",         "sensyu_i\\Sspt_bat.v12",    "mini\\MINIPT.v12",
    "mini\\MINIPOS.v12",         "system\\Push01.v12",       "team_i\\gsrenpt.v12",
};

const char* const PvlistPictureNames[kPvlistPictureCount] = {
    "pvlist\\Nm_nmb2.v12",  "pvlist\\Nm_nmbr.v12",  "pvlist\\Nplt_1.v12",   "pvlist\\Nplt_2.v12",
    "pvlist\\Nplt_3.v12",   "pvlist\\Ssmn_sb.v12",  "pvlist\\Ssmn_td.v12",  "pvlist\\Ssmn_01a.v12",
    "pvlist\\Ssmn_01c.v12", "pvlist\\Ssmn_02a.v12", "pvlist\\Ssmn_02c.v12", "pvlist\\tych.v12",
    "pvlist\\Ssmn_dh.v12",  "pvlist\\Ssmn_th.v12",  "pvlist\\Nm_nmb3.v12",  "pvlist\\Mnm_pt01.v12",
    "pvlist\\PfScSe05.v12", "pvlist\\Tokparts.v12", "pvlist\\Pfscse03.v12", "pvlist\\Pfscse06.v12",
    "pvlist\\Pfscse07.v12",
};

Picture SharedPictures[kSharedPictureCount];
Picture PvlistPictures[kPvlistPictureCount];
PixelSurface PortraitSurface;
ImageView PortraitSurfaceView;

namespace {

// Where each picture of the two sets stands: not to be loaded (after a
// failure, or before start-up), to be loaded when first used, or loaded.
enum class Slot : std::uint8_t { Unbound, Deferred, Loaded };
constexpr int kSlotCount = kSharedPictureCount + kPvlistPictureCount;
Slot g_slots[kSlotCount] = {};

Picture& SlotPicture(int slot) {
  return slot < kSharedPictureCount ? SharedPictures[slot] : PvlistPictures[slot - kSharedPictureCount];
}
const char* SlotName(int slot) {
  return slot < kSharedPictureCount ? SharedPictureNames[slot] : PvlistPictureNames[slot - kSharedPictureCount];
}

// The loader of a deferred slot: the load start-up used to make, on the
// picture's first use (the same boxes when it fails, and then it stays
// unbound).
const Picture* LoadSlot(int slot) {
  if (slot < 0 || slot >= kSlotCount) return nullptr;
  if (g_slots[slot] == Slot::Deferred) {
    g_slots[slot] = static_cast<std::uint8_t>(Pict_Load(SlotPicture(slot), SlotName(slot), nullptr)) == 255
                        ? Slot::Unbound
                        : Slot::Loaded;
  }
  return g_slots[slot] == Slot::Loaded ? &SlotPicture(slot) : nullptr;
}

}  // namespace

int Shell_LoadSharedPictures() {
  // Every name in one list, in load order, for the archive look-up.
  const char* names[kSlotCount];
  for (int i = 0; i < kSlotCount; ++i) names[i] = SlotName(i);
  // What the archive holds is unpacked when first used; a missing member
  // is loaded at once, so that its boxes come now and end the loading as
  // before (what comes after stays unloaded).
  const int missing = Pict_FirstMissing(names, kSlotCount);
  for (int i = 0; i < kSlotCount; ++i) g_slots[i] = i < missing ? Slot::Deferred : Slot::Unbound;
  if (missing < kSlotCount) {
    if (static_cast<std::uint8_t>(Pict_Load(SlotPicture(missing), names[missing], nullptr)) == 255) return -1;
    // Found after all (the archive could not be read for the look-up):
    // load the rest at once as well.
    g_slots[missing] = Slot::Loaded;
    for (int i = missing + 1; i < kSlotCount; ++i) {
      if (static_cast<std::uint8_t>(Pict_Load(SlotPicture(i), names[i], nullptr)) == 255) return -1;
      g_slots[i] = Slot::Loaded;
    }
  }
  if (Surf_Alloc(PortraitSurface, PORTRAIT_WIDTH, PORTRAIT_HEIGHT) != 0) return -1;
  Surf_Fill(PortraitSurface, PORTRAIT_EMPTY);
  Surf_GetView(PortraitSurface, &PortraitSurfaceView);
  return 0;
}

void Shell_FreeSharedPictures() {
  for (Picture& p : SharedPictures) Pict_Free(p);
  for (Picture& p : PvlistPictures) Pict_Free(p);
  for (Slot& s : g_slots) s = Slot::Unbound;
  Surf_Free(PortraitSurface);
  PortraitSurfaceView = ImageView{};
  TextPicts = TextPictures{};
  Portraits = PortraitResources{};
  MsgWndPushMarker = nullptr;
  PvlistPicts = PvlistPictureSet{};
}

int Shell_CountLoadedSharedPictures() {
  int n = 0;
  for (const Slot s : g_slots) n += s != Slot::Unbound;
  return n;
}

int Shell_CountUnpackedSharedPictures() {
  int n = 0;
  for (const Picture& p : SharedPictures) n += p.data != nullptr;
  for (const Picture& p : PvlistPictures) n += p.data != nullptr;
  return n;
}

namespace {

PictureRef Loaded(const char* name) {
  PictureRef r;
  for (int i = 0; i < kSlotCount; ++i) {
    if (strcasecmp(SlotName(i), name) == 0) {
      if (g_slots[i] == Slot::Deferred) return PictureRef::Deferred(&LoadSlot, i);
      if (g_slots[i] == Slot::Loaded) r = &SlotPicture(i);
      return r;
    }
  }
  return r;
}

}  // namespace

void Shell_BindSharedPictures() {
  TextPicts.glyphs_black = Loaded("system\\SSFN1_B.V12");
  TextPicts.escapes_black = Loaded("system\\SSFN2_B.V12");
  TextPicts.glyphs_white = Loaded("system\\SSFN1_W.V12");
  TextPicts.escapes_white = Loaded("system\\SSFN2_W.V12");
  TextPicts.glyphs_red = Loaded("system\\SSFN1_R.V12");
  TextPicts.alphabet = Loaded("system\\Alphabet.v12");
  for (int i = 0; i < PORTRAIT_PICTURE_COUNT; ++i) Portraits.pictures[i] = Loaded(PortraitPictureNames[i]);
  Portraits.work = PortraitSurface.width > 0 ? &PortraitSurface : nullptr;
  // The school's uniform frames: bytes 9 to 12 of the system record.
  Portraits.uniform_word = reinterpret_cast<const std::uint8_t*>(&Game_State().system) + 9;
  MsgWndPushMarker = Loaded("system\\Push01.v12");
  for (int i = 0; i < PVP_COUNT; ++i) PvlistPicts.pictures[i] = Loaded(PvlistBoundPictureNames[i]);
}
