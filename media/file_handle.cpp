/*
 * Wraps a Win32 file handle with typed reads and writes that all pass through File_Read and
 * File_Write. A null handle means closed, and File_Open must succeed before any transfer.
 * last_result is shared by opening and transfers but reads differently: after File_Open 0 is
 * success and -1 failure, after a transfer nonzero is success and 0 failure. The Put and Get
 * functions return the handle object so that calls can be chained.
 */
#include "media/file_handle.h"

#include "media/le.h"
#include "platform/win_kernel.h"

FileHandle::~FileHandle() { File_Close(*this); }

FileHandle& File_Close(FileHandle& f) {
  if (f.handle) {
    CloseHandle(f.handle);
    f.handle = nullptr;
  }
  return f;
}

int File_Open(FileHandle& f, const char* name, int mode) {
  // A bad mode returns before File_Close, so the current file stays open and last_result
  // unchanged. With a valid mode the old file is closed even if the new one cannot be opened.
  if (mode < FILE_MODE_WRITE_KEEP || mode > FILE_MODE_CREATE) return -1;
  File_Close(f);
  HANDLE h = INVALID_HANDLE_VALUE;
  switch (mode) {
    case FILE_MODE_WRITE_KEEP:
      // OPEN_ALWAYS keeps existing contents and starts at position 0, so writing replaces bytes
      // from the front unless File_Seek moves first.
      h = CreateFileA(name, GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_ARCHIVE, nullptr);
      break;
    case FILE_MODE_READ: {
      const DWORD attributes = GetFileAttributesA(name);
      // For a missing file h stays INVALID_HANDLE_VALUE and the common failure path below handles
      // it.
      if (attributes != INVALID_FILE_ATTRIBUTES)
        h = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                        attributes | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
      break;
    }
    case FILE_MODE_UPDATE:
      h = CreateFileA(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_ARCHIVE, nullptr);
      break;
    case FILE_MODE_CREATE:
      // TRUNCATE_EXISTING fails when there is no file, and CREATE_NEW then makes it. If the file
      // exists but cannot be opened, CREATE_NEW fails too and the call returns -1.
      h = CreateFileA(name, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_ARCHIVE, nullptr);
      if (h == INVALID_HANDLE_VALUE)
        h = CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_ARCHIVE, nullptr);
      break;
  }
  if (h == INVALID_HANDLE_VALUE || h == nullptr) {
    f.last_result = -1;
    return -1;
  }
  f.handle = h;
  f.last_result = 0;
  return 0;
}

std::uint32_t File_Seek(FileHandle& f, std::int32_t distance, std::uint32_t method) {
  // Returns the low 32 bits of the new position, or 0xFFFFFFFF on failure.
  return SetFilePointer(f.handle, distance, nullptr, method);
}

std::uint32_t File_GetSize(FileHandle& f) { return GetFileSize(f.handle, nullptr); }

int File_Write(FileHandle& f, const void* p, std::uint32_t n) {
  DWORD moved = 0;
  f.last_result = WriteFile(f.handle, p, n, &moved, nullptr);
  return f.last_result;
}

int File_WriteInt32(FileHandle& f, std::int32_t v) {
  std::uint8_t b[4];
  PutLe32(b, static_cast<std::uint32_t>(v));
  return File_Write(f, b, 4);
}

int File_WriteInt16(FileHandle& f, std::int16_t v) {
  std::uint8_t b[2];
  PutLe16(b, static_cast<std::uint16_t>(v));
  return File_Write(f, b, 2);
}

int File_WriteInt8(FileHandle& f, std::int8_t v) {
  const auto b = static_cast<std::uint8_t>(v);
  return File_Write(f, &b, 1);
}

int File_WriteUInt8(FileHandle& f, std::uint8_t v) { return File_Write(f, &v, 1); }

int File_Read(FileHandle& f, void* p, std::uint32_t n) {
  DWORD moved = 0;
  // Reaching the end of the file is still success for ReadFile: it returns nonzero with fewer
  // bytes, and the count in `moved` is not passed on.
  f.last_result = ReadFile(f.handle, p, n, &moved, nullptr);
  return f.last_result;
}

std::int32_t File_ReadInt32(FileHandle& f) {
  // Zeroed first, so bytes that do not arrive count as 0.
  std::uint8_t b[4] = {};
  File_Read(f, b, 4);
  return static_cast<std::int32_t>(Le32(b));
}

std::int16_t File_ReadInt16(FileHandle& f) {
  std::uint8_t b[2] = {};
  File_Read(f, b, 2);
  return static_cast<std::int16_t>(Le16(b));
}

std::int8_t File_ReadInt8(FileHandle& f) {
  std::uint8_t b = 0;
  File_Read(f, &b, 1);
  // The byte 0xFF comes back as -1 here and as 255 from File_ReadUInt8.
  return static_cast<std::int8_t>(b);
}

std::uint8_t File_ReadUInt8(FileHandle& f) {
  std::uint8_t b = 0;
  File_Read(f, &b, 1);
  return b;
}

FileHandle& File_SetLength(FileHandle& f, std::int32_t n) {
  // The length stays in force for each later File_PutBlock and File_GetBlock until it is set
  // again.
  f.transfer_length = n;
  return f;
}

FileHandle& File_PutBlock(FileHandle& f, const void* p) {
  File_Write(f, p, static_cast<std::uint32_t>(f.transfer_length));
  return f;
}

FileHandle& File_GetBlock(FileHandle& f, void* p) {
  File_Read(f, p, static_cast<std::uint32_t>(f.transfer_length));
  return f;
}

FileHandle& File_PutInt32(FileHandle& f, std::int32_t v) {
  // The result is kept only in last_result, and the next transfer in a chain overwrites it.
  File_WriteInt32(f, v);
  return f;
}

FileHandle& File_PutInt16(FileHandle& f, std::int16_t v) {
  File_WriteInt16(f, v);
  return f;
}

FileHandle& File_PutInt8(FileHandle& f, std::int8_t v) {
  File_WriteInt8(f, v);
  return f;
}

FileHandle& File_PutUInt8(FileHandle& f, std::uint8_t v) {
  File_WriteUInt8(f, v);
  return f;
}

FileHandle& File_GetInt32(FileHandle& f, std::int32_t& v) {
  v = File_ReadInt32(f);
  return f;
}

FileHandle& File_GetInt16(FileHandle& f, std::int16_t& v) {
  v = File_ReadInt16(f);
  return f;
}

FileHandle& File_GetInt8(FileHandle& f, std::int8_t& v) {
  v = File_ReadInt8(f);
  return f;
}

FileHandle& File_GetUInt8(FileHandle& f, std::uint8_t& v) {
  v = File_ReadUInt8(f);
  return f;
}

std::int32_t File_GetLastResult(const FileHandle& f) { return f.last_result; }
