// The small part of COM the sound code uses: result codes, interface ids,
// reference-counted interfaces and the creation of the music objects.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

using HRESULT = std::int32_t;

#define S_OK static_cast<HRESULT>(0)
#define S_FALSE static_cast<HRESULT>(1)
#define E_NOTIMPL static_cast<HRESULT>(0x80004001u)
#define E_NOINTERFACE static_cast<HRESULT>(0x80004002u)
#define E_POINTER static_cast<HRESULT>(0x80004003u)
#define E_FAIL static_cast<HRESULT>(0x80004005u)
#define E_OUTOFMEMORY static_cast<HRESULT>(0x8007000Eu)
#define E_INVALIDARG static_cast<HRESULT>(0x80070057u)
#define CLASS_E_NOAGGREGATION static_cast<HRESULT>(0x80040110u)
#define REGDB_E_CLASSNOTREG static_cast<HRESULT>(0x80040154u)
#define CO_E_NOTINITIALIZED static_cast<HRESULT>(0x800401F0u)
#define RPC_E_CHANGED_MODE static_cast<HRESULT>(0x80010106u)
#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)
#define FAILED(hr) (static_cast<HRESULT>(hr) < 0)

struct GUID {
  std::uint32_t Data1;
  std::uint16_t Data2;
  std::uint16_t Data3;
  std::uint8_t Data4[8];
};
inline bool operator==(const GUID& a, const GUID& b) {
  if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
  for (int i = 0; i < 8; ++i) {
    if (a.Data4[i] != b.Data4[i]) return false;
  }
  return true;
}
using IID = GUID;
using CLSID = GUID;
using REFIID = const IID&;
using REFCLSID = const CLSID&;
using REFGUID = const GUID&;

// The layer's interface and class ids: distinct values of our own, in one
// family (Data2 tells the group, Data1 the member).
constexpr GUID ZrnGuid(std::uint16_t group, std::uint32_t member) {
  return GUID{member, group, 0x5A52, {0x4E, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}};
}

inline constexpr IID IID_IUnknown = ZrnGuid(0, 1);

struct IUnknown {
  virtual HRESULT QueryInterface(REFIID iid, void** out) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  ~IUnknown() = default;
};
using LPUNKNOWN = IUnknown*;

#define CLSCTX_INPROC_SERVER 0x1
#define CLSCTX_INPROC 0x3
#define COINIT_APARTMENTTHREADED 0x2

// Counts initialisations per process (the program has one thread): S_OK the
// first time, S_FALSE while already initialised.
HRESULT CoInitialize(LPVOID reserved);
void CoUninitialize();
// Creates the classes the layer implements (the music performance and
// loader, platform/dmusic.h); REGDB_E_CLASSNOTREG for others,
// CO_E_NOTINITIALIZED before CoInitialize, CLASS_E_NOAGGREGATION with an
// outer object.
HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID iid, LPVOID* out);
