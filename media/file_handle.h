// FileHandle: a thin wrapper around an operating-system file handle with
// four open modes and typed little-endian reads and writes.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

// Open modes of File_Open.
constexpr int FILE_MODE_WRITE_KEEP = 1;  // write, create when missing, keep content
constexpr int FILE_MODE_READ = 2;        // shared sequential read of an existing file
constexpr int FILE_MODE_UPDATE = 3;      // read and write, create when missing
constexpr int FILE_MODE_CREATE = 4;      // write from an empty file

class FileHandle {
 public:
  FileHandle() = default;
  ~FileHandle();
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  // 0 after a successful open, -1 after a failed one; after a read or
  // write, the system's success value (nonzero success, 0 failure).
  std::int32_t last_result = 0;
  std::int32_t transfer_length = 0;  // bytes moved by File_PutBlock / File_GetBlock
  HANDLE handle = nullptr;           // null when closed
};

FileHandle& File_Close(FileHandle& f);

// Opens name in one of the four modes, closing a file that is still open
// first. 0, or -1 with the handle closed. Any other mode returns -1 at once
// and leaves the handle as it was.
int File_Open(FileHandle& f, const char* name, int mode);

// Moves the file pointer (FILE_BEGIN, FILE_CURRENT, FILE_END); the new
// position, or 0xFFFFFFFF on failure.
std::uint32_t File_Seek(FileHandle& f, std::int32_t distance, std::uint32_t method);
std::uint32_t File_GetSize(FileHandle& f);

// Writes and reads return the system's success value and store it as the
// last result. A read that reaches the end of the file early still counts
// as success (the tail of the target is left as it was).
int File_Write(FileHandle& f, const void* p, std::uint32_t n);
int File_WriteInt32(FileHandle& f, std::int32_t v);
int File_WriteInt16(FileHandle& f, std::int16_t v);
int File_WriteInt8(FileHandle& f, std::int8_t v);
int File_WriteUInt8(FileHandle& f, std::uint8_t v);
int File_Read(FileHandle& f, void* p, std::uint32_t n);
std::int32_t File_ReadInt32(FileHandle& f);
std::int16_t File_ReadInt16(FileHandle& f);
std::int8_t File_ReadInt8(FileHandle& f);
std::uint8_t File_ReadUInt8(FileHandle& f);

// Stream form, for chaining.
FileHandle& File_SetLength(FileHandle& f, std::int32_t n);
FileHandle& File_PutBlock(FileHandle& f, const void* p);
FileHandle& File_GetBlock(FileHandle& f, void* p);
FileHandle& File_PutInt32(FileHandle& f, std::int32_t v);
FileHandle& File_PutInt16(FileHandle& f, std::int16_t v);
FileHandle& File_PutInt8(FileHandle& f, std::int8_t v);
FileHandle& File_PutUInt8(FileHandle& f, std::uint8_t v);
FileHandle& File_GetInt32(FileHandle& f, std::int32_t& v);
FileHandle& File_GetInt16(FileHandle& f, std::int16_t& v);
FileHandle& File_GetInt8(FileHandle& f, std::int8_t& v);
FileHandle& File_GetUInt8(FileHandle& f, std::uint8_t& v);

std::int32_t File_GetLastResult(const FileHandle& f);
