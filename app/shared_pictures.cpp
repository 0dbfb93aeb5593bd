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

int Shell_LoadSharedPictures() {
  for (int i = 0; i < kSharedPictureCount; ++i) {
    if (static_cast<std::uint8_t>(Pict_Load(SharedPictures[i], SharedPictureNames[i], nullptr)) == 255) return -1;
  }
  for (int i = 0; i < kPvlistPictureCount; ++i) {
    if (static_cast<std::uint8_t>(Pict_Load(PvlistPictures[i], PvlistPictureNames[i], nullptr)) == 255) return -1;
  }
  if (Surf_Alloc(PortraitSurface, PORTRAIT_WIDTH, PORTRAIT_HEIGHT) != 0) return -1;
  Surf_Fill(PortraitSurface, PORTRAIT_EMPTY);
  Surf_GetView(PortraitSurface, &PortraitSurfaceView);
  return 0;
}

void Shell_FreeSharedPictures() {
  for (Picture& p : SharedPictures) Pict_Free(p);
  for (Picture& p : PvlistPictures) Pict_Free(p);
  Surf_Free(PortraitSurface);
  PortraitSurfaceView = ImageView{};
  TextPicts = TextPictures{};
  Portraits = PortraitResources{};
  MsgWndPushMarker = nullptr;
  PvlistPicts = PvlistPictureSet{};
}

int Shell_CountLoadedSharedPictures() {
  int n = 0;
  for (const Picture& p : SharedPictures) n += p.data != nullptr;
  for (const Picture& p : PvlistPictures) n += p.data != nullptr;
  return n;
}

namespace {

const Picture* Loaded(const char* name) {
  for (int i = 0; i < kSharedPictureCount; ++i) {
    if (strcasecmp(SharedPictureNames[i], name) == 0) {
      return SharedPictures[i].data ? &SharedPictures[i] : nullptr;
    }
  }
  for (int i = 0; i < kPvlistPictureCount; ++i) {
    if (strcasecmp(PvlistPictureNames[i], name) == 0) {
      return PvlistPictures[i].data ? &PvlistPictures[i] : nullptr;
    }
  }
  return nullptr;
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
