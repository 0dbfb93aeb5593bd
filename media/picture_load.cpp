#include <cstdio>
#include <cstring>
#include <string>

#include "media/file_handle.h"
#include "media/file_util.h"
#include "media/fos.h"
#include "media/memory.h"
#include "media/path_util.h"
#include "media/picture.h"
#include "media/sys_util.h"
#include "platform/cp932.h"
#include "platform/win_user.h"

FosArchive PictureArchive;

int Pict_OpenArchive() {
  const std::string path = std::string(GameDirectory) + "v12.fos";
  if (Fos_Open(PictureArchive, path.c_str()) != 0) {
    Dbg_Box("v12.fos");
    return -1;
  }
  return 0;
}

void Pict_CloseArchive() { Fos_Close(PictureArchive); }

namespace {

// Extracts a member from the shared archive, opening it when needed; a
// missing member shows its path. *opened tells whether this call opened it.
FosMember ExtractShared(const char* path, bool* opened) {
  *opened = false;
  if (!PictureArchive.directory) {
    if (Pict_OpenArchive() != 0) return FosMember{FosStatus::ReadError, nullptr, 0};
    *opened = true;
  }
  FosMember m = Fos_Extract(PictureArchive, path);
  if (m.status == FosStatus::NotFound) Dbg_Box("%s", path);
  return m;
}

}  // namespace

int Pict_LoadFromArchive(const char* path, Picture& pic) {
  bool opened = false;
  FosMember m = ExtractShared(path, &opened);
  if (m.status != FosStatus::Ok) return -1;
  if (Pict_Attach(pic, m.data, m.size) != 0) return -1;
  if (opened) Pict_CloseArchive();
  return 0;
}

std::int8_t Pict_Load(Picture& pic, const char* name, std::uint8_t* palette) {
  char path[256] = {};
  std::snprintf(path, sizeof path, "v12\\%s", name);
  if (Pict_LoadFromArchive(path, pic) != 0) {
    const std::string text = std::string(name) + Sj("が見あたりません");
    MessageBoxA(nullptr, text.c_str(), "V12 READ ERROR", MB_OK);
    return -1;
  }
  if (palette) {
    const std::uint8_t* colours = Pict_FramePalette(pic, 0);
    if (colours) std::memcpy(palette + 30, colours + 30, 708);
  }
  return 0;
}

int Pict_LoadPalette(const char* path, std::uint8_t* palette) {
  bool opened = false;
  FosMember m = ExtractShared(path, &opened);
  if (m.status != FosStatus::Ok) return -1;
  int result = -1;
  if (m.size >= 3) {
    const std::uint32_t first = m.data[1];
    const std::uint32_t last = m.data[2];
    if (first <= last && m.size >= 3 + 3 * (last - first + 1)) {
      std::memcpy(palette + 3 * first, m.data + 3, 3 * (last - first + 1));
      result = 0;
    }
  }
  Mem_Free(m.data);
  if (result == 0 && opened) Pict_CloseArchive();
  return result;
}

int Pict_LoadFile(Picture& pic, const char* path) {
  FileHandle f;
  if (File_Open(f, path, FILE_MODE_READ) != 0) return -1;
  const std::uint32_t size = File_GetSize(f);
  if (size == 0xFFFFFFFFu || size < 4) return -1;
  auto* data = static_cast<std::uint8_t*>(Mem_Alloc(size));
  if (!data) return -1;
  if (File_ReadBlock(f.handle, data, size) != 0 || std::memcmp(data, "V12", 4) != 0) {
    Mem_Free(data);
    return -1;
  }
  return Pict_Attach(pic, data, size);
}
