// A game folder in memory ("\GAME\") for the data-file tests, seen through a
// recording layer, with the damaged-data notices collected instead of shown.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/data_files.h"
#include "data/game_state.h"
#include "data/save_slots.h"
#include "media/path_util.h"
#include "platform/cp932.h"
#include "tests/data/test_save_layers.h"

namespace test_save {

struct Notice {
  DataDamage kind;
  std::string text;
};

// A local static inside an inline function gives the header one shared list, which the handler
// below can reach although a plain function pointer carries no context.
inline std::vector<Notice>& Notices() {
  static std::vector<Notice> notices;
  return notices;
}

inline void CollectNotice(DataDamage kind, const char* text) { Notices().push_back({kind, text}); }

inline std::vector<unsigned long>& SystemErrors() {
  static std::vector<unsigned long> codes;
  return codes;
}

inline void CollectSystemError(unsigned long code) { SystemErrors().push_back(code); }

// Bytes of a repeatable pattern with runs, so that LZW has work to do.
inline void Fill(void* p, std::size_t n, std::uint32_t seed) {
  auto* b = static_cast<std::uint8_t*>(p);
  std::uint32_t s = seed * 2654435761u + 1;
  for (std::size_t i = 0; i < n; ++i) {
    s = s * 1103515245u + 12345u;
    // The top four bits of the state are below 6 in 6 of 16 values, so about three bytes in eight
    // are new and the others repeat the byte before. The first byte has none before it and falls
    // back to 0.
    b[i] = (s >> 28) < 6 ? static_cast<std::uint8_t>(s >> 16) : static_cast<std::uint8_t>(i == 0 ? 0 : b[i - 1]);
  }
}

template <class T>
std::vector<std::uint8_t> BytesOf(const T& v) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(&v);
  return std::vector<std::uint8_t>(p, p + sizeof(T));
}

class SaveTest : public ::testing::Test {
 protected:
  // The folder and the layer are switched before the records are reset, and the old ones are kept
  // for TearDown.
  void SetUp() override {
    std::memcpy(saved_folder_, GameDirectory, sizeof saved_folder_);
    std::snprintf(GameDirectory, sizeof GameDirectory, "%s", "\\GAME\\");
    mem_.AddFolder("\\GAME\\MasterEX");
    previous_layer_ = DataFiles_SetLayer(&rec_);
    previous_damage_ = Save_SetDamagedDataHandler(&CollectNotice);
    previous_system_error_ = Save_SetSystemErrorHandler(&CollectSystemError);
    Notices().clear();
    SystemErrors().clear();
    Game_Reset();
    Save_ResetTournament();
  }

  // The recording layer dies with the fixture, so the global layer pointer must be put back here;
  // otherwise later file calls would go through a destroyed object.
  void TearDown() override {
    DataFiles_SetLayer(previous_layer_);
    Save_SetDamagedDataHandler(previous_damage_);
    Save_SetSystemErrorHandler(previous_system_error_);
    std::memcpy(GameDirectory, saved_folder_, sizeof saved_folder_);
    Game_Reset();
    Save_ResetTournament();
  }

  // The calls recorded since the last call, then forgotten.
  std::vector<std::string> TakeCalls() { return std::exchange(rec_.calls, {}); }

  MemoryLayer mem_;
  // This member holds a reference to mem_, which must therefore be declared first. A test may
  // assign a fresh MemoryLayer to mem_, since the object itself stays the same.
  RecordingLayer rec_{mem_};

 private:
  char saved_folder_[sizeof GameDirectory];
  DataFileLayer* previous_layer_ = nullptr;
  DamagedDataHandler previous_damage_ = nullptr;
  SystemErrorHandler previous_system_error_ = nullptr;
};

}  // namespace test_save
